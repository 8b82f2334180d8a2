// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/datetime.h"

#include <QLocale>
#include <cmath>

namespace quillo {

namespace {
// Converts between QDateTime and a day count whose fraction is the time of day. The two
// conversions mirror each other, so a change to the sign rule has to be made in both.
constexpr qint64 MsecsPerDay = 86400000;
const QDate& epoch() {
    static const QDate d(1899, 12, 30);
    return d;
}
} // namespace

TDateTime DateTimeFromQt(const QDateTime& value) {
    const QDateTime local = value.toLocalTime();
    const double days = static_cast<double>(epoch().daysTo(local.date()));
    const double frac = static_cast<double>(local.time().msecsSinceStartOfDay()) / MsecsPerDay;
    // Before the epoch the time is subtracted, so 1899-12-29 06:00 gives -1 - 0.25 = -1.25; adding
    // would give -0.75.
    return days >= 0 ? days + frac : days - frac;
}

QDateTime DateTimeToQt(TDateTime value) {
    // Truncation goes towards zero, so -1.25 splits into day -1 and 0.25, where floor would give
    // -2 and 0.75.
    const double whole = std::trunc(value);
    const double frac = std::fabs(value - whole);
    qint64 ms = std::llround(frac * MsecsPerDay);
    qint64 days = static_cast<qint64>(whole);
    if (ms >= MsecsPerDay) { // rounding reached the next day
        ms -= MsecsPerDay;
        days += value >= 0 ? 1 : -1;
    }
    return QDateTime(epoch().addDays(days), QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms)));
}

TDateTime Now() {
    return DateTimeFromQt(QDateTime::currentDateTime());
}

TDateTime EncodeDate(int year, int month, int day) {
    return static_cast<double>(epoch().daysTo(QDate(year, month, day)));
}

QString DateToStr(TDateTime value) {
    return QLocale().toString(DateTimeToQt(value).date(), QLocale::ShortFormat);
}

} // namespace quillo
