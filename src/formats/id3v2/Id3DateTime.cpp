/*
 * Converts between calendar fields and a day number whose fraction is the time of day. Both
 * directions count in 400-year eras of 146097 days with years that start in March, and shift by
 * the same epoch constant, so they must change together. The encoders check their ranges first and
 * leave the output untouched when they refuse.
 */
#include "formats/id3v2/Id3DateTime.h"

#include <cmath>

namespace sv {
namespace {

// Days from 1 March of year 0 (proleptic Gregorian), the usual civil-calendar
// arithmetic.
long long daysFromCivil(long long y, unsigned m, unsigned d) {
    // January and February belong to the year before, which puts the leap day at the very end of a
    // year.
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // With March as month 0, (153 * month + 2) / 5 gives the days before it: 0 for March, 31 for
    // April, 61 for May.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe);
}

const long long kEpoch = daysFromCivil(1899, 12, 30);

bool isLeap(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

}  // namespace

bool ID3_TryEncodeDate(int year, int month, int day, TJvID3DateTime& out) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1)
        return false;
    const int last = kDays[month - 1] + (month == 2 && isLeap(year) ? 1 : 0);
    if (day > last)
        return false;
    out = static_cast<TJvID3DateTime>(daysFromCivil(year, month, day) - kEpoch);
    return true;
}

bool ID3_TryEncodeTime(int hour, int minute, int second, TJvID3DateTime& out) {
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        return false;
    out = (hour * 3600 + minute * 60 + second) / 86400.0;
    return true;
}

TJvID3DateParts ID3_DecodeDateTime(TJvID3DateTime value) {
    TJvID3DateParts p;
    if (!std::isfinite(value) || std::fabs(value) > 3e6)  // far outside years 1..9999
        return p;
    // Rounding down keeps the time of day positive before the epoch: -0.25 is day -1 at 18:00.
    const long long days = static_cast<long long>(std::floor(value));
    long long seconds = std::llround((value - static_cast<double>(days)) * 86400.0);
    long long z = days + kEpoch;
    // Rounding to whole seconds can reach a full day: 23:59:59.7 becomes 00:00:00 of the next day.
    if (seconds >= 86400) {
        seconds -= 86400;
        ++z;
    }
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // The corrections take out leap days before dividing by 365. Day 1460, the leap day closing
    // the fourth year, gives 1459 / 365 = 3 and so stays in that year.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    p.Day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    p.Month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    p.Year = static_cast<int>(static_cast<long long>(yoe) + era * 400 + (p.Month <= 2));
    p.Hour = static_cast<int>(seconds / 3600);
    p.Minute = static_cast<int>(seconds / 60 % 60);
    p.Second = static_cast<int>(seconds % 60);
    return p;
}

}  // namespace sv
