// Date values: making, reading, stepping, comparing, spans, text and the range limits.
#include "engine/code/date_time.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace {

// Runs each test in a chosen zone with a fixed time-zone rule and the C locale for text.
class DateTime : public ::testing::Test {
protected:
    // The old TZ and LC_ALL are copied into strings before either is overwritten, since a later
    // setenv can invalidate the pointer that getenv returned.
    void SetUp() override {
        if (const char* tz = std::getenv("TZ")) savedTz_ = tz;
        if (const char* all = std::getenv("LC_ALL")) savedLcAll_ = all;
        setenv("LC_ALL", "C", 1);
        UseZone("UTC0");
        DateTimeZoneLocal = false;
    }
    // Undoes SetUp so that later tests in the same process see the environment they started with.
    // A variable that was not set before is removed rather than set to an empty text, and tzset
    // comes after TZ is back because the C library keeps its own copy of the zone rule. The zone
    // flag returns to true whatever the test left in it.
    void TearDown() override {
        if (savedTz_) {
            setenv("TZ", savedTz_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        if (savedLcAll_) {
            setenv("LC_ALL", savedLcAll_->c_str(), 1);
        } else {
            unsetenv("LC_ALL");
        }
        tzset();
        DateTimeZoneLocal = true;
    }
    // The C library reads TZ into its own state, so changing the variable without tzset could
    // leave conversions working with the previous zone.
    static void UseZone(const char* tz) {
        setenv("TZ", tz, 1);
        tzset();
    }
    // Month and day count from 1 and the time defaults to midnight. The fields are read in the
    // zone that DateTimeZoneLocal selects at the time of the call. A refused date fails the test
    // but does not stop it, and the value is still returned.
    static double Make(double y, double mo, double d, double h = 0, double mi = 0, double s = 0) {
        double date = 0;
        EXPECT_TRUE(Date_CreateDateTime(y, mo, d, h, mi, s, &date));
        return date;
    }

private:
    // Empty means the variable was not set at all, which TearDown must tell apart from one set to
    // an empty text.
    std::optional<std::string> savedTz_;
    std::optional<std::string> savedLcAll_;
};

// Dates made from whole seconds sit in the middle of their second. Most seconds have no exact
// double as a fraction of a day, so a value on the boundary could truncate to the second before;
// half a second of margin is far more than the rounding error, which near day 42055 is below a
// microsecond.
constexpr double kHalfSecond = 0.5 / 86400.0;
constexpr double kOneSecond = 1.0 / 86400.0;

TEST_F(DateTime, SecondsAndValues) {
    // Second 0, the start of 1970 in UTC, is day 25569 of the date scale.
    EXPECT_DOUBLE_EQ(Date_FromSeconds(0), 25569.0 + kHalfSecond);
    // The round trip must be exact at both ends of the range, at the last second of the first day
    // (86399) and at noon of a later day: 1424433600 / 86400 = 16486.5 days, which is date
    // 42055.5.
    for (int64_t s :
         {int64_t{0}, int64_t{1}, int64_t{86399}, int64_t{1424433600}, kDateLastSecond}) {
        EXPECT_EQ(Date_ToSeconds(Date_FromSeconds(s)), s) << s;
    }
    EXPECT_EQ(Date_ToSeconds(25569.0), 0);
    // The value is 0.00001 day, or 0.864 seconds, before second 0. Rounding down would give -1
    // instead.
    EXPECT_EQ(Date_ToSeconds(25568.99999), 0);  // truncated toward zero
}

TEST_F(DateTime, CreateDateTimeInUtc) {
    const double date = Make(2015, 2, 20, 12, 0, 0);
    // 42055 whole days, 0.5 for noon, and the half second that adds about 0.000005787.
    EXPECT_DOUBLE_EQ(date, 42055.5 + kHalfSecond);
    EXPECT_NEAR(date, 42055.500005787, 1e-9);
    EXPECT_EQ(Date_GetField(date, EDateField::kHour), 12);
    // Month truncated for datetimes, rounded for dates.
    EXPECT_EQ(Date_GetField(Make(2015, 2.9, 1), EDateField::kMonth), 2);
    // The same month, 2.9, becomes February in Date_CreateDateTime above and March in
    // Date_CreateDate here.
    double date2 = 0;
    ASSERT_TRUE(Date_CreateDate(2015, 2.9, 1, &date2));
    EXPECT_EQ(Date_GetField(date2, EDateField::kMonth), 3);
    ASSERT_TRUE(Date_CreateDate(2015.4, 1, 1.5, &date2));  // day 1.5 rounds to 2
    EXPECT_EQ(Date_GetField(date2, EDateField::kDay), 2);
    // Fields beyond their range carry.
    EXPECT_EQ(Date_GetField(Make(2015, 1, 31, 24), EDateField::kMonth), 2);
}

// Both ends of the range are tried from each side: 1970-01-01 00:00:00 and 3000-12-31 23:59:59 are
// accepted, while the second before the first and the start of year 3001 are refused.
TEST_F(DateTime, CreateOutsideTheRangeFails) {
    double date = 0;
    EXPECT_FALSE(Date_CreateDateTime(1850, 1, 1, 0, 0, 0, &date));
    // A refused date still writes its output, here the value for second -1, so callers have to
    // look at the returned bool and not at the date.
    EXPECT_DOUBLE_EQ(date, Date_FromSeconds(-1));
    EXPECT_FALSE(Date_CreateDateTime(1969, 12, 31, 23, 59, 59, &date));
    EXPECT_FALSE(Date_CreateDate(1969, 12, 31, &date));
    EXPECT_FALSE(Date_CreateDate(-5000, 1, 1, &date));
    EXPECT_FALSE(Date_CreateDateTime(3001, 1, 1, 0, 0, 0, &date));
    // Fields this large must end in a refusal too and not wrap round into an acceptable date.
    EXPECT_FALSE(Date_CreateDateTime(2e9, 1e9, 1, 0, 0, 0, &date));
    EXPECT_TRUE(Date_CreateDateTime(1970, 1, 1, 0, 0, 0, &date));
    EXPECT_DOUBLE_EQ(date, Date_FromSeconds(0));
    EXPECT_TRUE(Date_CreateDateTime(3000, 12, 31, 23, 59, 59, &date));
    EXPECT_EQ(Date_ToSeconds(date), kDateLastSecond);
}

// A date value holds UTC; the zone flag only changes how fields are turned into a value and read
// back. Noon at UTC-5 is stored as 17:00 UTC, reads as 12 while the flag is on and as 17 once it
// is off.
TEST_F(DateTime, LocalZoneMakesAndReadsLocalFields) {
    UseZone("EST5");  // UTC-5 all year
    DateTimeZoneLocal = true;
    const double date = Make(2015, 2, 20, 12, 0, 0);
    EXPECT_DOUBLE_EQ(date, 42055.5 + 5.0 / 24.0 + kHalfSecond);
    EXPECT_EQ(Date_GetField(date, EDateField::kHour), 12);
    DateTimeZoneLocal = false;
    EXPECT_EQ(Date_GetField(date, EDateField::kHour), 17);

    // Midnight local time east of Greenwich lies before the first second.
    UseZone("CET-1");
    // The sign in a TZ rule counts hours west, so CET-1 is one hour ahead of UTC. Local 00:30 is
    // then second -1800 and refused, while local 01:00 is exactly second 0 and accepted.
    DateTimeZoneLocal = true;
    double early = 0;
    EXPECT_FALSE(Date_CreateDateTime(1970, 1, 1, 0, 30, 0, &early));
    EXPECT_TRUE(Date_CreateDateTime(1970, 1, 1, 1, 0, 0, &early));
}

TEST_F(DateTime, TimeOfDayAlone) {
    EXPECT_DOUBLE_EQ(Date_CreateTime(12, 0, 0), 0.5 + kHalfSecond);
    // The parts are rounded first, with ties to even: 6.4 becomes 6, 29.5 becomes 30 and 0.5
    // becomes 0. The 0.5 in the expected value is therefore the half-second offset and not the
    // seconds argument.
    EXPECT_DOUBLE_EQ(Date_CreateTime(6.4, 29.5, 0.5), (6 * 3600 + 30 * 60 + 0.5) / 86400.0);
    // The same time of day as a made date (up to the bits the whole days take).
    EXPECT_NEAR(Date_TimeOf(Make(2015, 2, 20, 12, 0, 0)), Date_CreateTime(12, 0, 0), 1e-9);
    // Hours past 23 are not wrapped, so the result is greater than one day.
    EXPECT_DOUBLE_EQ(Date_CreateTime(25, 0, 0), (25 * 3600 + 0.5) / 86400.0);
}

TEST_F(DateTime, Steps) {
    const double jan31 = Make(2015, 1, 31, 10, 0, 0);
    // A month step raises the month field and lets the calendar carry: 31 February 2015 is three
    // days past the 28th, hence 3 March.
    const double march3 = Date_Increment(jan31, EDateUnit::kMonth, 1);
    EXPECT_EQ(Date_GetField(march3, EDateField::kMonth), 3);
    EXPECT_EQ(Date_GetField(march3, EDateField::kDay), 3);
    // Day amounts are truncated (1.7 steps one day), but hour amounts are rounded with ties to
    // even, so 1.7 and 2.5 both step two hours.
    EXPECT_DOUBLE_EQ(Date_Increment(jan31, EDateUnit::kDay, 1.7), jan31 + 1.0);
    EXPECT_NEAR(Date_Increment(jan31, EDateUnit::kHour, 1.7), jan31 + 2.0 / 24.0, 1e-9);
    EXPECT_NEAR(Date_Increment(jan31, EDateUnit::kHour, 2.5), jan31 + 2.0 / 24.0, 1e-9);
    EXPECT_NEAR(Date_Increment(jan31, EDateUnit::kWeek, -1), jan31 - 7.0, 1e-9);
    EXPECT_NEAR(Date_Increment(jan31, EDateUnit::kMinute, 90), jan31 + 90.0 / 1440.0, 1e-9);
    EXPECT_NEAR(Date_Increment(jan31, EDateUnit::kSecond, 1), jan31 + kOneSecond, 1e-9);
    EXPECT_EQ(Date_GetField(Date_Increment(jan31, EDateUnit::kYear, 5), EDateField::kYear), 2020);

    // Steps are UTC whatever the zone setting.
    UseZone("EST5");
    DateTimeZoneLocal = true;
    EXPECT_DOUBLE_EQ(Date_Increment(jan31, EDateUnit::kDay, 1), jan31 + 1.0);

    // Dates the calendar cannot break down, and results outside the range.
    EXPECT_EQ(Date_Increment(100.0, EDateUnit::kDay, 1), -1.0);
    // -1 is the failure value for steps: 1915 lies before the range, a step of 2e9 years lies far
    // beyond it, and NAN, which compares false with every bound, must be caught as well.
    EXPECT_EQ(Date_Increment(jan31, EDateUnit::kYear, -100), -1.0);
    EXPECT_EQ(Date_Increment(jan31, EDateUnit::kYear, 2e9), -1.0);
    EXPECT_EQ(Date_Increment(NAN, EDateUnit::kYear, 1), -1.0);
}

TEST_F(DateTime, FieldGetters) {
    struct Case {
        double y, mo, d, h, mi;
        EDateField field;
        double expected;
    };
    // Weeks are whole sevens of days since 1 January, counted from 0: 7 January is 6 days in and
    // gives 0, 8 January gives 1, and 31 December 2016 is 365 days in and gives 52. The day of the
    // year counts from 1, while hours, minutes and seconds of the year count from 0.
    const Case cases[] = {
        {2015, 1, 7, 12, 0, EDateField::kWeek, 0},
        {2015, 1, 8, 0, 0, EDateField::kWeek, 1},
        {2016, 12, 31, 23, 0, EDateField::kWeek, 52},
        {2015, 1, 1, 0, 0, EDateField::kDayOfYear, 1},
        {2016, 12, 31, 23, 0, EDateField::kDayOfYear, 366},
        {2015, 1, 1, 0, 30, EDateField::kHourOfYear, 0},
        {2015, 1, 2, 1, 0, EDateField::kHourOfYear, 25},
        {2015, 1, 1, 0, 30, EDateField::kMinuteOfYear, 30},
        {2015, 1, 1, 0, 1, EDateField::kSecondOfYear, 60},
        {2015, 2, 20, 0, 0, EDateField::kWeekday, 5},  // a Friday
        {2015, 2, 20, 0, 0, EDateField::kYear, 2015},
        {2015, 2, 20, 0, 7, EDateField::kMinute, 7},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Date_GetField(Make(c.y, c.mo, c.d, c.h, c.mi), c.field), c.expected)
            << c.y << "-" << c.mo << "-" << c.d << " " << c.h << ":" << c.mi;
    }
    EXPECT_EQ(Date_GetField(Make(2015, 2, 20, 0, 0, 42), EDateField::kSecond), 42);
    // Outside the range: -1 instead of a field.
    EXPECT_EQ(Date_GetField(0.0, EDateField::kYear), -1.0);
    EXPECT_EQ(Date_GetField(1e9, EDateField::kHour), -1.0);
    EXPECT_EQ(Date_GetField(NAN, EDateField::kDay), -1.0);
}

TEST_F(DateTime, CalendarFacts) {
    const double feb2016 = Make(2016, 2, 10);
    EXPECT_EQ(Date_DaysInMonth(feb2016), 29);
    EXPECT_EQ(Date_DaysInMonth(Make(2015, 2, 10)), 28);
    EXPECT_EQ(Date_DaysInMonth(Make(2015, 4, 10)), 30);
    EXPECT_EQ(Date_DaysInYear(feb2016), 366);
    EXPECT_EQ(Date_DaysInYear(Make(2100, 1, 1)), 365);
    EXPECT_EQ(Date_LeapYear(Make(2000, 6, 1)), 1);
    EXPECT_EQ(Date_LeapYear(Make(2015, 6, 1)), 0);
    // Outside the range these return -1, which is neither the 0 nor the 1 of a yes-or-no answer.
    // As -1 also counts as true in a condition, compare the result with 1.
    EXPECT_EQ(Date_DaysInMonth(-3.0), -1);
    EXPECT_EQ(Date_DaysInYear(-3.0), -1);
    EXPECT_EQ(Date_LeapYear(-3.0), -1);
    EXPECT_EQ(Date_IsToday(-3.0), -1);

    EXPECT_TRUE(Date_IsLeapYear(2000));
    EXPECT_FALSE(Date_IsLeapYear(1900));
    // The arguments run day, month, year, the reverse of Date_CreateDate. A real calendar day
    // before 1970 is still not valid here.
    EXPECT_TRUE(Date_IsValidDate(29, 2, 2016));
    EXPECT_FALSE(Date_IsValidDate(29, 2, 2015));
    EXPECT_FALSE(Date_IsValidDate(31, 12, 1969));
    EXPECT_FALSE(Date_IsValidDate(1, 13, 2015));
    EXPECT_FALSE(Date_IsValidDate(0, 1, 2015));
    EXPECT_FALSE(Date_IsValidTime(-1, 0, 0));
    EXPECT_TRUE(Date_IsValidTime(23, 59, 59));
    EXPECT_FALSE(Date_IsValidTime(0, 60, 0));
    EXPECT_EQ(Date_SecondsIntoYear(-1, 3, 1, 0, 0, 0), 0);
}

TEST_F(DateTime, CurrentTimeAndToday) {
    // The bounds come from the clock the engine reads: time() may lag it by a tick.
    const auto clockSeconds = [] {
        return std::chrono::duration_cast<std::chrono::seconds>(
                   std::chrono::system_clock::now().time_since_epoch())
            .count();
    };
    // Reading the clock on both sides of the call brackets the result without assuming how long
    // the call takes.
    const int64_t before = clockSeconds();
    const double now = Date_CurrentDateTime();
    const int64_t after = clockSeconds();
    EXPECT_GE(Date_ToSeconds(now), before);
    EXPECT_LE(Date_ToSeconds(now), after);
    EXPECT_EQ(Date_IsToday(now), 1);
    EXPECT_EQ(Date_IsToday(now - 2.0), 0);
    // 366 days ahead can be the same day and month of the next year, as from 1 June 2023 to 1 June
    // 2024, so the year has to be compared too.
    EXPECT_EQ(Date_IsToday(now + 366.0), 0);

    const struct tm fields = Date_CurrentTime();
    EXPECT_EQ(fields.tm_year + 1900, Date_GetField(Date_CurrentDateTime(), EDateField::kYear));
}

TEST_F(DateTime, TimeZoneSetting) {
    // The number is rounded and then reduced to a choice: 0 means local time and anything else
    // UTC, which is why setting 2 reads back as 1.
    Date_SetTimeZone(0.4);
    EXPECT_TRUE(DateTimeZoneLocal);
    EXPECT_EQ(Date_GetTimeZone(), 0);
    Date_SetTimeZone(0.5);  // ties to even: 0
    EXPECT_TRUE(DateTimeZoneLocal);
    Date_SetTimeZone(2);
    EXPECT_FALSE(DateTimeZoneLocal);
    EXPECT_EQ(Date_GetTimeZone(), 1);
    Date_SetTimeZone(4294967296.0);  // not 0 once rounded, even though its low bits are
    EXPECT_FALSE(DateTimeZoneLocal);
}

TEST_F(DateTime, SpansComparisonsAndParts) {
    const double a = 42055.25;
    // A year is taken as 365.25 days and a month as a twelfth of that, 30.4375 days, whatever the
    // calendar says about the dates involved.
    const double b = a + 365.25;
    EXPECT_DOUBLE_EQ(Date_Span(a, b, EDateSpan::kYear), 1.0);
    EXPECT_NEAR(Date_Span(a, b, EDateSpan::kMonth), 12.0, 1e-12);
    // A span is a distance, so swapping the dates must give exactly the same number and never a
    // negative one.
    for (EDateSpan unit : {EDateSpan::kYear, EDateSpan::kMonth, EDateSpan::kWeek, EDateSpan::kDay,
                           EDateSpan::kHour, EDateSpan::kMinute, EDateSpan::kSecond}) {
        EXPECT_EQ(Date_Span(a, b, unit), Date_Span(b, a, unit));
        EXPECT_GE(Date_Span(a, b, unit), 0.0);
    }
    EXPECT_DOUBLE_EQ(Date_Span(a, a + 7, EDateSpan::kWeek), 1.0);
    EXPECT_DOUBLE_EQ(Date_Span(a, a + 0.5, EDateSpan::kHour), 12.0);
    EXPECT_DOUBLE_EQ(Date_Span(a, a + 0.5, EDateSpan::kMinute), 720.0);
    EXPECT_DOUBLE_EQ(Date_Span(a, a + 0.5, EDateSpan::kSecond), 43200.0);

    // Date comparison looks at the whole days alone and time comparison at the fractions alone, so
    // the same pair is equal as dates and ordered as times.
    EXPECT_EQ(Date_CompareDate(42055.9, 42055.1), 0);
    EXPECT_EQ(Date_CompareTime(42055.9, 42055.1), 1);
    EXPECT_EQ(Date_CompareDateTime(42055.9, 42055.1), 1);
    EXPECT_EQ(Date_CompareDateTime(1.0, 2.0), -1);
    EXPECT_EQ(Date_CompareDateTime(2.0, 2.0), 0);
    EXPECT_EQ(Date_CompareDate(41.5, 42.5), -1);
    // A fraction wrapped into 0 to 1 would be 0.75 here and compare as later, giving 1.
    EXPECT_EQ(Date_CompareTime(-0.25, 0.25), -1);  // the fraction keeps the sign
    EXPECT_EQ(Date_DateOf(42055.9), 42055.0);
    EXPECT_DOUBLE_EQ(Date_TimeOf(42055.75), 0.75);
}

TEST_F(DateTime, TextForms) {
    const double date = Make(2015, 2, 20, 12, 34, 56);
    // These are the C locale's forms, with the month first and a two-digit year in the short date,
    // in UTC as SetUp leaves the zone.
    EXPECT_EQ(Date_Text(date, EDateText::kDateTime), "Fri Feb 20 12:34:56 2015");
    EXPECT_EQ(Date_Text(date, EDateText::kDate), "02/20/15");
    EXPECT_EQ(Date_Text(date, EDateText::kTime), "12:34:56");
    // Text has its own failure value, a fixed phrase, where the numeric getters return -1.
    EXPECT_EQ(Date_Text(10.0, EDateText::kDate), "invalid time");
    EXPECT_EQ(Date_Text(NAN, EDateText::kTime), "invalid time");
}

}  // namespace
