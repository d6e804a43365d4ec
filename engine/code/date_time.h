// Date values for scripts: days since 1899-12-30 00:00 UTC with the time of day as the
// fraction, made from and read into calendar fields in local time or UTC, stepped by
// calendar units, compared, measured and formatted.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>

// Fields are made and read as local time when set (the start value), else as UTC.
extern bool DateTimeZoneLocal;

inline constexpr double kDateUnixEpochDay = 25569.0;  // 1970-01-01 00:00 UTC
inline constexpr int64_t kDateSecondsPerDay = 86400;
// Every date builtin works from 1970-01-01 00:00:00 to 3000-12-31 23:59:59 UTC.
inline constexpr int64_t kDateFirstSecond = 0;
inline constexpr int64_t kDateLastSecond = 32535215999;

// The value of a whole UTC second, half a second in so that the way back truncates to it.
double Date_FromSeconds(int64_t seconds);
// UTC seconds of a value, truncated toward zero.
int64_t Date_ToSeconds(double date);

// Calendar fields of UTC seconds, local or UTC by DateTimeZoneLocal; false outside the
// range (and for a NaN date below).
bool Date_BreakDown(int64_t seconds, struct tm* fields);
bool Date_BreakDownUtc(int64_t seconds, struct tm* fields);
bool Date_BreakDownValue(double date, struct tm* fields);
// Seconds of calendar fields, carrying fields beyond their range into the next larger one
// (local time decides daylight saving itself); -1 outside the range.
int64_t Date_MakeSeconds(struct tm fields, bool local);

bool Date_IsLeapYear(int year);
// Length of month 1-12 in that year; 0 for another month.
int Date_MonthLength(int month, int year);
bool Date_IsValidDate(int day, int month, int year);
bool Date_IsValidTime(int hour, int minute, int second);
// Seconds from the start of the year to the fields (month 1-12); 0 for a negative year.
int32_t Date_SecondsIntoYear(int year, int month, int day, int hour, int minute, int second);

// Current UTC seconds and the current date value (independent of the time zone).
int64_t Date_CurrentSeconds();
double Date_CurrentDateTime();
// The current time broken down by the time-zone rule (current_year ... current_second).
struct tm Date_CurrentTime();

// zone rounds to 0 (timezone_local): local time; anything else UTC.
void Date_SetTimeZone(double zone);
// 0 for local time, 1 for UTC.
int Date_GetTimeZone();

// Dates made from fields by the time-zone rule. False when the fields lie outside the
// range: the caller raises the invalid-conversion error.
bool Date_CreateDateTime(double year, double month, double day, double hour, double minute,
                         double second, double* date);
bool Date_CreateDate(double year, double month, double day, double* date);
// The time of day alone: hour, minute and second rounded, as a fraction of a day (half a
// second in, like made dates); fields beyond their range carry into whole days.
double Date_CreateTime(double hour, double minute, double second);

enum class EDateUnit { kYear, kMonth, kWeek, kDay, kHour, kMinute, kSecond };
// Steps the date by n units in UTC (n truncated for days, rounded otherwise). -1 when the
// date cannot be broken down or the result falls outside the range.
double Date_Increment(double date, EDateUnit unit, double n);

enum class EDateField {
    kYear,
    kMonth,
    kWeek,
    kDay,
    kHour,
    kMinute,
    kSecond,
    kWeekday,
    kDayOfYear,
    kHourOfYear,
    kMinuteOfYear,
    kSecondOfYear,
};
// A calendar field of the date by the time-zone rule; -1 when it cannot be broken down.
double Date_GetField(double date, EDateField field);

// Calendar facts of the date's month or year; -1 when it cannot be broken down.
double Date_DaysInMonth(double date);
double Date_DaysInYear(double date);
double Date_LeapYear(double date);
// 1 when the date falls on the current day by the time-zone rule, 0 when not, -1 when it
// cannot be broken down.
double Date_IsToday(double date);

enum class EDateSpan { kYear, kMonth, kWeek, kDay, kHour, kMinute, kSecond };
// Never negative; span(a, b) = span(b, a).
double Date_Span(double a, double b, EDateSpan unit);

// -1, 0 or 1, without tolerance: whole values, whole days (32-bit truncation), time of day.
int Date_CompareDateTime(double a, double b);
int Date_CompareDate(double a, double b);
int Date_CompareTime(double a, double b);
double Date_DateOf(double date);
double Date_TimeOf(double date);

enum class EDateText { kDateTime, kDate, kTime };
// The date in the user's locale ("%c", "%x", "%X"); "invalid time" when it cannot be
// broken down.
std::string Date_Text(double date, EDateText form);
