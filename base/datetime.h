// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Date-time values as the album file and the model keep them: days since 1899-12-30 00:00 local
// time, the fraction being the time of day. Negative values count days backwards with the time
// of day as a positive fraction (-1.25 is 1899-12-29 06:00).
#include <QDateTime>

namespace quillo {

using TDateTime = double;

TDateTime DateTimeFromQt(const QDateTime& value);
QDateTime DateTimeToQt(TDateTime value);
TDateTime Now();
TDateTime EncodeDate(int year, int month, int day);
// The date part in the platform's short date format, as the windows show dates.
QString DateToStr(TDateTime value);

} // namespace quillo
