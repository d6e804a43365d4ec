// The date_ builtins over the date values of engine/run/date_time.h.
#include "engine/run/date_time_functions.h"

#include "engine/code/code_error.h"
#include "engine/code/code_function.h"
#include "engine/code/date_time.h"
#include "engine/code/value_rules.h"

namespace {

// Exposes the date value functions to scripts: a wrapper reads its arguments, calls the matching
// Date_ functions and stores a real, or a string for the text forms. Most wrappers read through
// Arg, which tolerates missing arguments, while the validity tests go through the stricter
// WholeArgs. Families that differ only in a unit, field, form or called function are templates.
// The constants after them give each instance a name, and Date_RegisterFunctions binds those names
// to script names.
constexpr const char* kInvalidConversion =
    "invalid date conversion - dates earlier than 1 Jan 1970 will be incorrect";

// Date arguments are numbers; a missing one reads as 0.
double Arg(int argc, VMValue* args, int index) {
    // The count is tested before args is read. A script that calls date_inc_day with a date alone
    // therefore asks for an increment of 0 days.
    return index < argc ? Code_GetArgReal(args, index) : 0.0;
}

void SetNumber(VMValue* result, double value) {
    VMValue_SetReal(result, value);
}

// A made date outside the range is fatal; only while errors are suppressed does the builtin
// go on with the value of second -1.
void SetMadeDate(VMValue* result, bool made, double date) {
    // Covers both builtins that can fail to make a date. The result is set after the error call,
    // so it gets a value whenever that call returns.
    if (!made) VM_RuntimeError("%s", kInvalidConversion);
    SetNumber(result, date);
}

void F_DateCurrentDatetime(VMValue* result, CObjectInstance*, CObjectInstance*, int, VMValue*) {
    SetNumber(result, Date_CurrentDateTime());
}

void F_DateSetTimezone(VMValue* result, CObjectInstance*, CObjectInstance*, int argc,
                       VMValue* args) {
    // The answer is 0 whatever zone was set; the zone itself is read back with date_get_timezone.
    // A call without an argument sets zone 0.
    Date_SetTimeZone(Arg(argc, args, 0));
    SetNumber(result, 0.0);
}

void F_DateGetTimezone(VMValue* result, CObjectInstance*, CObjectInstance*, int, VMValue*) {
    SetNumber(result, Date_GetTimeZone());
}

void F_DateCreateDatetime(VMValue* result, CObjectInstance*, CObjectInstance*, int argc,
                          VMValue* args) {
    double date = 0.0;
    // The arguments go on in script order. The return value tells whether the date could be made,
    // and the date itself comes back through the pointer.
    const bool made =
        Date_CreateDateTime(Arg(argc, args, 0), Arg(argc, args, 1), Arg(argc, args, 2),
                            Arg(argc, args, 3), Arg(argc, args, 4), Arg(argc, args, 5), &date);
    SetMadeDate(result, made, date);
}

void F_DateCreateDate(VMValue* result, CObjectInstance*, CObjectInstance*, int argc,
                      VMValue* args) {
    double date = 0.0;
    const bool made =
        Date_CreateDate(Arg(argc, args, 0), Arg(argc, args, 1), Arg(argc, args, 2), &date);
    SetMadeDate(result, made, date);
}

void F_DateCreateTime(VMValue* result, CObjectInstance*, CObjectInstance*, int argc,
                      VMValue* args) {
    // Date_CreateTime returns the value directly and reports no failure, so this builtin skips
    // SetMadeDate and raises no error of its own.
    SetNumber(result, Date_CreateTime(Arg(argc, args, 0), Arg(argc, args, 1), Arg(argc, args, 2)));
}

// Validity tests take exactly their count of whole reals (no marks); anything else is 0.
bool WholeArgs(int argc, VMValue* args, int count, int* values) {
    // Unlike Arg, a missing argument is not read as 0 here: date_valid_date with two arguments
    // answers 0 instead of testing day 0.
    if (argc != count) return false;
    for (int i = 0; i < count; ++i) {
        // The raw kind field is compared, so a numeric value of another kind fails as well.
        if (args[i].kind != KIND_REAL) return false;
        const int32_t whole = Real_ToInt32(args[i].real);
        // Converting back exposes whatever the integer could not hold: 2.5 equals no integer, and
        // neither does a number beyond 32 bits or a NaN.
        if (static_cast<double>(whole) != args[i].real) return false;
        // On a false return the array may be only partly filled, so callers must not read it then.
        values[i] = whole;
    }
    return true;
}

void F_DateValidDatetime(VMValue* result, CObjectInstance*, CObjectInstance*, int argc,
                         VMValue* args) {
    int v[6];
    // The date test takes the first three values in reverse and the time test takes the rest in
    // order: 2024, 2, 29, 12, 30, 0 becomes Date_IsValidDate(29, 2, 2024) and Date_IsValidTime(12,
    // 30, 0). WholeArgs must stand first, since v has no values until it succeeds.
    const bool valid = WholeArgs(argc, args, 6, v) && Date_IsValidDate(v[2], v[1], v[0]) &&
                       Date_IsValidTime(v[3], v[4], v[5]);
    SetNumber(result, valid ? 1.0 : 0.0);
}

void F_DateValidDate(VMValue* result, CObjectInstance*, CObjectInstance*, int argc, VMValue* args) {
    int v[3];
    // The values are reversed as in F_DateValidDatetime: 2023, 2, 30 is tested as (30, 2, 2023).
    const bool valid = WholeArgs(argc, args, 3, v) && Date_IsValidDate(v[2], v[1], v[0]);
    SetNumber(result, valid ? 1.0 : 0.0);
}

void F_DateValidTime(VMValue* result, CObjectInstance*, CObjectInstance*, int argc, VMValue* args) {
    int v[3];
    // Here the values keep their script order; only dates are reversed.
    const bool valid = WholeArgs(argc, args, 3, v) && Date_IsValidTime(v[0], v[1], v[2]);
    SetNumber(result, valid ? 1.0 : 0.0);
}

// The unit is a template argument because a builtin has a fixed signature with no room for extra
// data, so each unit needs a function of its own. Scripts give the date first and the amount
// second.
template <EDateUnit Unit>
void F_DateInc(VMValue* result, CObjectInstance*, CObjectInstance*, int argc, VMValue* args) {
    SetNumber(result, Date_Increment(Arg(argc, args, 0), Unit, Arg(argc, args, 1)));
}

// Reads one field of a date. Without an argument it reads that field of date value 0.
template <EDateField Field>
void F_DateGet(VMValue* result, CObjectInstance*, CObjectInstance*, int argc, VMValue* args) {
    SetNumber(result, Date_GetField(Arg(argc, args, 0), Field));
}

// Both dates are passed in script order with no sorting here, so how their order affects the
// answer is up to Date_Span.
template <EDateSpan Unit>
void F_DateSpan(VMValue* result, CObjectInstance*, CObjectInstance*, int argc, VMValue* args) {
    SetNumber(result, Date_Span(Arg(argc, args, 0), Arg(argc, args, 1), Unit));
}

// The comparison function itself is the template argument, so it must match this signature
// exactly. Its int answer is widened to a real for the script.
template <int (*Compare)(double, double)>
void F_DateCompare(VMValue* result, CObjectInstance*, CObjectInstance*, int argc, VMValue* args) {
    SetNumber(result, Compare(Arg(argc, args, 0), Arg(argc, args, 1)));
}

// Serves any function from one number to one number: parts of a date, counts of days and the
// yes-or-no questions alike.
template <double (*Of)(double)>
void F_DateOf(VMValue* result, CObjectInstance*, CObjectInstance*, int argc, VMValue* args) {
    SetNumber(result, Of(Arg(argc, args, 0)));
}

template <EDateText Form>
void F_DateText(VMValue* result, CObjectInstance*, CObjectInstance*, int argc, VMValue* args) {
    // The temporary text lives until the end of this statement, so the pointer is valid for the
    // whole VMValue_SetString call but not after it.
    VMValue_SetString(result, Date_Text(Arg(argc, args, 0), Form).c_str());
}

// The date, the time and the datetime builtin are one function, so all three return the full
// current date and time. date_date_of and date_time_of take a value apart.
constexpr TBuiltinFunction F_DateCurrentDate = F_DateCurrentDatetime;
constexpr TBuiltinFunction F_DateCurrentTime = F_DateCurrentDatetime;
// Each constant fixes one instance of a template as a plain function pointer. A further unit needs
// a constant here and a registration line below.
constexpr TBuiltinFunction F_DateIncYear = F_DateInc<EDateUnit::kYear>;
constexpr TBuiltinFunction F_DateIncMonth = F_DateInc<EDateUnit::kMonth>;
constexpr TBuiltinFunction F_DateIncWeek = F_DateInc<EDateUnit::kWeek>;
constexpr TBuiltinFunction F_DateIncDay = F_DateInc<EDateUnit::kDay>;
constexpr TBuiltinFunction F_DateIncHour = F_DateInc<EDateUnit::kHour>;
constexpr TBuiltinFunction F_DateIncMinute = F_DateInc<EDateUnit::kMinute>;
constexpr TBuiltinFunction F_DateIncSecond = F_DateInc<EDateUnit::kSecond>;
constexpr TBuiltinFunction F_DateGetYear = F_DateGet<EDateField::kYear>;
constexpr TBuiltinFunction F_DateGetMonth = F_DateGet<EDateField::kMonth>;
constexpr TBuiltinFunction F_DateGetWeek = F_DateGet<EDateField::kWeek>;
constexpr TBuiltinFunction F_DateGetDay = F_DateGet<EDateField::kDay>;
constexpr TBuiltinFunction F_DateGetHour = F_DateGet<EDateField::kHour>;
constexpr TBuiltinFunction F_DateGetMinute = F_DateGet<EDateField::kMinute>;
constexpr TBuiltinFunction F_DateGetSecond = F_DateGet<EDateField::kSecond>;
constexpr TBuiltinFunction F_DateGetWeekday = F_DateGet<EDateField::kWeekday>;
constexpr TBuiltinFunction F_DateGetDayOfYear = F_DateGet<EDateField::kDayOfYear>;
constexpr TBuiltinFunction F_DateGetHourOfYear = F_DateGet<EDateField::kHourOfYear>;
constexpr TBuiltinFunction F_DateGetMinuteOfYear = F_DateGet<EDateField::kMinuteOfYear>;
constexpr TBuiltinFunction F_DateGetSecondOfYear = F_DateGet<EDateField::kSecondOfYear>;
constexpr TBuiltinFunction F_DateYearSpan = F_DateSpan<EDateSpan::kYear>;
constexpr TBuiltinFunction F_DateMonthSpan = F_DateSpan<EDateSpan::kMonth>;
constexpr TBuiltinFunction F_DateWeekSpan = F_DateSpan<EDateSpan::kWeek>;
constexpr TBuiltinFunction F_DateDaySpan = F_DateSpan<EDateSpan::kDay>;
constexpr TBuiltinFunction F_DateHourSpan = F_DateSpan<EDateSpan::kHour>;
constexpr TBuiltinFunction F_DateMinuteSpan = F_DateSpan<EDateSpan::kMinute>;
constexpr TBuiltinFunction F_DateSecondSpan = F_DateSpan<EDateSpan::kSecond>;
// The three comparisons differ only in the function they are built on; argument handling is the
// same.
constexpr TBuiltinFunction F_DateCompareDatetime = F_DateCompare<Date_CompareDateTime>;
constexpr TBuiltinFunction F_DateCompareDate = F_DateCompare<Date_CompareDate>;
constexpr TBuiltinFunction F_DateCompareTime = F_DateCompare<Date_CompareTime>;
constexpr TBuiltinFunction F_DateDateOf = F_DateOf<Date_DateOf>;
constexpr TBuiltinFunction F_DateTimeOf = F_DateOf<Date_TimeOf>;
constexpr TBuiltinFunction F_DateDatetimeString = F_DateText<EDateText::kDateTime>;
constexpr TBuiltinFunction F_DateDateString = F_DateText<EDateText::kDate>;
constexpr TBuiltinFunction F_DateTimeString = F_DateText<EDateText::kTime>;
// These four reuse F_DateOf, so the leap year and today tests give the script whatever number
// their Date_ function returns.
constexpr TBuiltinFunction F_DateDaysInMonth = F_DateOf<Date_DaysInMonth>;
constexpr TBuiltinFunction F_DateDaysInYear = F_DateOf<Date_DaysInYear>;
constexpr TBuiltinFunction F_DateLeapYear = F_DateOf<Date_LeapYear>;
constexpr TBuiltinFunction F_DateIsToday = F_DateOf<Date_IsToday>;

}  // namespace

