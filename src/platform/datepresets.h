#pragma once
// The date presets shared by the query windows: each preset gives a period (two dates,
// both inclusive) relative to today, and the windows open on one of two default periods.

#include <QDate>
#include <QString>

namespace jxc {

enum class DatePreset {
    Today,               // "今天(&T)"
    Yesterday,           // "昨天(&U)"
    DayBeforeYesterday,  // "前天(&V)"
    LastSevenDays,       // "最近七天(&W)": today minus 7 days to today
    LastMonth,           // "最近一月(&X)": first day of the previous month to today
    ThisMonth,           // "本月(&Y)": first day of this month to today
    PreviousMonth,       // "上月(&Z)": first to last day of the previous month
    AllTime,             // "所有时间(&A)": 2010-01-01 to today
};

struct DateRange {
    QDate from;
    QDate to;
    // Dates as the windows show and compare them: "yyyy-MM-dd".
    QString fromText() const { return from.toString(QStringLiteral("yyyy-MM-dd")); }
    QString toText() const { return to.toString(QStringLiteral("yyyy-MM-dd")); }
    bool operator==(const DateRange&) const = default;
};

// The first day of "所有时间".
inline const QDate kAllTimeStart{2010, 1, 1};

// The menu caption of a preset, with its accelerator.
QString DatePresetCaption(DatePreset preset);

// The period a preset stands for on the given day.
DateRange DatePresetRange(DatePreset preset, const QDate& today);

// The two periods the query windows open on: this month so far, or the previous month
// and this month so far.
DateRange OpeningRangeThisMonth(const QDate& today);
DateRange OpeningRangeFromPreviousMonth(const QDate& today);

}  // namespace jxc
