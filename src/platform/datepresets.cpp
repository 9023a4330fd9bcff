/*
 * Maps each date preset to a menu caption and to a period around a given day. The day is passed in
 * rather than read from the clock, so the same input always gives the same period. The two opening
 * ranges are plain calls into the preset table, so changing ThisMonth or LastMonth there also
 * moves the period they return.
 */
#include "datepresets.h"

namespace jxc {

namespace {
// Months are shifted from day 1 because addMonths clamps a day that the target month lacks, while
// day 1 exists in each month.
QDate FirstOfMonth(const QDate& d) {
    return QDate(d.year(), d.month(), 1);
}
}  // namespace

QString DatePresetCaption(DatePreset preset) {
    switch (preset) {
        case DatePreset::Today:
            return QStringLiteral("今天(&T)");
        case DatePreset::Yesterday:
            return QStringLiteral("昨天(&U)");
        case DatePreset::DayBeforeYesterday:
            return QStringLiteral("前天(&V)");
        case DatePreset::LastSevenDays:
            return QStringLiteral("最近七天(&W)");
        case DatePreset::LastMonth:
            return QStringLiteral("最近一月(&X)");
        case DatePreset::ThisMonth:
            return QStringLiteral("本月(&Y)");
        case DatePreset::PreviousMonth:
            return QStringLiteral("上月(&Z)");
        case DatePreset::AllTime:
            return QStringLiteral("所有时间(&A)");
    }
    return {};
}

DateRange DatePresetRange(DatePreset preset, const QDate& today) {
    switch (preset) {
        case DatePreset::Today:
            return {today, today};
        case DatePreset::Yesterday:
            return {today.addDays(-1), today.addDays(-1)};
        case DatePreset::DayBeforeYesterday:
            return {today.addDays(-2), today.addDays(-2)};
        case DatePreset::LastSevenDays:
            return {today.addDays(-7), today};
        case DatePreset::LastMonth:
            // On 2024-03-15 this gives 2024-02-01 to 2024-03-15.
            return {FirstOfMonth(today).addMonths(-1), today};
        case DatePreset::ThisMonth:
            return {FirstOfMonth(today), today};
        case DatePreset::PreviousMonth: {
            const QDate first = FirstOfMonth(today).addMonths(-1);
            // The day before this month's first is the previous month's last, whatever its length:
            // on 2024-03-15 the period ends on 2024-02-29.
            return {first, FirstOfMonth(today).addDays(-1)};
        }
        case DatePreset::AllTime:
            return {kAllTimeStart, today};
    }
    // Reached only by a value outside the enum, which is treated as today.
    return {today, today};
}

DateRange OpeningRangeThisMonth(const QDate& today) {
    return DatePresetRange(DatePreset::ThisMonth, today);
}

DateRange OpeningRangeFromPreviousMonth(const QDate& today) {
    return DatePresetRange(DatePreset::LastMonth, today);
}

}  // namespace jxc
