// Date values: conversions to and from calendar fields, steps, spans, comparisons and text.
#include "engine/code/date_time.h"

#include <locale.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>

#include "engine/code/value_rules.h"

// Date values themselves are UTC; switching this changes how they read as fields, not the numbers.
bool DateTimeZoneLocal = true;

namespace {

// February is held at 28; Date_MonthLength answers 29 for leap years.
constexpr int kMonthLengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

bool InRange(int64_t seconds) {
    return seconds >= kDateFirstSecond && seconds <= kDateLastSecond;
}

// tm fields are int: sums beyond int cannot name a date in range, so they are clamped to a
// value that fails the range check instead of overflowing.
int ClampToInt(int64_t value) {
    return static_cast<int>(std::clamp<int64_t>(value, INT_MIN, INT_MAX));
}

// Takes the tm conventions as they are: year counted from 1900 and month from 0, with values
// beyond their range left for mktime or timegm to carry.
struct tm FieldsOf(int64_t year, int64_t month, int64_t day, int64_t hour, int64_t minute,
                   int64_t second) {
    struct tm fields {};
    fields.tm_year = ClampToInt(year);
    fields.tm_mon = ClampToInt(month);
    fields.tm_mday = ClampToInt(day);
    fields.tm_hour = ClampToInt(hour);
    fields.tm_min = ClampToInt(minute);
    fields.tm_sec = ClampToInt(second);
    fields.tm_isdst = -1;
    return fields;
}

int Sign(double difference) {
    if (difference == 0.0) return 0;
    return difference > 0.0 ? 1 : -1;
}

double TimeFraction(double date) {
    double whole;
    return std::modf(date, &whole);
}

// The C library's locale of the user, made once per call so no process-wide state changes.
class CUserLocale {
public:
    CUserLocale() : locale_(newlocale(LC_ALL_MASK, "", nullptr)) {
        // An unusable user locale falls back to "C"; the pointer stays null only when that fails
        // too, which Date_Text checks.
        if (locale_ == nullptr) locale_ = newlocale(LC_ALL_MASK, "C", nullptr);
    }
    ~CUserLocale() {
        if (locale_ != nullptr) freelocale(locale_);
    }
    // A copy would free the same locale twice.
    CUserLocale(const CUserLocale&) = delete;
    CUserLocale& operator=(const CUserLocale&) = delete;
    locale_t Get() const { return locale_; }

private:
    locale_t locale_;
};

// A fact of the date's broken-down fields; -1 when the date cannot be broken down.
template <typename Fact>
double CalendarFact(double date, Fact fact) {
    struct tm fields {};
    if (!Date_BreakDownValue(date, &fields)) return -1.0;
    return fact(fields);
}

}  // namespace

double Date_FromSeconds(int64_t seconds) {
    // Second 0 becomes 25569 + 0.5 / 86400. Without the half, rounding in the division could land
    // just below a whole second, and Date_ToSeconds would truncate to the one before.
    return (static_cast<double>(seconds) + 0.5) / static_cast<double>(kDateSecondsPerDay) +
           kDateUnixEpochDay;
}

int64_t Date_ToSeconds(double date) {
    return Real_ToInt64((date - kDateUnixEpochDay) * static_cast<double>(kDateSecondsPerDay));
}

bool Date_BreakDownUtc(int64_t seconds, struct tm* fields) {
    // Checked before the C library call, so negative seconds, among them the -1 that
    // Date_MakeSeconds returns on failure, never reach gmtime_r from here.
    if (!InRange(seconds)) return false;
    const time_t t = static_cast<time_t>(seconds);
    return gmtime_r(&t, fields) != nullptr;
}

bool Date_BreakDown(int64_t seconds, struct tm* fields) {
    if (!DateTimeZoneLocal) return Date_BreakDownUtc(seconds, fields);
    if (!InRange(seconds)) return false;
    const time_t t = static_cast<time_t>(seconds);
    return localtime_r(&t, fields) != nullptr;
}

bool Date_BreakDownValue(double date, struct tm* fields) {
    // NaN has no whole-number value, so it is turned away before the conversion to seconds.
    if (std::isnan(date)) return false;
    return Date_BreakDown(Date_ToSeconds(date), fields);
}

// Fields arrive by value because mktime and timegm rewrite them while carrying, for example 31
// February 2023 into 3 March.
int64_t Date_MakeSeconds(struct tm fields, bool local) {
    fields.tm_isdst = -1;
    const time_t t = local ? mktime(&fields) : timegm(&fields);
    // The platform accepts years before 1970; the range is enforced here.
    const int64_t seconds = static_cast<int64_t>(t);
    // A library failure is also -1, which lies below the range, so one test covers both.
    return InRange(seconds) ? seconds : -1;
}

