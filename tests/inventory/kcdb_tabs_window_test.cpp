// The transfer window's query tab and its Excel import through their controls: the tab
// lists the month's transfers in its three forms, the filter dialog narrows them and a form
// change empties the filters, a transfer is previewed and a list exported; the import
// dialog adds the readable rows of a workbook under the shown number, and rows an import
// left in the scratch list never reach the picker.

#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>

#include "datagrid.h"
#include "globals.h"
#include "kcdb.h"
#include "kcdb_import_logic.h"
#include "modal.h"
#include "prompts.h"
#include "stock_fixture.h"
#include "workbook.h"

using namespace jxc;
using namespace jxc::test;

namespace {

using seed::kGoodsA;  // 尿素, 袋, 50kg
using seed::kGoodsB;  // 磷肥, 袋, 40kg
using seed::kHandler;
using seed::kWarehouse;

class KcdbTabsWindowTest : public StockBillTest {
protected:
    void SetUp() override {
        StockBillTest::SetUp();
        stock(kWarehouse, kGoodsA, 10, 4);
        stock(kSecondWarehouse, kGoodsB, 5, 6);
        w_ = EnsureKcdb();
        w_->runActivate();
    }
    void TearDown() override {
        SetModalHandler({});
        for (QDialog* d : std::initializer_list<QDialog*>{F_Kcdb_Add, F_Kcdb_Sele, F_Kcdb_Modi,
                                                          F_Kcdb_Import, F_Kcdb_Cx})
            delete d;
        F_Kcdb_Add = nullptr, F_Kcdb_Sele = nullptr, F_Kcdb_Modi = nullptr;
        F_Kcdb_Import = nullptr, F_Kcdb_Cx = nullptr;
        delete F_Kcdb;
        F_Kcdb = nullptr;
        StockBillTest::TearDown();
    }

    // A saved transfer of one line.
    static QString transfer(const QString& out, const QString& in, const QString& goods, int qty) {
        TransferEntry e;
        e.date = QDate::currentDate().toString("yyyy-MM-dd");
        e.billNo = NextStockBillNoForDate(TransferBillKind(), e.date);
        e.ckOut = out;
        e.ckIn = in;
        e.userSn = kHandler;
        ExecSql("insert into jxc_dbsp (gl_djh,g_sn,db_sl,a_name) values (?,?,?,'admin')",
                {e.billNo, goods, qty});
        PostTransfer(e);
        return e.billNo;
    }
    static QStringList column(const DataGrid* g, const char* field) {
        QStringList out;
        for (int r = 0; r < g->rowCount(); ++r) out << ValueText(g->value(r, field));
        return out;
    }
    StockQueryPage* page() const { return w_->queryPage(); }

