/*
 * Converts between calendar dates, day numbers and their text forms, and finds the local calendar
 * day of a moment in the machine's time zone. dayOfDate and dateOfDay undo each other, and the
 * text printers and the ISO parser go through them. LocalDays caches the offset of one UTC day, so
 * moments given in time order need few time zone lookups. localToday and localNoon go from the
 * clock to a day and back, and timeZoneFingerprint samples offsets over a fixed span so that the
 * same rules always give the same text.
 */
#include "progress/local_days.h"

#include <charconv>
#include <cstdio>
#include <ctime>

namespace progress {

namespace {
constexpr std::int64_t kSecondsPerDay = 86400;

// Rounds the division toward minus infinity. For example, floorDiv(-1, 86400) is 0 - 1 = -1, so
// one second before the epoch falls on day -1 and not on day 0 as plain division would give.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

std::tm localTime(std::int64_t seconds) {
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    localtime_r(&t, &tm);
    return tm;
}

// tm_gmtoff is the offset east of UTC in seconds, summer time included, as localtime_r worked it
// out for that moment.
std::int64_t utcOffsetAt(std::int64_t seconds) { return localTime(seconds).tm_gmtoff; }
}  // namespace

// Howard Hinnant's days-from-civil algorithm.
Day dayOfDate(int year, int month, int day) {
    const int y = year - (month <= 2 ? 1 : 0);
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = y - era * 400;
    const int doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

Date dateOfDay(Day d) {
    const int z = d + 719468;
    const int era = (z >= 0 ? z : z - 146096) / 146097;
    const int doe = z - era * 146097;
    const int yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int mp = (5 * doy + 2) / 153;
    Date date;
    date.day = doy - (153 * mp + 2) / 5 + 1;
    date.month = mp < 10 ? mp + 3 : mp - 9;
    date.year = yoe + era * 400 + (date.month <= 2 ? 1 : 0);
    return date;
}

std::string dayText(Day d) {
    const Date date = dateOfDay(d);
    char text[16];
    // Two-digit day and month and a four-digit year: day 0 prints as 01.01.1970.
    std::snprintf(text, sizeof text, "%02d.%02d.%04d", date.day, date.month, date.year);
    return text;
}

std::string isoText(Day d) {
    const Date date = dateOfDay(d);
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
    return text;
}

std::optional<Day> dayOfIsoText(std::string_view text) {
    // Only the exact ten-character shape is considered, so text with spaces, a time part or
    // one-digit fields is refused before anything is parsed.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    int y = 0, m = 0, d = 0;
    auto number = [&text](std::size_t at, std::size_t length, int& out) {
        const char* begin = text.data() + at;
        const auto [end, error] = std::from_chars(begin, begin + length, out);
        // The field must parse and use every one of its characters; "2027-1a-15" fails here.
        return error == std::errc() && end == begin + length;
    };
    if (!number(0, 4, y) || !number(5, 2, m) || !number(8, 2, d)) return std::nullopt;
    if (m < 1 || m > 12 || d < 1 || d > 31) return std::nullopt;
    const Day day = dayOfDate(y, m, d);
    const Date back = dateOfDay(day);
    // For example, 31 February 2027 comes back from its day number as 3 March, so the month no
    // longer matches and the text is refused.
    if (back.day != d || back.month != m) return std::nullopt;  // 31.02 and the like
    return day;
}

Day LocalDays::dayOf(std::int64_t seconds) {
    const std::int64_t utcDay = floorDiv(seconds, kSecondsPerDay);
    // The offset is looked up only when the UTC day changes, at that day's first and last second.
    // When both agree, every moment of that UTC day reuses the cached offset.
    if (utcDay != cachedUtcDay_) {
        cachedUtcDay_ = utcDay;
        cachedOffset_ = utcOffsetAt(utcDay * kSecondsPerDay);
        offsetSteady_ = cachedOffset_ == utcOffsetAt(utcDay * kSecondsPerDay + kSecondsPerDay - 1);
    }
    // On the day the clocks change the zone is asked for this very moment.
    const std::int64_t offset = offsetSteady_ ? cachedOffset_ : utcOffsetAt(seconds);
    // Example: 22:30 UTC with an offset of +10800 seconds adds up to 01:30 of the next UTC day,
    // and that next day is the local date.
    return static_cast<Day>(floorDiv(seconds + offset, kSecondsPerDay));
}

std::string timeZoneFingerprint() {
    // A fixed span, so the text does not change as time goes by; twice a month
    // sees every summer time rule the world has used.
    std::uint64_t h = 0xcbf29ce484222325ULL;
    for (int year = 2000; year <= 2040; ++year)
        for (int month = 1; month <= 12; ++month)
            for (int day : {1, 16}) {
                const std::int64_t utcNoon = static_cast<std::int64_t>(dayOfDate(year, month, day)) * kSecondsPerDay + 43200;
                // Each offset is folded into the hash in a fixed order, so the same rules over the
                // span always give the same 16 hex digits.
                h = (h ^ static_cast<std::uint64_t>(utcOffsetAt(utcNoon))) * 0x100000001b3ULL;
            }
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
    return text;
}

Day localToday() {
    // A fresh LocalDays, so no offset cached by an earlier call is reused.
    LocalDays days;
    return days.dayOf(static_cast<std::int64_t>(std::time(nullptr)));
}

std::int64_t localNoon(Day d) {
    const Date date = dateOfDay(d);
    std::tm tm{};
    tm.tm_year = date.year - 1900;
    tm.tm_mon = date.month - 1;
    tm.tm_mday = date.day;
    tm.tm_hour = 12;
    // A value of -1 lets mktime decide whether summer time applies on that date. Noon stays inside
    // the day even when the clocks jump that day.
    tm.tm_isdst = -1;
    return static_cast<std::int64_t>(std::mktime(&tm));
}

}  // namespace progress
