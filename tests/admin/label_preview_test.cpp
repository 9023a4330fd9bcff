// The labels' print preview opens at a size to read, as every preview of the program does:
// its whole toolbar in view and room for the labels, within the screen, in every look.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>

#include "looks.h"
#include "modal.h"
#include "preview_fit.h"
#include "tmdy_print.h"
#include "tmset_logic.h"

using namespace jxc;

namespace {

TEST(LabelPreviewTest, OpensWithItsWholeToolbarAndRoomToRead) {
    const LabelLayout layout = DefaultLabelLayout();
    const QString content = TestLabelContent(layout.codeType, layout.code);
    const test::Looks looks;
    for (const QString& look : test::Looks::all()) {
        SCOPED_TRACE((look.isEmpty() ? QStringLiteral("no skin") : look).toStdString());
        ASSERT_TRUE(looks.use(look));
        QStringList shown;
        test::PreviewFit fit;
        SetModalHandler([&](QDialog* d) {
            shown << d->objectName();
            d->show();
            QApplication::processEvents();
            fit = test::CheckPreviewFit(d);
            d->hide();
            return int(QDialog::Rejected);
        });
        PreviewLabels(layout, {LabelItem{content, content}}, nullptr);
        SetModalHandler(nullptr);
        ASSERT_EQ(shown, QStringList{"labelPreview"});
        EXPECT_EQ(fit.faults, QStringList{});
        // Page setup and print among them: the preview's toolbar has well over a dozen.
        EXPECT_GE(fit.actionsInView, 15);
    }
}

}  // namespace