bool Date_IsLeapYear(int year) {
    // 2024 and 2000 are leap years, 1900 is not: centuries count only when divisible by 400.
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int Date_MonthLength(int month, int year) {
    if (month < 1 || month > 12) return 0;
    if (month == 2 && Date_IsLeapYear(year)) return 29;
    return kMonthLengths[month - 1];
}

bool Date_IsValidDate(int day, int month, int year) {
    if (year < 0) return false;
    return month >= 1 && month <= 12 && day >= 1 && day <= Date_MonthLength(month, year) &&
           year >= 1970;
}

bool Date_IsValidTime(int hour, int minute, int second) {
    return hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 && second >= 0 && second <= 59;
}

int32_t Date_SecondsIntoYear(int year, int month, int day, int hour, int minute, int second) {
    if (year < 0) return 0;
    int32_t days = 0;
    // Sums the full months before this one: 1 March 2024, 00:00:01 gives 31 + 29 = 60 days, so 60
    // * 86400 + 1 = 5184001. A day one past the month's end is accepted, which Date_GetField
    // relies on.
    for (int m = 1; m < month && m <= 12; ++m)
        days += Date_MonthLength(m, year);
    days += day - 1;
    return ((days * 24 + hour) * 3600) + minute * 60 + second;
}

int64_t Date_CurrentSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

double Date_CurrentDateTime() {
    return Date_FromSeconds(Date_CurrentSeconds());
}

struct tm Date_CurrentTime() {
    struct tm fields {};
    const time_t now = static_cast<time_t>(Date_CurrentSeconds());
    if (DateTimeZoneLocal) {
        localtime_r(&now, &fields);
    } else {
        gmtime_r(&now, &fields);
    }
    return fields;
}

void Date_SetTimeZone(double zone) {
    // Halves go to the even number, so 0.5 still means local time while 1.5 becomes 2 and means
    // UTC.
    DateTimeZoneLocal = Real_RoundHalfEven(zone) == 0.0;
}

int Date_GetTimeZone() {
    return DateTimeZoneLocal ? 0 : 1;
}

bool Date_CreateDateTime(double year, double month, double day, double hour, double minute,
                         double second, double* date) {
    // Years before 1900 count as 1900, which still lies before the range.
    const int64_t y = std::max<int64_t>(int64_t{Real_RoundToInt32(year)} - 1900, 0);
    // Month, day and time are truncated here, while Date_CreateDate rounds: month 2.7 is February
    // here and March there.
    const struct tm fields =
        FieldsOf(y, int64_t{Real_ToInt32(month)} - 1, Real_ToInt32(day), Real_ToInt32(hour),
                 Real_ToInt32(minute), Real_ToInt32(second));
    const int64_t seconds = Date_MakeSeconds(fields, DateTimeZoneLocal);
    *date = Date_FromSeconds(seconds);
    // On failure *date has still been written, with a value made from -1, so the result must be
    // tested first.
    return seconds != -1;
}

bool Date_CreateDate(double year, double month, double day, double* date) {
    const struct tm fields =
        FieldsOf(int64_t{Real_RoundToInt32(year)} - 1900, int64_t{Real_RoundToInt32(month)} - 1,
                 Real_RoundToInt32(day), 0, 0, 0);
    const int64_t seconds = Date_MakeSeconds(fields, DateTimeZoneLocal);
    *date = Date_FromSeconds(seconds);
    return seconds != -1;
}

double Date_CreateTime(double hour, double minute, double second) {
    // 64-bit sums hold any 32-bit hour times 3600. 1:30:00 gives 5400.5 / 86400, about 0.0625; 25
    // hours give a value above 1.
    const int64_t seconds = int64_t{Real_RoundToInt32(hour)} * 3600 +
                            int64_t{Real_RoundToInt32(minute)} * 60 + Real_RoundToInt32(second);
    return (static_cast<double>(seconds) + 0.5) / static_cast<double>(kDateSecondsPerDay);
}

double Date_Increment(double date, EDateUnit unit, double n) {
    struct tm fields {};
    // Worked out in UTC whatever the time zone, so a day step is 24 hours even across a daylight
    // saving change.
    if (std::isnan(date) || !Date_BreakDownUtc(Date_ToSeconds(date), &fields)) return -1.0;
    const int64_t steps = unit == EDateUnit::kDay ? Real_ToInt32(n) : Real_RoundToInt32(n);
    const auto add = [steps](int* field, int64_t factor) {
        *field = ClampToInt(*field + steps * factor);
    };
    switch (unit) {
        case EDateUnit::kYear:
            add(&fields.tm_year, 1);
            break;
        case EDateUnit::kMonth:
            // The day of the month is kept and then carried: 31 January 2023 plus one month is 31
            // February, which becomes 3 March.
            add(&fields.tm_mon, 1);
            break;
        case EDateUnit::kWeek:
            add(&fields.tm_mday, 7);
            break;
        case EDateUnit::kDay:
            add(&fields.tm_mday, 1);
            break;
        case EDateUnit::kHour:
            add(&fields.tm_hour, 1);
            break;
        case EDateUnit::kMinute:
            add(&fields.tm_min, 1);
            break;
        case EDateUnit::kSecond:
            add(&fields.tm_sec, 1);
            break;
    }
    const int64_t seconds = Date_MakeSeconds(fields, false);
    // Half a second is added anew, so any finer fraction of the original date is lost.
    return seconds == -1 ? -1.0 : Date_FromSeconds(seconds);
}

double Date_GetField(double date, EDateField field) {
    struct tm f {};
    if (!Date_BreakDownValue(date, &f)) return -1.0;
    // tm counts years from 1900 and months from 0, so both are shifted for the calendar helpers.
    const int year = f.tm_year + 1900;
    const int32_t secondsIntoYear =
        Date_SecondsIntoYear(year, f.tm_mon + 1, f.tm_mday, f.tm_hour, f.tm_min, f.tm_sec);
    switch (field) {
        case EDateField::kYear:
            return year;
        case EDateField::kMonth:
            return f.tm_mon + 1;
        case EDateField::kWeek:
            // Weeks are blocks of seven days from 1 January, not calendar weeks: tm_yday 0 to 6
            // give 0, 31 December gives 52.
            return f.tm_yday / 7;
        case EDateField::kDay:
            return f.tm_mday;
        case EDateField::kHour:
            return f.tm_hour;
        case EDateField::kMinute:
            return f.tm_min;
        case EDateField::kSecond:
            return f.tm_sec;
        case EDateField::kWeekday:
            return f.tm_wday;
        // For 1 January at noon the sum is 36 hours, and integer division by a day's seconds gives
        // 1.
        case EDateField::kDayOfYear:
            // Counted from 1: one more day than the seconds into the year cover.
            return Date_SecondsIntoYear(year, f.tm_mon + 1, f.tm_mday + 1, f.tm_hour, f.tm_min,
                                        f.tm_sec) /
                   86400;
        case EDateField::kHourOfYear:
            // Whole hours passed: 2 January 03:59 gives 27.
            return secondsIntoYear / 3600;
        case EDateField::kMinuteOfYear:
            return secondsIntoYear / 60;
        case EDateField::kSecondOfYear:
            return secondsIntoYear;
    }
    // Reached only by a value outside the enum.
    return -1.0;
}

double Date_DaysInMonth(double date) {
    return CalendarFact(date, [](const struct tm& f) -> double {
        return Date_MonthLength(f.tm_mon + 1, f.tm_year + 1900);
    });
}

double Date_DaysInYear(double date) {
    return CalendarFact(date, [](const struct tm& f) -> double {
        return Date_IsLeapYear(f.tm_year + 1900) ? 366.0 : 365.0;
    });
}

double Date_LeapYear(double date) {
    return CalendarFact(date, [](const struct tm& f) -> double {
        return Date_IsLeapYear(f.tm_year + 1900) ? 1.0 : 0.0;
    });
}

double Date_IsToday(double date) {
    return CalendarFact(date, [](const struct tm& f) -> double {
        const struct tm now = Date_CurrentTime();
        return f.tm_year == now.tm_year && f.tm_mon == now.tm_mon && f.tm_yday == now.tm_yday;
    });
}

double Date_Span(double a, double b, EDateSpan unit) {
    switch (unit) {
        case EDateSpan::kYear:
            // Uses a mean year of 365.25 days, so 365 days measure about 0.9993 years; the month
            // below is a twelfth of it, 30.4375 days.
            return std::fabs((a - b) * 0.0027378507871321013);
        case EDateSpan::kMonth:
            return std::fabs((a - b) * 0.03285420944558522);
        case EDateSpan::kWeek:
            return std::fabs((a - b) * 0.14285714285714285);
        case EDateSpan::kDay:
            return std::max(a, b) - std::min(a, b);
        case EDateSpan::kHour:
            return std::fabs((a - b) * 24.0);
        case EDateSpan::kMinute:
            return std::fabs((a - b) * 1440.0);
        case EDateSpan::kSecond:
            return std::fabs((a - b) * 86400.0);
    }
    return 0.0;
}

int Date_CompareDateTime(double a, double b) {
    // Exact: values half a second apart already differ. A NaN on either side gives -1.
    if (a == b) return 0;
    return a > b ? 1 : -1;
}

int Date_CompareDate(double a, double b) {
    // Subtracting in 64 bits keeps far-apart 32-bit days from overflowing. 45000.9 and 45000.1
    // compare equal, as whole days are cut in UTC, not local time.
    return Sign(static_cast<double>(int64_t{Real_ToInt32(a)} - Real_ToInt32(b)));
}

int Date_CompareTime(double a, double b) {
    return Date_CompareDateTime(TimeFraction(a), TimeFraction(b));
}

double Date_DateOf(double date) {
    return Real_ToInt32(date);
}

double Date_TimeOf(double date) {
    return TimeFraction(date);
}

std::string Date_Text(double date, EDateText form) {
    struct tm fields {};
    if (!Date_BreakDownValue(date, &fields)) return "invalid time";
    const char* format = form == EDateText::kDateTime ? "%c"
                         : form == EDateText::kDate   ? "%x"
                                                      : "%X";
    // Formatted with a locale object of its own: the process locale stays "C" throughout.
    const CUserLocale locale;
    char text[1024];
    // A text that does not fit gives length 0 and thus an empty string; the length, not a
    // terminator, decides what is returned.
    const size_t length = locale.Get() != nullptr
                              ? strftime_l(text, sizeof text, format, &fields, locale.Get())
                              : strftime(text, sizeof text, format, &fields);
    return std::string(text, length);
}