// The number after each function equals the count of arguments its wrapper reads. Since
// registration order fixes a builtin's index, a line inserted in the middle shifts the builtins
// after it.
void Date_RegisterFunctions() {
    Code_Function_Register("date_current_datetime", F_DateCurrentDatetime, 0);
    Code_Function_Register("date_current_date", F_DateCurrentDate, 0);
    Code_Function_Register("date_current_time", F_DateCurrentTime, 0);
    Code_Function_Register("date_create_datetime", F_DateCreateDatetime, 6);
    Code_Function_Register("date_create_date", F_DateCreateDate, 3);
    Code_Function_Register("date_create_time", F_DateCreateTime, 3);
    // For the three validity tests the count here must agree with the one passed to WholeArgs, or
    // a correct script call would answer 0.
    Code_Function_Register("date_valid_datetime", F_DateValidDatetime, 6);
    Code_Function_Register("date_valid_date", F_DateValidDate, 3);
    Code_Function_Register("date_valid_time", F_DateValidTime, 3);
    Code_Function_Register("date_inc_year", F_DateIncYear, 2);
    Code_Function_Register("date_inc_month", F_DateIncMonth, 2);
    Code_Function_Register("date_inc_week", F_DateIncWeek, 2);
    Code_Function_Register("date_inc_day", F_DateIncDay, 2);
    Code_Function_Register("date_inc_hour", F_DateIncHour, 2);
    Code_Function_Register("date_inc_minute", F_DateIncMinute, 2);
    Code_Function_Register("date_inc_second", F_DateIncSecond, 2);
    Code_Function_Register("date_get_year", F_DateGetYear, 1);
    Code_Function_Register("date_get_month", F_DateGetMonth, 1);
    Code_Function_Register("date_get_week", F_DateGetWeek, 1);
    Code_Function_Register("date_get_day", F_DateGetDay, 1);
    Code_Function_Register("date_get_hour", F_DateGetHour, 1);
    Code_Function_Register("date_get_minute", F_DateGetMinute, 1);
    Code_Function_Register("date_get_second", F_DateGetSecond, 1);
    Code_Function_Register("date_get_weekday", F_DateGetWeekday, 1);
    Code_Function_Register("date_get_day_of_year", F_DateGetDayOfYear, 1);
    Code_Function_Register("date_get_hour_of_year", F_DateGetHourOfYear, 1);
    Code_Function_Register("date_get_minute_of_year", F_DateGetMinuteOfYear, 1);
    Code_Function_Register("date_get_second_of_year", F_DateGetSecondOfYear, 1);
    Code_Function_Register("date_year_span", F_DateYearSpan, 2);
    Code_Function_Register("date_month_span", F_DateMonthSpan, 2);
    Code_Function_Register("date_week_span", F_DateWeekSpan, 2);
    Code_Function_Register("date_day_span", F_DateDaySpan, 2);
    Code_Function_Register("date_hour_span", F_DateHourSpan, 2);
    Code_Function_Register("date_minute_span", F_DateMinuteSpan, 2);
    Code_Function_Register("date_second_span", F_DateSecondSpan, 2);
    Code_Function_Register("date_compare_datetime", F_DateCompareDatetime, 2);
    Code_Function_Register("date_compare_date", F_DateCompareDate, 2);
    Code_Function_Register("date_compare_time", F_DateCompareTime, 2);
    Code_Function_Register("date_date_of", F_DateDateOf, 1);
    Code_Function_Register("date_time_of", F_DateTimeOf, 1);
    Code_Function_Register("date_datetime_string", F_DateDatetimeString, 1);
    Code_Function_Register("date_date_string", F_DateDateString, 1);
    Code_Function_Register("date_time_string", F_DateTimeString, 1);
    Code_Function_Register("date_days_in_month", F_DateDaysInMonth, 1);
    Code_Function_Register("date_days_in_year", F_DateDaysInYear, 1);
    Code_Function_Register("date_leap_year", F_DateLeapYear, 1);
    Code_Function_Register("date_is_today", F_DateIsToday, 1);
    // The time zone pair is registered last, apart from the other builtins that take or return
    // dates.
    Code_Function_Register("date_set_timezone", F_DateSetTimezone, 1);
    Code_Function_Register("date_get_timezone", F_DateGetTimezone, 0);
}
