/*
 * Checks the date arithmetic behind the period presets and the menu that offers them, with the
 * current day passed in so that results don't depend on the clock. A table drives each preset
 * through fixed days, month and year boundaries included, and compares the two ends as text. The
 * menu tests then trigger actions by position and collect the ranges handed to the callback, so
 * the order of the menu items is part of what is checked.
 */
#include "datepresets.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>

#include "datepresets_menu.h"
#include "qt_print.h"

using namespace jxc;

namespace {
QDate D(const char* text) {
    return QDate::fromString(QString::fromLatin1(text), Qt::ISODate);
}

struct PresetCase {
    DatePreset preset;
    const char* today;
    const char* from;
    const char* to;
};
}  // namespace

TEST(DatePresets, RangesForAFixedDay) {
    // Both ends are inclusive. LastSevenDays goes back seven days and also counts today, so
    // 2024-05-15 gives 05-08 to 05-15, eight dates. LastMonth starts on the first of the previous
    // month and runs to today, while PreviousMonth stops at that month's last day: for 2024-03-31
    // both start on 02-01, but end on 03-31 and 02-29.
    const PresetCase cases[] = {
        {DatePreset::Today, "2024-05-15", "2024-05-15", "2024-05-15"},
        {DatePreset::Yesterday, "2024-05-15", "2024-05-14", "2024-05-14"},
        {DatePreset::DayBeforeYesterday, "2024-05-15", "2024-05-13", "2024-05-13"},
        {DatePreset::LastSevenDays, "2024-05-15", "2024-05-08", "2024-05-15"},
        {DatePreset::LastMonth, "2024-05-15", "2024-04-01", "2024-05-15"},
        {DatePreset::ThisMonth, "2024-05-15", "2024-05-01", "2024-05-15"},
        {DatePreset::PreviousMonth, "2024-05-15", "2024-04-01", "2024-04-30"},
        {DatePreset::AllTime, "2024-05-15", "2010-01-01", "2024-05-15"},
        // Across month and year boundaries.
        {DatePreset::Yesterday, "2024-03-01", "2024-02-29", "2024-02-29"},
        {DatePreset::DayBeforeYesterday, "2025-01-01", "2024-12-30", "2024-12-30"},
        {DatePreset::LastSevenDays, "2025-01-03", "2024-12-27", "2025-01-03"},
        {DatePreset::PreviousMonth, "2025-01-10", "2024-12-01", "2024-12-31"},
        {DatePreset::PreviousMonth, "2024-03-31", "2024-02-01", "2024-02-29"},
        {DatePreset::PreviousMonth, "2023-03-01", "2023-02-01", "2023-02-28"},
        {DatePreset::LastMonth, "2024-03-31", "2024-02-01", "2024-03-31"},
        {DatePreset::LastMonth, "2025-01-31", "2024-12-01", "2025-01-31"},
        {DatePreset::ThisMonth, "2024-02-01", "2024-02-01", "2024-02-01"},
    };
    for (const PresetCase& c : cases) {
        const DateRange r = DatePresetRange(c.preset, D(c.today));
        // Rows share one loop body, so the trace is what tells a failing row from the others.
        SCOPED_TRACE(DatePresetCaption(c.preset).toStdString() + " on " + c.today);
        EXPECT_EQ(r.fromText(), QString::fromLatin1(c.from));
        EXPECT_EQ(r.toText(), QString::fromLatin1(c.to));
    }
}

TEST(DatePresets, OpeningRanges) {
    EXPECT_EQ(OpeningRangeThisMonth(D("2024-05-15")),
              (DateRange{D("2024-05-01"), D("2024-05-15")}));
    EXPECT_EQ(OpeningRangeFromPreviousMonth(D("2024-01-09")),
              (DateRange{D("2023-12-01"), D("2024-01-09")}));
}

TEST(DatePresets, MenuListsTheCaptionsAndCallsBackWithThePeriodOfTheChosenDay) {
    QDate today = D("2024-01-10");
    QList<DateRange> got;
    // Without a parent nothing else deletes the menu, hence the delete at the end. The callbacks
    // hold references to got and today, which must outlive it.
    QMenu* menu = MakeDatePresetMenu(
        nullptr, true, [&](const DateRange& r) { got.append(r); }, [&] { return today; });
    QStringList captions;
    for (QAction* a : menu->actions()) captions << a->text();
    EXPECT_EQ(captions, (QStringList{"今天(&T)", "昨天(&U)", "前天(&V)", "最近七天(&W)",
                                     "最近一月(&X)", "本月(&Y)", "上月(&Z)", "所有时间(&A)"}));

    menu->actions().at(6)->trigger();  // 上月
    today = D("2024-02-01");           // the day is read when the item is chosen
    menu->actions().at(0)->trigger();  // 今天
    menu->actions().at(7)->trigger();  // 所有时间
    // Stops the test here on a wrong count, since the indexing below needs three entries.
    ASSERT_EQ(got.size(), 3);
    EXPECT_EQ(got[0], (DateRange{D("2023-12-01"), D("2023-12-31")}));
    EXPECT_EQ(got[1], (DateRange{D("2024-02-01"), D("2024-02-01")}));
    EXPECT_EQ(got[2], (DateRange{D("2010-01-01"), D("2024-02-01")}));
    delete menu;
}

TEST(DatePresets, MenuWithoutAllTime) {
    QMenu* menu = MakeDatePresetMenu(nullptr, false, [](const DateRange&) {});
    ASSERT_EQ(menu->actions().size(), 7);
    EXPECT_EQ(menu->actions().last()->text(), "上月(&Z)");
    // An action carries its preset as an int in its data.
    EXPECT_EQ(menu->actions().last()->data().toInt(), int(DatePreset::PreviousMonth));
    delete menu;
}
