#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace progress {

// A calendar day as a number: days since 1 January 1970 of the proleptic
// Gregorian calendar. A day is a date, not 86,400 seconds of UTC: an answer at
// 01:00 in Moscow belongs to that Moscow date, and the days between two answers
// are the dates between them, whatever the clocks did in between.
using Day = std::int32_t;

Day dayOfDate(int year, int month, int day);
struct Date {
    int year = 1970, month = 1, day = 1;
};
Date dateOfDay(Day d);
// "15.01.2027".
std::string dayText(Day d);
// A date written as "2027-01-15" (the store) back into its day; nothing for other text.
std::optional<Day> dayOfIsoText(std::string_view text);
std::string isoText(Day d);

// The local date of moments in seconds since the epoch, in the machine's time
// zone. Answers come in time order, so the offset of the last UTC day asked is
// kept and the time zone is consulted twice per day of answers, not per answer.
class LocalDays {
public:
    Day dayOf(std::int64_t seconds);

private:
    std::int64_t cachedUtcDay_ = INT64_MIN;
    std::int64_t cachedOffset_ = 0;
    bool offsetSteady_ = false;  // the same offset all that UTC day
};

// The machine's time zone rules as a short text: its offsets from UTC on the
// first of every month from 2000 to two years ahead. Days counted under other
// rules may differ, so what was counted under them is counted again.
std::string timeZoneFingerprint();

// Today's local date by the machine's clock.
Day localToday();
// Noon of a local date, in seconds since the epoch: a moment safely inside the day.
std::int64_t localNoon(Day d);

}  // namespace progress
