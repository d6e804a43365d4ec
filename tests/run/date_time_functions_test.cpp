// The date_ builtins through the registry: argument forms, kinds, errors and results.
#include "engine/run/date_time_functions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>

#include "engine/code/date_time.h"
#include "tests/path/builtin_test_support.h"

namespace {

class DateFunctions : public BuiltinTest {
protected:
    DateFunctions() : BuiltinTest(Date_RegisterFunctions) {}
    void SetUp() override {
        // Zone and locale are pinned so that the expected numbers and texts hold on any machine.
        // tzset is what makes the C library take up the changed TZ.
        setenv("TZ", "UTC0", 1);
        setenv("LC_ALL", "C", 1);
        tzset();
        DateTimeZoneLocal = false;
        BuiltinTest::SetUp();
    }
    void TearDown() override {
        BuiltinTest::TearDown();
        // The flag is global, so it goes back to true for whichever test runs next.
        DateTimeZoneLocal = true;
    }
};

TEST_F(DateFunctions, RegistersFortyNineFromCurrentToTimezone) {
    EXPECT_EQ(BuiltinFunctionCount, 49);
    EXPECT_STREQ(BuiltinFunctions[0].name, "date_current_datetime");
    EXPECT_STREQ(BuiltinFunctions[48].name, "date_get_timezone");
}

TEST_F(DateFunctions, MakeAndRead) {
    // A date is a count of days with the time as its fraction, and 20 February 2015 is day 42055.
    // Noon adds 0.5, and creation adds another half second, 0.5 / 86400 of a day.
    const double date = CallReal("date_create_datetime", {2015, 2, 20, 12, 0, 0});
    EXPECT_DOUBLE_EQ(date, 42055.5 + 0.5 / 86400.0);
    EXPECT_EQ(CallReal("date_get_hour", {date}), 12);
    // The two creators treat a fraction differently: date_create_datetime cuts month 2.9 down to
    // 2, while date_create_date rounds it to 3.
    EXPECT_EQ(
        CallReal("date_get_month", {CallReal("date_create_datetime", {2015, 2.9, 1, 0, 0, 0})}), 2);
    EXPECT_EQ(CallReal("date_get_month", {CallReal("date_create_date", {2015, 2.9, 1})}), 3);
    EXPECT_DOUBLE_EQ(CallReal("date_create_time", {12, 0, 0}), 0.5 + 0.5 / 86400.0);
    EXPECT_EQ(CallReal("date_get_year", {0.5}), -1);

    const double jan31 = CallReal("date_create_date", {2015, 1, 31});
    // One month after 31 January is 31 February. With 28 days in that month the date runs over by
    // three, to 3 March.
    EXPECT_EQ(CallReal("date_get_day", {CallReal("date_inc_month", {jan31, 1})}), 3);
    // The fraction of an amount is dropped: 1.7 days adds one day and 2.5 hours adds two hours.
    EXPECT_DOUBLE_EQ(CallReal("date_inc_day", {jan31, 1.7}), jan31 + 1);
    EXPECT_NEAR(CallReal("date_inc_hour", {jan31, 2.5}), jan31 + 2.0 / 24, 1e-9);
    EXPECT_EQ(CallReal("date_days_in_month", {CallReal("date_create_date", {2016, 2, 3})}), 29);
    EXPECT_EQ(CallReal("date_days_in_year", {jan31}), 365);
    EXPECT_EQ(CallReal("date_leap_year", {jan31}), 0);
    // Weeks are counted in sevens from the start of the year, so day 31 is in week 4. The ISO
    // calendar would call it week 5.
    EXPECT_EQ(CallReal("date_get_week", {jan31}), 4);
    EXPECT_EQ(CallReal("date_get_day_of_year", {jan31}), 31);
}

TEST_F(DateFunctions, CurrentTimeIgnoresTheZone) {
    const double a = CallReal("date_current_datetime", {});
    // The zone changes between the first reading and the other two. If the current time followed
    // the zone, b and c would be five hours, or 18000 seconds, away from a. The two seconds
    // allowed cover the clock moving on between the calls.
    DateTimeZoneLocal = true;
    setenv("TZ", "EST5", 1);
    tzset();
    const double b = CallReal("date_current_date", {});
    const double c = CallReal("date_current_time", {});
    EXPECT_LE(CallReal("date_second_span", {a, b}), 2.0);
    EXPECT_LE(CallReal("date_second_span", {a, c}), 2.0);
    EXPECT_EQ(CallReal("date_is_today", {a}), 1);
}

TEST_F(DateFunctions, ValidityTestsWantWholeRealsOnly) {
    EXPECT_EQ(CallReal("date_valid_date", {2016, 2, 29}), 1);
    EXPECT_EQ(CallReal("date_valid_date", {2015, 2, 29}), 0);
    EXPECT_EQ(CallReal("date_valid_date", {1969, 12, 31}), 0);
    EXPECT_EQ(CallReal("date_valid_date", {2015.5, 1, 1}), 0);
    // A call with too few arguments answers 0 and raises no error.
    EXPECT_EQ(CallReal("date_valid_date", {2015, 1}), 0);
    // Text is not converted, even when it spells a valid year.
    EXPECT_EQ(Call("date_valid_date", {Str("2015"), Real(1), Real(1)}).real, 0);
    // The number is still 2015, but the extra bit in its kind is enough to have it refused.
    VMValue marked = Real(2015);
    marked.kind |= KIND_MARK_LIST;
    EXPECT_EQ(Call("date_valid_date", {marked, Real(1), Real(1)}).real, 0);
    EXPECT_EQ(CallReal("date_valid_time", {-1, 0, 0}), 0);
    EXPECT_EQ(CallReal("date_valid_time", {23, 59, 59}), 1);
    EXPECT_EQ(CallReal("date_valid_datetime", {2016, 2, 29, 23, 59, 59}), 1);
    EXPECT_EQ(CallReal("date_valid_datetime", {2016, 2, 29, 24, 0, 0}), 0);
}

TEST_F(DateFunctions, TimeZoneSetting) {
    EXPECT_EQ(CallReal("date_set_timezone", {0.4}), 0);
    EXPECT_EQ(CallReal("date_get_timezone", {}), 0);
    // The setting is kept as a flag, so 2 reads back as 1.
    CallReal("date_set_timezone", {2});
    EXPECT_EQ(CallReal("date_get_timezone", {}), 1);
}

TEST_F(DateFunctions, SpansComparisonsAndParts) {
    // A year counts as 365.25 days and a month as a twelfth of that. Spans carry no sign: the
    // later date may come first or second.
    EXPECT_DOUBLE_EQ(CallReal("date_year_span", {1000, 1365.25}), 1);
    EXPECT_DOUBLE_EQ(CallReal("date_week_span", {14, 0}), 2);
    EXPECT_DOUBLE_EQ(CallReal("date_hour_span", {0, 0.5}), 12);
    EXPECT_DOUBLE_EQ(CallReal("date_minute_span", {0.5, 0}), 720);
    EXPECT_NEAR(CallReal("date_month_span", {0, 365.25}), 12, 1e-12);
    // Unlike the validity tests, the spans take integer kinds too: 10 - 4 = 6.
    VMValue n32;
    VMValue_SetInt32(&n32, 10);
    VMValue n64;
    VMValue_SetInt64(&n64, 4);
    EXPECT_EQ(Call("date_day_span", {n32, n64}).real, 6);
    // Date comparison looks at the whole days alone, so both sides are 42055 and equal. Time
    // comparison looks at the fractions alone, and 0.9 is greater than 0.1.
    EXPECT_EQ(CallReal("date_compare_date", {42055.9, 42055.1}), 0);
    EXPECT_EQ(CallReal("date_compare_time", {42055.9, 42055.1}), 1);
    EXPECT_EQ(CallReal("date_compare_datetime", {1, 2}), -1);
    EXPECT_EQ(CallReal("date_date_of", {42055.9}), 42055);
    EXPECT_DOUBLE_EQ(CallReal("date_time_of", {42055.75}), 0.75);

    // While suppressed is set, the error comes back as errorFlag and the test goes on. It is
    // cleared again because the state is shared.
    CodeErrorState.suppressed = true;
    Call("date_day_span", {Str("x"), Real(1)});
    EXPECT_TRUE(CodeErrorState.errorFlag);
    CodeErrorState.suppressed = false;
}

TEST_F(DateFunctions, TextForms) {
    const double date = CallReal("date_create_datetime", {2015, 2, 20, 12, 34, 56});
    // The half second that creation adds does not show in the text, which still says 56.
    EXPECT_EQ(CallText("date_datetime_string", {Real(date)}), "Fri Feb 20 12:34:56 2015");
    EXPECT_EQ(CallText("date_date_string", {Real(date)}), "02/20/15");
    EXPECT_EQ(CallText("date_time_string", {Real(date)}), "12:34:56");
    EXPECT_EQ(CallText("date_time_string", {Real(3)}), "invalid time");
}

TEST_F(DateFunctions, DatesBeforeTheRangeAreFatal) {
    CodeErrorState.suppressed = true;
    // Under suppression the call still returns a value, the date that belongs to second -1, so
    // errorFlag is what tells the failure apart.
    EXPECT_DOUBLE_EQ(CallReal("date_create_datetime", {1850, 1, 1, 0, 0, 0}), Date_FromSeconds(-1));
    EXPECT_TRUE(CodeErrorState.errorFlag);
    CodeErrorState.suppressed = false;
    // The statement runs in a child process, so exit code 3 does not end the test program. Errors
    // are sent to stderr inside the child because the expected message is matched against what the
    // child writes there.
    EXPECT_EXIT(
        {
            LogErrorsToStderr();
            Call("date_create_date", {Real(1969), Real(12), Real(31)});
        },
        ::testing::ExitedWithCode(3),
        "invalid date conversion - dates earlier than 1 Jan 1970 will be incorrect");
}

}  // namespace
