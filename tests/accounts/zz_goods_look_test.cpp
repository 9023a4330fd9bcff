// TEMPORARY: screenshots for a look by eye; not committed.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTimer>

#include "accounts_fixture.h"
#include "datagrid.h"
#include "globals.h"
#include "goodsclass_logic.h"
#include "helpers.h"
#include "modal.h"
#include "program_look.h"
#include "prompts.h"
#include "sjtxgl.h"
#include "spxxgl.h"
#include "spxxgl_add.h"
#include "spxxgl_copy.h"
#include "spxxgl_logic.h"
#include "zmhz.h"

using namespace jxc;
using namespace jxc::test;

namespace {

// Drives the reminder and goods windows through fixed scenes and saves a picture of the whole
// primary screen for each; refusals and a row count go to standard output, and nothing is
// asserted. Pending events are run 20 times before a grab so that shown and moved windows get
// painted first. Where a scene opens a modal dialog, its handler must be installed beforehand,
// because the handler plays the user's part and returns the dialog's result. Windows and settings
// live in globals shared with the program, so the test resets them at its end.
void shot(const QString& name) {
    for (int i = 0; i < 20; ++i) QApplication::processEvents();
    QDir().mkpath("/tmp/goods-look");
    QApplication::primaryScreen()->grabWindow(0).save("/tmp/goods-look/" + name + ".png");
}

// Grabs the screen while a message box is up, then closes it.
void shotOfMessage(const QString& name) {
    QTimer::singleShot(400, [name] {
        shot(name);
        if (QWidget* m = QApplication::activeModalWidget()) m->close();
    });
}

class GoodsLookTest : public AccountsTest {};

TEST_F(GoodsLookTest, Shots) {
    ProgramFont font;
    ProgramLanguage language;
    curAdminName = "admin";
    const qint64 cid = AddGoodsClass(1, QStringLiteral("化肥"));
    ExecSql("update jxc_goods set gc_cid=?,gc_sn=? where g_sn in (?,?)",
            {cid, GoodsClassByCid(cid).sn, seed::kGoodsA, seed::kGoodsB});

    // 账目汇总 with an empty goods box, the detailed settings.
    F_Zmhz = new TF_Zmhz();
    F_Zmhz->show();
    F_Zmhz->move(0, 0);
    click(F_Zmhz, "btnDisp");
    F_Zmhz->tnote->setText(QStringLiteral("下周补货"));
    currentGoodsCode = seed::kGoodsB;  // left behind
    SetModalHandler([](QDialog* d) {
        // Set before the click, so a refused "确定" that leaves the dialog open still returns
        // Rejected below.
        d->setResult(QDialog::Rejected);
        d->show();
        d->move(260, 160);
        shot("1_reminder_dialog_from_zmhz_empty_box");
        ScriptedPrompts prompts;
        click(d, "btnOK");
        std::printf("确定 refused with: %s\n", qPrintable(prompts.texts().join("|")));
        d->hide();
        return d->result();
    });
    // The entry is found by its exact text, "(&Z)" included; with no match nothing is triggered
    // and the handler never runs.
    for (QAction* a : F_Zmhz->panelMenu->actions())
        if (a->text() == QStringLiteral("显示商品提醒的详细设置(&Z)")) a->trigger();
    SetModalHandler(nullptr);
    F_Zmhz->hide();
    std::printf("stored reminders: %s\n",
                qPrintable(GetFirstValue("select count(*) from jxc_tx")));

    // A copied goods item's barcode in 增加商品.
    ExecSql("update jxc_goods set g_sptm='690001' where g_sn=?", {seed::kGoodsA});
    F_Spxxgl = new TF_Spxxgl;
    F_Spxxgl->runActivate();
    F_Spxxgl_Add = new TF_Spxxgl_Add(F_Spxxgl);
    for (const char* method : {"off", "1"}) {
        // Pass "off" sets the switch to "0" and pass "1" sets it to "1"; barcodeMethod is "1" in
        // both, so the two pictures differ by the switch alone.
        autoBarcodeOn = method == QLatin1String("off") ? "0" : "1";
        barcodeMethod = "1";
        F_Spxxgl_Add->show();
        F_Spxxgl_Add->move(100, 100);
        SetModalHandler([](QDialog* d) {
            auto* copy = qobject_cast<TF_Spxxgl_Copy*>(d);
            copy->runActivate();
            copy->grid()->locate("g_sn", seed::kGoodsA);
            copy->confirm();
            return copy->result();
        });
        F_Spxxgl_Add->openCopy();
        SetModalHandler(nullptr);
        shot(QString("4_copy_barcode_rule_%1").arg(method));
        F_Spxxgl_Add->hide();
    }
    // A copy given the original's barcode by hand: refused with the owner named.
    autoBarcodeOn = "0";
    F_Spxxgl_Add->show();
    F_Spxxgl_Add->move(100, 100);
    SetModalHandler([](QDialog* d) {
        auto* copy = qobject_cast<TF_Spxxgl_Copy*>(d);
        copy->runActivate();
        copy->grid()->locate("g_sn", seed::kGoodsA);
        copy->confirm();
        return copy->result();
    });
    F_Spxxgl_Add->openCopy();
    SetModalHandler(nullptr);
    // The same code was stored on kGoodsA above, so the save meets a barcode that already has an
    // owner.
    child<QLineEdit>(F_Spxxgl_Add, "EditTm")->setText("690001");
    shot("6_copy_given_the_original_barcode");
    {
        ScriptedPrompts prompts;
        F_Spxxgl_Add->save();
        std::printf("save refused with: %s\n", qPrintable(prompts.texts().join("|")));
    }
    F_Spxxgl_Add->hide();
    delete F_Spxxgl, F_Spxxgl = nullptr;
    // The add window was built with F_Spxxgl as its parent and goes with it, so the pointer is
    // only cleared; a second delete would free it twice.
    F_Spxxgl_Add = nullptr;
    F_Spxxgl_Copy = nullptr;
    delete F_Zmhz, F_Zmhz = nullptr;
    delete F_Sjtxgl_Add, F_Sjtxgl_Add = nullptr;
    autoBarcodeOn.clear();
    barcodeMethod.clear();
    currentGoodsCode.clear();
}

}  // namespace
