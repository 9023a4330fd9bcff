// The lock windows read in every look: their texts stand out from what lies behind them,
// the system lock's picture or the counter lock's ground, whatever the skin.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <functional>
#include <memory>

#include "globals.h"
#include "looks.h"
#include "pixels.h"
#include "posxs_lock.h"
#include "xtsd.h"

using namespace jxc;

namespace {

struct LockCase {
    const char* name;
    std::function<LockWindow*()> make;
};

void PrintTo(const LockCase& c, std::ostream* os) {
    *os << c.name;
}

// Large text (18 points, or 14 points bold) reads at 3:1, other text at 4.5:1.
double LeastContrast(const QFont& font) {
    const double points = font.pointSizeF();
    return points >= 18 || (font.bold() && points >= 14) ? 3.0 : 4.5;
}

// Each text of the lock, as grabbed from it, against the ground behind it: the labels, the
// button's caption and the typed password's dots. Faint ones as "name "text" ratio".
QStringList FaintLockTexts(LockWindow* lock) {
    QApplication::processEvents();
    const QImage grab = lock->grab().toImage();
    QStringList faint;
    for (QWidget* w : lock->findChildren<QWidget*>()) {
        QString text;
        if (auto* label = qobject_cast<QLabel*>(w))
            text = label->text();
        else if (auto* button = qobject_cast<QPushButton*>(w))
            text = button->text();
        else if (auto* edit = qobject_cast<QLineEdit*>(w))
            text = edit->text();
        if (text.trimmed().isEmpty() || !w->isVisibleTo(lock)) continue;
        // Inside the control's frame, where its text is drawn.
        const QRect rect(w->mapTo(lock, QPoint(0, 0)), w->size());
        const QImage part = grab.copy(rect.adjusted(3, 3, -3, -3));
        const double ratio = test::StrongestContrast(part, part.rect(), test::Background(part));
        if (ratio < LeastContrast(w->font()))
            faint << QStringLiteral("%1 \"%2\" %3:1")
                         .arg(w->objectName(), text, QString::number(ratio, 'f', 2));
    }
    return faint;
}

class LockLookTest : public ::testing::TestWithParam<LockCase> {
protected:
    void TearDown() override { curAdminName.clear(); }
};

TEST_P(LockLookTest, EveryTextReadsInEveryLook) {
    curAdminName = QStringLiteral("admin");
    const test::Looks looks;
    for (const QString& look : test::Looks::all()) {
        SCOPED_TRACE((look.isEmpty() ? QStringLiteral("no skin") : look).toStdString());
        ASSERT_TRUE(looks.use(look));
        std::unique_ptr<LockWindow> lock(GetParam().make());
        lock->show();
        auto* edit = lock->findChild<QLineEdit*>(QStringLiteral("tpwd"));
        ASSERT_NE(edit, nullptr);
        edit->setText(QStringLiteral("secret"));
        EXPECT_EQ(FaintLockTexts(lock.get()), QStringList{});
    }
}

INSTANTIATE_TEST_SUITE_P(
    Locks, LockLookTest,
    ::testing::Values(LockCase{"Xtsd", [] { return static_cast<LockWindow*>(new TF_Xtsd); }},
                      LockCase{"PosXs_Lock",
                               [] { return static_cast<LockWindow*>(new TF_PosXs_Lock); }}),
    [](const ::testing::TestParamInfo<LockCase>& info) { return std::string(info.param.name); });

}  // namespace
