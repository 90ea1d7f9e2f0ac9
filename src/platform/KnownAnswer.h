// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A yes or no that the system tells, unknown until its first answer: a watcher keeps one, and
// tells of each change, the first answer counting as one whatever it is.
class KnownAnswer {
public:
    explicit KnownAnswer(bool known = false) : known_(known) {}

    bool value() const { return value_; }
    bool known() const { return known_; }

    // Takes an answer: true when it changed what was known, or made it known.
    bool take(bool value)
    {
        if (known_ && value_ == value)
            return false;
        known_ = true;
        value_ = value;
        return true;
    }
    // Known as it stands, without an answer, or not until the next answer.
    void setKnown(bool known) { known_ = known; }

private:
    bool value_ = false;
    bool known_;
};
