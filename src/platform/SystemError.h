// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <cstring>
#include <utility>

// What went wrong in a call into the system, as Qt pairs error() with errorString(): the errno
// value for the program to act on, and the text that the user reads. The default is no failure.
// A check of the program's own (a directory open to other users) has a text and no errno value.
class [[nodiscard]] SystemError {
public:
    SystemError() = default;
    // `text` must say what failed: an empty one is no failure.
    SystemError(int code, QString text) : code_(code), text_(std::move(text)) {}

    // The system's words for the errno value `code`, in the locale's language.
    static QString systemText(int code) { return QString::fromLocal8Bit(std::strerror(code)); }

    bool failed() const { return !text_.isEmpty(); }
    explicit operator bool() const { return failed(); }
    // The errno value; 0 where no call into the system said it.
    int code() const { return code_; }
    // Empty exactly when nothing failed.
    const QString &text() const { return text_; }

private:
    int code_ = 0;
    QString text_;
};
