// SPDX-License-Identifier: GPL-3.0-or-later
#include "LocaleTime.h"

#include <QByteArray>
#include <QDateTime>
#include <ctime>
#include <cwchar>
#include <cwctype>
#include <iterator>
#include <langinfo.h>
#include <string>
#include <string_view>

LocaleTime::LocaleTime(const char *localeName)
    : locale_(::newlocale(LC_ALL_MASK, localeName, nullptr)), valid_(locale_ != nullptr)
{}

LocaleTime::~LocaleTime()
{
    if (locale_)
        ::freelocale(locale_);
}

namespace {

struct BrokenDownTime {
    std::tm fields{};
    QByteArray zone; // the zone name that tm_zone points to, unless the C library gave one
};

BrokenDownTime brokenDown(const QDateTime &moment)
{
    BrokenDownTime broken;
    std::tm &t = broken.fields;
    // Local time, the usual case, as the C library has it; the zone's name comes with it, which
    // costs less there than asking the moment for it.
    if (moment.timeSpec() == Qt::LocalTime) {
        const std::time_t seconds = std::time_t(moment.toSecsSinceEpoch());
        if (::localtime_r(&seconds, &t))
            return broken;
    }
    const QDate date = moment.date();
    const QTime time = moment.time();
    t.tm_year = date.year() - 1900;
    t.tm_mon = date.month() - 1;
    t.tm_mday = date.day();
    t.tm_wday = date.dayOfWeek() % 7;
    t.tm_yday = date.dayOfYear() - 1;
    t.tm_hour = time.hour();
    t.tm_min = time.minute();
    t.tm_sec = time.second();
    t.tm_isdst = moment.isDaylightTime() ? 1 : 0;
    t.tm_gmtoff = moment.offsetFromUtc();
    broken.zone = moment.timeZoneAbbreviation().toLatin1();
    t.tm_zone = broken.zone.constData();
    return broken;
}

QString formatted(const wchar_t *format, const std::tm &time, locale_t locale)
{
    wchar_t buffer[512];
    const std::size_t length = locale
                                   ? ::wcsftime_l(buffer, std::size(buffer), format, &time, locale)
                                   : ::wcsftime(buffer, std::size(buffer), format, &time);
    return QString::fromWCharArray(buffer, qsizetype(length));
}

// The format on the 24-hour clock: the 12-hour hours become 24-hour ones, and the half of the
// day goes with one blank beside it.
std::wstring onTheTwentyFourHourClock(std::wstring_view format, std::wstring_view twelveHourForm)
{
    std::wstring result;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != L'%' || i + 1 == format.size()) {
            result += format[i];
            continue;
        }
        // A conversion: %, flags, a width, an E or O modifier, then its letter.
        const std::size_t start = i++;
        while (i + 1 < format.size() && std::wcschr(L"_-0^#", format[i]))
            ++i;
        while (i + 1 < format.size() && std::iswdigit(format[i]))
            ++i;
        if (i + 1 < format.size() && (format[i] == L'E' || format[i] == L'O'))
            ++i;
        std::wstring conversion(format.substr(start, i - start + 1));
        switch (format[i]) {
        case L'I':
            conversion.back() = L'H';
            break;
        case L'l':
            conversion.back() = L'k';
            break;
        case L'r':
            conversion = onTheTwentyFourHourClock(twelveHourForm, {});
            break;
        case L'p':
        case L'P':
            conversion.clear();
            if (!result.empty() && result.back() == L' ')
                result.pop_back();
            else if (i + 1 < format.size() && format[i + 1] == L' ')
                ++i;
            break;
        }
        result += conversion;
    }
    return result;
}

} // namespace

QString LocaleTime::date(const QDateTime &moment) const
{
    return formatted(L"%x", brokenDown(moment).fields, locale_);
}

QString LocaleTime::time(const QDateTime &moment) const
{
    const BrokenDownTime broken = brokenDown(moment);
    const QString text = formatted(L"%X", broken.fields, locale_);
    std::tm otherHalf = broken.fields;
    otherHalf.tm_hour = (otherHalf.tm_hour + 12) % 24;
    if (formatted(L"%X", otherHalf, locale_) != text)
        return text;
    const auto wide = [this](nl_item item) {
        return reinterpret_cast<const wchar_t *>(locale_ ? ::nl_langinfo_l(item, locale_)
                                                         : ::nl_langinfo(item));
    };
    const std::wstring format = onTheTwentyFourHourClock(wide(_NL_WT_FMT), wide(_NL_WT_FMT_AMPM));
    return formatted(format.c_str(), broken.fields, locale_);
}
