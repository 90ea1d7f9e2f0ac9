// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <clocale>

// Switches the whole program to a locale that scripts/setup --tests makes, until the end of the
// scope. A locale missing from this machine fails the test that needs it; it is never skipped:
//     const InLocale locale("zh_TW.BIG5");
//     QVERIFY2(locale.made(), locale.missing());
class InLocale {
public:
    explicit InLocale(const QByteArray &name)
        : made_(std::setlocale(LC_ALL, name.constData()) != nullptr),
          missing_("the locale " + name + " is missing: scripts/setup --tests makes it")
    {}
    ~InLocale() { std::setlocale(LC_ALL, ""); } // the one the environment names
    InLocale(const InLocale &) = delete;
    InLocale &operator=(const InLocale &) = delete;

    bool made() const { return made_; }
    const char *missing() const { return missing_.constData(); }

private:
    const bool made_;
    const QByteArray missing_;
};