    TF_Kcdb* w_ = nullptr;
    QTemporaryDir dir_;
};

TEST_F(KcdbTabsWindowTest, QueryTabFormsFiltersViewAndExport) {
    const QString t1 = transfer(kWarehouse, kSecondWarehouse, kGoodsA, 2);
    const QString t2 = transfer(kSecondWarehouse, kWarehouse, kGoodsB, 1);
    const QString t3 = transfer(kWarehouse, kSecondWarehouse, kGoodsA, 1);
    w_->pages()->setCurrentIndex(1);
    DataGrid* bills = page()->upper(StockQueryPage::Bills);
    EXPECT_EQ(column(bills, "gl_djh"), (QStringList{t3, t2, t1}));
    EXPECT_EQ(column(bills, "dcck"), (QStringList{"主仓库", kSecondWarehouseName, "主仓库"}));
    EXPECT_EQ(page()->lowerCaption(StockQueryPage::Bills)->text(), t3);
    bills->setCurrentRow(1);
    EXPECT_EQ(column(page()->lower(StockQueryPage::Bills), "g_name"), QStringList{"磷肥"});

    // "高级查询": the source warehouse 副仓库 only.
    SetModalHandler([](QDialog* d) {
        auto* cx = qobject_cast<TF_Kcdb_Cx*>(d);
        if (!cx) return int(QDialog::Rejected);
        cx->runActivate();
        auto* out = child<QComboBox>(cx, "comCk");
        EXPECT_EQ(out->currentText(), "所有仓库");
        out->setCurrentIndex(out->findData(kSecondWarehouse));
        click(cx, "btnOk");
        return cx->result();
    });
    click(page(), "btnSearch");
    SetModalHandler({});
    EXPECT_EQ(column(bills, "gl_djh"), QStringList{t2});
    EXPECT_EQ(w_->currentQuery().ckOut, kSecondWarehouse);

    // A form lists the whole period again.
    child<QRadioButton>(page(), "rHzb")->click();
    EXPECT_TRUE(w_->currentQuery().ckOut.isEmpty());
    DataGrid* summary = page()->upper(StockQueryPage::Summary);
    EXPECT_EQ(column(summary, "sl"), (QStringList{"3", "1"}));
    summary->setCurrentRow(0);
    EXPECT_EQ(page()->lowerCaption(StockQueryPage::Summary)->text(), "尿素");
    EXPECT_EQ(column(page()->lower(StockQueryPage::Summary), "gl_djh"), (QStringList{t3, t1}));

    QStringList previews;
    SetModalHandler([&](QDialog* d) {
        if (qobject_cast<QPrintPreviewDialog*>(d)) previews << d->windowTitle();
        return int(QDialog::Rejected);
    });
    page()->lower(StockQueryPage::Summary)->setCurrentRow(1);
    click(page(), "btnView");
    SetModalHandler({});
    EXPECT_EQ(previews, QStringList{"库存调拨单"});
    const Report voucher = TransferVoucherReport(ReadTransferVoucherHeader(t1));
    for (const QString& text : {QString("库存调拨单"), t1, QString("尿素"), QString("副仓库")})
        EXPECT_TRUE(voucher.html().contains(text)) << text.toStdString();

    child<QRadioButton>(page(), "rMxb")->click();
    DataGrid* details = page()->upper(StockQueryPage::Details);
    EXPECT_EQ(details->rowCount(), 3);
    EXPECT_EQ(details->footerText(details->columnOf("db_sl")), "4");
    const QString path = dir_.filePath("transfers.xls");
    EXPECT_TRUE(page()->exportList(path));
    EXPECT_GT(QFile(path).size(), 0);
    EXPECT_BOOKS_BALANCED();
}

// F5 on the first step, right after the dialog opens and before any file is read: the
// dialog says there is nothing to import, stays open and adds no line.
TEST_F(KcdbTabsWindowTest, ImportDialogRefusesF5BeforeAFileIsRead) {
    QStringList said;
    bool openAfter = false;
    SetModalHandler([&](QDialog* d) {
        auto* import = qobject_cast<TF_Kcdb_Import*>(d);
        if (!import) return int(QDialog::Rejected);
        import->show();
        EXPECT_TRUE(child<QPushButton>(import, "btnOpen")->isVisible());
        ScriptedPrompts prompts;
        prompts.answer(PromptAnswer::Ok);
        QKeyEvent f5(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
        QCoreApplication::sendEvent(import, &f5);
        said = prompts.texts();
        openAfter = import->isVisible();
        import->hide();
        return int(QDialog::Rejected);
    });
    w_->findChild<QAction*>("mnuImport")->trigger();
    SetModalHandler({});
    EXPECT_EQ(said, QStringList{"模板中没有数据，不能进行导入操作！"});
    EXPECT_TRUE(openAfter);
    EXPECT_EQ(count("jxc_dbsp"), 0);
    EXPECT_BOOKS_BALANCED();
}

// The second step lists the rows read under its legend; the readable ones are added.
TEST_F(KcdbTabsWindowTest, ImportDialogAddsTheReadableRowsUnderTheShownNumber) {
    const QString path = WriteWorkbook(dir_.path(), kTransferImportTemplate,
                                       {"商品编号", "名称", "单位", "规格型号", "颜色", "数量"},
                                       {{kGoodsA, "尿素", "袋", "50kg", "白", 3},
                                        {"", "", "", "", "", ""},
                                        {kGoodsB, "磷肥", "袋", "40kg", "绿", "abc"},
                                        {kGoodsA, "尿素", "袋", "50kg", "白", 2}});
    const QString no = child<QLabel>(w_, "gldjh")->text();
    QStringList summary;
    QStringList legend;
    bool legendShown = false;
    int checkRows = -1;
    SetModalHandler([&](QDialog* d) {
        auto* import = qobject_cast<TF_Kcdb_Import*>(d);
        if (!import) return int(QDialog::Rejected);
        import->runActivate();
        import->openWorkbook(path);
        clickEnabled(import, "btnNext");
        checkRows = child<DataGrid>(import, "cxGrid1")->rowCount();
        auto* legendBox = child<QWidget>(import, "legend");
        legendShown = legendBox->isVisibleTo(import);
        for (QLabel* l : legendBox->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
            legend << l->text();
        ScriptedPrompts prompts;
        prompts.answer(PromptAnswer::Ok);
        clickEnabled(import, "btnImport");
        summary = prompts.texts();
        return import->result();
    });
    w_->findChild<QAction*>("mnuImport")->trigger();
    SetModalHandler({});
    // The second step's legend, left to right.
    EXPECT_TRUE(legendShown);
    EXPECT_EQ(legend, (QStringList{"符号：", "√ 表示数据正确", "△ 表示数据存在问题，但可导入",
                                   "× 表示不可导入", "“提示信息”列有详细说明"}));
    EXPECT_EQ(checkRows, 3);  // the empty row is no row to check
    // ... but the summary names it: the figures add up to the rows of the sheet.
    EXPECT_EQ(summary, QStringList{"导入完毕\r\n\r\n共4条记录\r\n\r\n成功导入2条\r\n\r\n失败1条"
                                   "\r\n\r\n跳过1条（缺少商品编号或名称）"});
    EXPECT_EQ(column(w_->lineGrid(), "sl"), (QStringList{"3", "2"}));
    EXPECT_EQ(count("jxc_dbsp", "gl_djh=?", {no}), 2);
    EXPECT_TRUE(child<QPushButton>(w_, "btnModi")->isVisibleTo(w_));

    // A workbook read but not imported leaves its rows in the scratch list: the picker
    // opens without them.
    SetModalHandler([&](QDialog* d) {
        auto* import = qobject_cast<TF_Kcdb_Import*>(d);
        if (!import) return int(QDialog::Rejected);
        import->runActivate();
        import->openWorkbook(path);
        return int(QDialog::Rejected);
    });
    w_->importLines();
    EXPECT_GT(count("jxc_tempspxf"), 0);
    int pickedOnOpening = -1;
    SetModalHandler([&](QDialog* d) {
        auto* picker = qobject_cast<TF_Kcdb_Add*>(d);
        if (!picker) return int(QDialog::Rejected);
        picker->runActivate();
        pickedOnOpening = picker->pickedGrid()->rowCount();
        return int(QDialog::Rejected);
    });
    click(w_, "btnAdd");
    SetModalHandler({});
    EXPECT_EQ(pickedOnOpening, 0);
    EXPECT_EQ(count("jxc_dbsp", "gl_djh=?", {no}), 2);
    EXPECT_BOOKS_BALANCED();
}

}  // namespace
