// The calendar a date box drops down shows its six weeks and seven days whole in every look:
// a skin frames every table, the calendar's table of days too, and the calendar makes room
// for that frame.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleOptionComboBox>
#include <QTableView>
#include <QVBoxLayout>

#include "looks.h"
#include "pixels.h"
#include "program_look.h"

using namespace jxc;

namespace {

// A date box with a calendar on a window of its own, as the program's windows have them.
struct DateBoxWindow {
    QWidget window;
    QDateEdit* box = new QDateEdit;

    explicit DateBoxWindow(QDate date) {
        box->setCalendarPopup(true);
        box->setDate(date);
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(box);
        window.show();
        window.activateWindow();
        QApplication::processEvents();
    }

    // Drops the calendar down as the operator does, by a click on the box's arrow; the
    // calendar shown, or nullptr when nothing dropped down.
    QCalendarWidget* dropDown() {
        QStyleOptionComboBox option;
        option.initFrom(box);
        option.editable = true;
        option.subControls = QStyle::SC_All;
        const QPointF at =
            box->style()
                ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, box)
                .center();
        const QPointF global = box->mapToGlobal(at);
        QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(box, &press);
        QWidget* popup = QApplication::activePopupWidget();
        if (!popup) return nullptr;
        // The drop-down holds the mouse while it is open: the release goes to it.
        QMouseEvent release(QEvent::MouseButtonRelease, popup->mapFromGlobal(global), global,
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(popup, &release);
        QApplication::processEvents();
        return popup->findChild<QCalendarWidget*>();
    }
};

QTableView* DaysOf(QCalendarWidget* calendar) {
    return calendar->findChild<QTableView*>(QString(), Qt::FindDirectChildrenOnly);
}

// The days of the sixth week, as the calendar shows them.
QList<int> SixthWeek(QCalendarWidget* calendar) {
    const QAbstractItemModel* m = DaysOf(calendar)->model();
    QList<int> days;
    // Row 0 holds the names of the days.
    for (int c = 0; c < m->columnCount(); ++c) days << m->data(m->index(6, c)).toInt();
    return days;
}

// What of the calendar's table does not show whole: the row of day names and each of the six
// weeks, and each of the seven days across, must lie within the table's view and be no lower
// or narrower than the texts in it; the view must lie within the drop-down; and, as grabbed,
// the view's bottom edge must cut through no digit of the sixth week.
QStringList CutOff(QCalendarWidget* calendar) {
    QTableView* days = DaysOf(calendar);
    if (!days) return {QStringLiteral("no table of days")};
    QStringList cut;
    const QAbstractItemModel* m = days->model();
    if (m->rowCount() != 7 || m->columnCount() != 7)
        cut << QStringLiteral("%1 rows and %2 columns").arg(m->rowCount()).arg(m->columnCount());
    const QWidget* view = days->viewport();
    QWidget* popup = calendar->window();
    const QRect shown(view->mapTo(popup, QPoint(0, 0)), view->size());
    if (!popup->rect().contains(shown))
        cut << QStringLiteral("the view %1,%2 %3 x %4 beyond the drop-down's %5 x %6")
                   .arg(shown.x())
                   .arg(shown.y())
                   .arg(shown.width())
                   .arg(shown.height())
                   .arg(popup->width())
                   .arg(popup->height());
    const QFontMetrics text(days->font());
    for (int r = 0; r < m->rowCount(); ++r) {
        const int top = days->rowViewportPosition(r);
        const int bottom = top + days->rowHeight(r);
        if (top < 0 || bottom > view->height() || days->rowHeight(r) < text.height())
            cut << QStringLiteral("row %1 from %2 to %3 of %4")
                       .arg(r)
                       .arg(top)
                       .arg(bottom)
                       .arg(view->height());
    }
    for (int c = 0; c < m->columnCount(); ++c) {
        int widest = 0;
        for (int r = 0; r < m->rowCount(); ++r)
            widest = qMax(widest, text.horizontalAdvance(m->data(m->index(r, c)).toString()));
        const int left = days->columnViewportPosition(c);
        const int right = left + days->columnWidth(c);
        if (left < 0 || right > view->width() || days->columnWidth(c) < widest)
            cut << QStringLiteral("column %1 from %2 to %3 of %4")
                       .arg(c)
                       .arg(left)
                       .arg(right)
                       .arg(view->width());
    }
    const QImage edge =
        popup->grab(QRect(shown.left(), shown.bottom(), shown.width(), 1)).toImage();
    if (test::StrongestContrast(edge, edge.rect(), test::Background(edge)) >= 1.5)
        cut << QStringLiteral("the view's bottom edge cuts through the sixth week");
    return cut;
}

// Esc closes the calendar as it does for the operator: the key goes to the calendar, which
// has the focus, and on to the drop-down.
void CloseByEscape(QCalendarWidget* calendar) {
    QWidget* focused = calendar->window()->focusWidget();
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(focused ? focused : calendar, &escape);
    QApplication::processEvents();
}

class CalendarDropDownTest : public ::testing::TestWithParam<QString> {
protected:
    // Day names and the first day of the week as the program has them, in its font.
    const test::ProgramLanguage language_;
    const test::ProgramFont font_;
};

}  // namespace

// The look is on before the date box is made, as the program puts its skin on at start-up;
// each box's first drop-down is its calendar's first showing.
TEST_P(CalendarDropDownTest, EveryWeekAndDayShowsWholeAtTheFirstDropDown) {
    const test::Looks looks;
    ASSERT_TRUE(looks.use(GetParam()));
    struct Case {
        const char* what;
        QDate date;
        int inSixthWeek;  // a day the sixth week shows
    };
    const Case cases[] = {
        {"November 2026: its last days in the sixth week", QDate(2026, 11, 16), 30},
        {"December 2026: January's days in the sixth week", QDate(2026, 12, 16), 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DateBoxWindow w(c.date);
        QCalendarWidget* calendar = w.dropDown();
        ASSERT_NE(calendar, nullptr);
        ASSERT_TRUE(calendar->window()->isVisible());
        EXPECT_EQ(calendar->selectedDate(), c.date);
        EXPECT_TRUE(SixthWeek(calendar).contains(c.inSixthWeek));
        EXPECT_EQ(CutOff(calendar), QStringList{});
        CloseByEscape(calendar);
        EXPECT_FALSE(calendar->window()->isVisible());
        EXPECT_EQ(w.box->date(), c.date);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryLook, CalendarDropDownTest, ::testing::ValuesIn(test::Looks::all()),
                         [](const ::testing::TestParamInfo<QString>& info) {
                             return info.param.isEmpty() ? std::string("NoSkin")
                                                         : info.param.toStdString();
                         });

// The skin chooser puts a look on at once, while the windows stay open: the calendar of a
// date box that has dropped down before fits the look in use at each drop-down, from no skin
// through each skin and back.
TEST(CalendarDropDown, ACalendarDroppedDownBeforeFitsEachLookPutOnSince) {
    const test::ProgramLanguage language;
    const test::ProgramFont font;
    const test::Looks looks;
    DateBoxWindow w(QDate(2026, 11, 16));
    QStringList order = test::Looks::all();
    order << QString();
    for (const QString& look : order) {
        SCOPED_TRACE(look.isEmpty() ? "no skin" : look.toStdString());
        ASSERT_TRUE(looks.use(look));
        QCalendarWidget* calendar = w.dropDown();
        ASSERT_NE(calendar, nullptr);
        EXPECT_EQ(CutOff(calendar), QStringList{});
        CloseByEscape(calendar);
        EXPECT_FALSE(calendar->window()->isVisible());
    }
}
