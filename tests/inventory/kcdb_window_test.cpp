// The transfer window through its controls: lines picked under the shown number, the save
// with its question posting the transfer, the refused save keeping the bill on screen, the
// closing question closing only after a completed save, the date change renumbering.

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>

#include "datagrid.h"
#include "globals.h"
#include "kcdb.h"
#include "modal.h"
#include "prompts.h"
#include "stock_fixture.h"
#include "xlsreader.h"

using namespace jxc;
using namespace jxc::test;

namespace {

using seed::kGoodsA;
using seed::kWarehouse;

// Every test gets a new window over 10 units of kGoodsA at cost 4 in the source warehouse. The
// dialogs run through the modal handler, so none of them waits for a user.
class KcdbWindowTest : public StockBillTest {
protected:
    void SetUp() override {
        StockBillTest::SetUp();
        stock(kWarehouse, kGoodsA, 10, 4);
        w_ = EnsureKcdb();
        w_->runActivate();
    }
    // The handler goes first, so that none set by a test outlives it. The window pointers are
    // global: they are cleared after the delete, or the next test would meet a dangling one. The
    // base class comes last, in reverse order of SetUp.
    void TearDown() override {
        SetModalHandler({});
        delete F_Kcdb_Add;
        F_Kcdb_Add = nullptr;
        delete F_Kcdb;
        F_Kcdb = nullptr;
        StockBillTest::TearDown();
    }
    // Picks the goods item with that quantity through the picker and its quantity dialog.
    void pick(const QString& qty) {
        SetModalHandler([qty](QDialog* d) {
            if (auto* picker = qobject_cast<TF_Kcdb_Add*>(d)) {
                picker->runActivate();
                // addSelected opens the quantity dialog while the picker's handler is still
                // running, so the handler for it must be in place before that call.
                SetModalHandler([qty](QDialog* sele) {
                    sele->findChild<QLineEdit*>("tsl")->setText(qty);
                    qobject_cast<StockQtyDialog*>(sele)->btnOkClick();
                    return sele->result();
                });
                picker->addSelected();
                // Confirming stores the line in jxc_dbsp at once, under the number shown; the bill
                // itself is not saved yet.
                EXPECT_TRUE(picker->confirm());
                return int(QDialog::Accepted);
            }
            return int(QDialog::Rejected);
        });
        click(w_, "btnAdd");
        SetModalHandler({});
    }
    TF_Kcdb* w_ = nullptr;
};

TEST_F(KcdbWindowTest, PickSaveAndNextNumber) {
    // Read before the save, because the window shows the next number afterwards.
    const QString no = child<QLabel>(w_, "gldjh")->text();
    EXPECT_TRUE(no.startsWith("DB" + QDate::currentDate().toString("yyMMdd")));
    pick("3");
    EXPECT_EQ(count("jxc_dbsp", "gl_djh=?", {no}), 1);
    EXPECT_FALSE(child<QComboBox>(w_, "comCk")->isEnabled());  // source fixed with lines
    // The target is already chosen, so the save below needs no further input.
    EXPECT_EQ(child<QComboBox>(w_, "comCk2")->currentData().toString(), kSecondWarehouse);
    ScriptedPrompts prompts;
    // The answer must be queued before the click, since the question is asked and answered inside
    // it.
    prompts.answer(PromptAnswer::Yes);  // 单据保存后不能再修改，是否确认保存！
    click(w_, "btnSave");
    EXPECT_EQ(prompts.texts(), QStringList{"单据保存后不能再修改，是否确认保存！"});
    EXPECT_EQ(stockRow(kWarehouse, kGoodsA), "7|4");
    EXPECT_EQ(stockRow(kSecondWarehouse, kGoodsA), "3|4");
    EXPECT_NE(child<QLabel>(w_, "gldjh")->text(), no);
    // The list is empty because it now belongs to the new number; the posted line stays under the
    // old one.
    EXPECT_EQ(w_->lineGrid()->rowCount(), 0);
    EXPECT_BOOKS_BALANCED();
}

TEST_F(KcdbWindowTest, RefusedSaveKeepsTheBillAndClosingAsksFirst) {
    const QString no = child<QLabel>(w_, "gldjh")->text();
    pick("2");
    child<QComboBox>(w_, "comCk2")->setCurrentIndex(0);  // the source itself
    {
        // Each step has its own prompts object, so texts() holds only the questions of that step.
        ScriptedPrompts prompts;
        prompts.answer(PromptAnswer::Ok);
        click(w_, "btnSave");
        EXPECT_EQ(prompts.texts(), QStringList{"调出仓库与调入仓库不能相同！"});
    }
    EXPECT_EQ(child<QLabel>(w_, "gldjh")->text(), no);
    EXPECT_EQ(w_->lineGrid()->rowCount(), 1);
    {
        // "是" with a save that is refused: the window stays open with the bill.
        ScriptedPrompts prompts;
        prompts.answer(PromptAnswer::Yes);
        // The second answer closes the refusal message that follows the "Yes"; the two are used in
        // the order given.
        prompts.answer(PromptAnswer::Ok);
        w_->reject();
        EXPECT_EQ(prompts.texts(),
                  (QStringList{"当前单据还未保存，是否保存？", "调出仓库与调入仓库不能相同！"}));
        EXPECT_EQ(count("jxc_dbsp", "gl_djh=?", {no}), 1);
    }
    {
        ScriptedPrompts prompts;
        prompts.answer(PromptAnswer::No);
        w_->reject();
        // Picked lines are in the table before any save, so giving up the bill must delete them,
        // or they would stay under an unsaved number.
        EXPECT_EQ(count("jxc_dbsp", "gl_djh=?", {no}), 0);
    }
    EXPECT_BOOKS_BALANCED();
}

// The number contains the date, so a new date means a new number, 240401 for 2024-04-01. The
// stored line must move along, otherwise the list under the new number would be empty.
TEST_F(KcdbWindowTest, DateChangeRenumbersTheLines) {
    pick("1");
    child<QDateEdit>(w_, "dateCg")->setDate(QDate(2024, 4, 1));
    EXPECT_EQ(child<QLabel>(w_, "gldjh")->text(), "DB240401010001");
    EXPECT_EQ(count("jxc_dbsp", "gl_djh='DB240401010001'"), 1);
    EXPECT_EQ(w_->lineGrid()->rowCount(), 1);
}

// "导出库存调拨单到Excel(&X)" with the name typed without its extension writes the lines to
// that name with ".xls".
TEST_F(KcdbWindowTest, ExportWritesTheWorkbookWithItsExtension) {
    pick("3");
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    int dialogs = 0;
    SetModalHandler([&](QDialog* d) {
        ++dialogs;
        auto* fd = qobject_cast<QFileDialog*>(d);
        EXPECT_NE(fd, nullptr) << d->objectName().toStdString();
        if (!fd) return int(QDialog::Rejected);
        TypeFileName(fd, dir.path(), QStringLiteral("transfer_out"));
        // The dialog closes only if it accepts the typed name; a refused name would leave it open.
        EXPECT_FALSE(fd->isVisible());
        return fd->result();
    });
    child<QAction>(w_, "mnuExport")->trigger();
    SetModalHandler({});
    // One dialog in all: the export asks for the name and nothing else.
    EXPECT_EQ(dialogs, 1);
    // The whole folder is compared, so a stray file without the extension would be noticed too.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"transfer_out.xls"});
    XlsReader book(dir.filePath("transfer_out.xls"));
    ASSERT_EQ(book.sheetNames(), QStringList{"Sheet1"});
    const ExcelTable sheet = book.readSheet("Sheet1");
    // The headings are held apart in columns, so rows[0] is the first line of the bill; it is read
    // below and must exist.
    ASSERT_GE(sheet.rows.size(), 1);
    EXPECT_EQ(sheet.columns.value(0), "商品名称");
    EXPECT_EQ(sheet.rows[0].value(0),
              GetFirstValue("select g_name from jxc_goods where g_sn=?", {kGoodsA}));
    EXPECT_TRUE(sheet.rows[0].contains("3"));
}

}  // namespace
