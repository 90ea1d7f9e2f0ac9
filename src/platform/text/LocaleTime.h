// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <locale.h>

class QDateTime;

// Dates and times as the C library's locale data (LC_TIME) writes them.
class LocaleTime {
public:
    LocaleTime() = default; // the program's locale
    // A locale by name; isValid() is false when this machine does not have it.
    explicit LocaleTime(const char *localeName);
    ~LocaleTime();
    LocaleTime(const LocaleTime &) = delete;
    LocaleTime &operator=(const LocaleTime &) = delete;

    bool isValid() const { return valid_; }
    // The locale's date form (%x).
    QString date(const QDateTime &moment) const;
    // The locale's time form (%X); on the 24-hour clock where the locale's 12-hour form would
    // read the same in the morning and in the afternoon.
    QString time(const QDateTime &moment) const;

private:
    locale_t locale_ = nullptr; // null: the program's
    bool valid_ = true;
};
