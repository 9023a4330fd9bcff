// Every panel that edits one line beside its grid, at the counter and in the stock windows:
// the split and bundle line panel, the counter's quantity and price panels, the count panels
// of the sheet list, the entry window and the wizard. A table opens each panel on the middle
// line B of three, moves the current row, deletes B or types Delete into the panel's box by
// the window's own keys and commands, then confirms: either B is changed or the panel is
// gone, and no other line changed. Then the cases around one opening of the split panel, the
// entry window's warehouse under an open panel, and the sheet list whose rows follow its
// current row.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <functional>
#include <memory>

#include "../inventory/stock_fixture.h"
#include "cfkb.h"
#include "cfkb_tab.h"
#include "datagrid.h"
#include "globals.h"
#include "kcpd.h"
#include "kcpd_add.h"
#include "kcpd_pd.h"
#include "modal.h"
#include "posxs.h"
#include "posxs_logic.h"
#include "prompts.h"
#include "stock_window_support.h"

using namespace jxc;
using namespace jxc::test;

namespace {

using seed::kGoodsA;
using seed::kGoodsB;
using seed::kWarehouse;
using seed::kWarehouseName;

const QString kGoodsC = QStringLiteral("10000003");
const QString kSheet1 = QStringLiteral("PD260301000000");
const QString kSheet2 = QStringLiteral("PD260302000000");

void press(QWidget* w, int key, Qt::KeyboardModifiers mods = Qt::NoModifier,
           const QString& text = {}) {
    QKeyEvent down(QEvent::KeyPress, key, mods, text);
    QCoreApplication::sendEvent(w, &down);
    QKeyEvent up(QEvent::KeyRelease, key, mods, text);
    QCoreApplication::sendEvent(w, &up);
}

QList<qint64> idsOf(const DataGrid* grid) {
    QList<qint64> ids;
    for (int row : grid->visibleRows()) ids << grid->value(row, QStringLiteral("id")).toLongLong();
    return ids;
}

// What the window does to the panel's line B before the panel is confirmed.
enum class Disturb {
    MoveRow,         // the current row moves from B to the next line by an arrow key
    MoveList,        // the list above moves to another sheet by an arrow key
    DeleteLine,      // B is deleted by the window's own delete command
    DeleteKeyInBox,  // Delete pressed in the panel's box, its text selected
};

const char* DisturbName(Disturb d) {
    switch (d) {
        case Disturb::MoveRow:
            return "MoveRow";
        case Disturb::MoveList:
            return "MoveList";
        case Disturb::DeleteLine:
            return "DeleteLine";
        case Disturb::DeleteKeyInBox:
            return "DeleteKeyInBox";
    }
    return "";
}

// One window with its line panel, three lines A, B, C entered.
class PanelRig {
public:
    virtual ~PanelRig() = default;
    virtual DataGrid* grid() const = 0;
    // Makes the line current and opens the panel on it by the window's command.
    virtual void openOn(qint64 id) = 0;
    virtual bool panelShown() const = 0;
    virtual QLineEdit* box() const = 0;
    virtual void confirm() = 0;
    // The line as stored, empty when it is gone; and the field the panel edits.
    virtual QString row(qint64 id) const = 0;
    virtual double edited(qint64 id) const = 0;
    virtual QString newValue() const = 0;
    // The lines stored under the bill or sheet of A, B and C.
    virtual int lineCount() const = 0;
    virtual bool supports(Disturb d) const = 0;
    // Deletes the current line by the window's command, its question answered Yes.
    virtual void deleteCurrent() = 0;
    // The list above the lines moves to another entry.
    virtual void moveList() {}
    // After the case: the posting that follows (the books checked), or the closing.
    virtual void finish() {}
};

// 商品拆分捆绑, step 2: the line panel under the component lines.
class CfkbRig : public PanelRig {
public:
    explicit CfkbRig(CfkbKind kind) : kind_(kind) {
        const bool split = kind == CfkbKind::Split;
        w_ = EnsureCfkb();
        openMode = split ? QStringLiteral("cf") : QStringLiteral("kb");
        billMode = kWarehouse;
        currentGoodsCode = kGoodsA;
        w_->show();
        tab_ = split ? w_->splitTab() : w_->bundleTab();
        child<QLineEdit>(tab_, split ? "tslcf" : "tslkb")->setText("1");
        clickOn("btnNextCf1");
        EXPECT_EQ(tab_->step(), 2);
        addLine("1", kWarehouse);
        addLine("2", kSecondWarehouse);
        addLine("3", kWarehouse);
    }
    ~CfkbRig() override {
        w_->hide();
        openMode.clear();
        billMode.clear();
        currentGoodsCode.clear();
    }
    // The control name of the kind: the bundle's carry "Kb"/"kb" where the split's carry
    // "Cf"/"cf".
    QString name(const char* base) const {
        QString n = QLatin1String(base);
        if (kind_ == CfkbKind::Bundle)
            n.replace(QLatin1String("Cf"), QLatin1String("Kb"))
                .replace(QLatin1String("cf"), QLatin1String("kb"));
        return n;
    }
    void clickOn(const char* base) const { click(tab_, name(base).toLatin1().constData()); }
    void addLine(const QString& qty, const QString& ck) {
        clickOn("btnAddCf");
        ASSERT_TRUE(w_->goodsShown());
        ASSERT_TRUE(w_->takeGoods());
        child<QLineEdit>(tab_, name("tcfsl"))->setText(qty);
        child<QLineEdit>(tab_, name("tcfcb"))->setText("4");
        auto* box = child<QComboBox>(tab_, name("comCkCf2"));
        box->setCurrentIndex(box->findData(ck));
        clickOn("btnLineOkCf");
    }
    DataGrid* grid() const override { return tab_->lineGrid(); }
    void openOn(qint64 id) override {
        ASSERT_TRUE(grid()->locate(QStringLiteral("id"), id));
        clickOn("btnModiCf");
    }
    bool panelShown() const override { return !tab_->linePanel()->isHidden(); }
    QLineEdit* box() const override { return child<QLineEdit>(tab_, name("tcfsl")); }
    void confirm() override { clickOn("btnLineOkCf"); }
    QString table() const {
        return kind_ == CfkbKind::Split ? QStringLiteral("jxc_cfsp") : QStringLiteral("jxc_kbsp");
    }
    QString row(qint64 id) const override {
        const QString p = kind_ == CfkbKind::Split ? QStringLiteral("cf") : QStringLiteral("kb");
        return rowOf(QStringLiteral("select g_sn,%1_sl,%1_dj,ck_sn,gl_djh from %2 where id=?")
                         .arg(p, table()),
                     {id})
            .join(QLatin1Char('|'));
    }
    double edited(qint64 id) const override {
        const QString p = kind_ == CfkbKind::Split ? QStringLiteral("cf") : QStringLiteral("kb");
        return GetFirstValue(QStringLiteral("select %1_sl from %2 where id=?").arg(p, table()),
                             {id})
            .toDouble();
    }
    QString newValue() const override { return QStringLiteral("7"); }
    int lineCount() const override {
        return GetFirstValue(QStringLiteral("select count(*) from ") + table() +
                                 QStringLiteral(" where gl_djh=?"),
                             {tab_->billNo()})
            .toInt();
    }
    bool supports(Disturb d) const override {
        return d == Disturb::MoveRow || d == Disturb::DeleteLine;
    }
    void deleteCurrent() override {
        ScriptedPrompts prompts;
        prompts.answer(PromptAnswer::Yes);
        clickOn("btnDeleCf");
        EXPECT_EQ(prompts.texts(), QStringList{"您确定要删除该商品信息吗！"});
    }
    // The bill is saved with the lines as they now stand.
    void finish() override {
        clickOn("btnNextCf2");
        ASSERT_EQ(tab_->step(), 3);
        const QString no = tab_->billNo();
        clickOn("btnSaveCf");
        EXPECT_EQ(tab_->step(), 1);
        EXPECT_EQ(GetFirstValue(QStringLiteral("select count(*) from ") +
                                    (kind_ == CfkbKind::Split ? "jxc_cfd" : "jxc_kbd") +
                                    QStringLiteral(" where gl_djh=?"),
                                {no}),
                  "1");
        EXPECT_BOOKS_BALANCED();
    }

private:
    CfkbKind kind_;
    TF_Cfkb* w_ = nullptr;
    CfkbTab* tab_ = nullptr;
};

// POS收银: the quantity panel (F4) and the price panel (F7) over the counter's lines.
class CounterRig : public PanelRig {
public:
    explicit CounterRig(bool price) : price_(price) {
        posPriceEditable = QStringLiteral("1");
        F_Posxs = new TF_Posxs;
        F_Posxs->show();
        F_Posxs->activateWindow();
        QApplication::processEvents();
        for (const QString& g : {kGoodsA, kGoodsB, kGoodsA}) F_Posxs->setFilterGoods(g);
        EXPECT_EQ(CounterLineCount(F_Posxs->billNo()), 3);
    }
    ~CounterRig() override {
        SetModalHandler(nullptr);
        // The lines go with the counter: no question on closing.
        DeleteCounterLines(F_Posxs->billNo());
        delete F_Posxs;
        F_Posxs = nullptr;
    }
    DataGrid* grid() const override { return child<DataGrid>(F_Posxs, "cxGrid1"); }
    void openOn(qint64 id) override {
        ASSERT_TRUE(grid()->locate(QStringLiteral("id"), id));
        press(child<QLineEdit>(F_Posxs, "edtSpbh"), price_ ? Qt::Key_F7 : Qt::Key_F4);
    }
    bool panelShown() const override {
        return child<QFrame>(F_Posxs, price_ ? "pnlDj" : "pnlSl")->isVisible();
    }
    QLineEdit* box() const override {
        return child<QLineEdit>(F_Posxs, price_ ? "edtNewDj" : "edtNewSl");
    }
    void confirm() override { press(box(), Qt::Key_Return); }
    QString row(qint64 id) const override {
        return rowOf(QStringLiteral("select g_sn,ls_sl,ls_dj,ls_zje from jxc_lsxssp where id=?"),
                     {id})
            .join(QLatin1Char('|'));
    }
    double edited(qint64 id) const override {
        return GetFirstValue(price_ ? QStringLiteral("select ls_dj from jxc_lsxssp where id=?")
                                    : QStringLiteral("select ls_sl from jxc_lsxssp where id=?"),
                             {id})
            .toDouble();
    }
    QString newValue() const override {
        return price_ ? QStringLiteral("9.5") : QStringLiteral("5");
    }
    int lineCount() const override { return CounterLineCount(F_Posxs->billNo()); }
    bool supports(Disturb d) const override { return d != Disturb::MoveList; }
    // Shift+Tab out of the panel's box into the lines, then the arrow key.
    void moveFromBox() { press(box(), Qt::Key_Backtab, Qt::ShiftModifier); }
    // The counter's 删除 key pressed in the lines: no question.
    void deleteCurrent() override { press(grid()->view(), Qt::Key_Delete); }

private:
    bool price_;
};

// 库存盘点's sheet list: the count panel of 修改商品 under the sheet's rows.
class KcpdListRig : public PanelRig {
public:
    KcpdListRig() {
        w_ = new TF_Kcpd;
        F_Kcpd = w_;
        w_->show();
        DataGrid* sheets = child<DataGrid>(w_, "gridKcpd");
        EXPECT_TRUE(sheets->locate(QStringLiteral("gl_djh"), kSheet1));
        w_->refreshRows();
    }
    ~KcpdListRig() override {
        delete w_;
        F_Kcpd = nullptr;
    }
    DataGrid* grid() const override { return child<DataGrid>(w_, "gridKcpd1"); }
    void openOn(qint64 id) override {
        ASSERT_TRUE(grid()->locate(QStringLiteral("id"), id));
        click(w_, "btnModiGoods");
    }
    bool panelShown() const override { return !child<QFrame>(w_, "panelModi")->isHidden(); }
    QLineEdit* box() const override { return child<QLineEdit>(w_, "tpdsl"); }
    void confirm() override { click(w_, "btnPanelOk"); }
    QString row(qint64 id) const override {
        return rowOf(
                   QStringLiteral("select g_sn,pd_sl,kc_sl,ck_sn,gl_djh from jxc_kcpd where id=?"),
                   {id})
            .join(QLatin1Char('|'));
    }
    double edited(qint64 id) const override {
        return GetFirstValue(QStringLiteral("select pd_sl from jxc_kcpd where id=?"), {id})
            .toDouble();
    }
    QString newValue() const override { return QStringLiteral("17"); }
    int lineCount() const override {
        return GetFirstValue(QStringLiteral("select count(*) from jxc_kcpd where gl_djh=?"),
                             {kSheet1})
            .toInt();
    }
    bool supports(Disturb d) const override { return d != Disturb::DeleteKeyInBox; }
    void deleteCurrent() override {
        ScriptedPrompts prompts;
        prompts.answer(PromptAnswer::Yes);
        click(w_, "btnDelGoods");
        EXPECT_EQ(prompts.texts(), QStringList{"是否要删除该商品？"});
    }
    void moveList() override { press(child<DataGrid>(w_, "gridKcpd")->view(), Qt::Key_Down); }

private:
    TF_Kcpd* w_ = nullptr;
};

// 录入盘点商品 on the sheet chosen in the list: the input panel of 修改 over the sheet's rows.
class KcpdEntryRig : public PanelRig {
public:
    KcpdEntryRig() {
        w_ = new TF_Kcpd_Add;
        F_Kcpd_Add = w_;
        openMode = QStringLiteral("modi");
        w_->sheet = ReadKcpdSheet(kSheet1);
        w_->show();
        openMode.clear();
    }
    ~KcpdEntryRig() override {
        delete w_;
        F_Kcpd_Add = nullptr;
    }
    DataGrid* grid() const override { return child<DataGrid>(w_, "gridPd"); }
    void openOn(qint64 id) override {
        ASSERT_TRUE(grid()->locate(QStringLiteral("id"), id));
        click(w_, "btnModi");
    }
    bool panelShown() const override { return !child<QFrame>(w_, "panelInput")->isHidden(); }
    QLineEdit* box() const override { return child<QLineEdit>(w_, "tpdsl"); }
    void confirm() override { click(w_, "btnPanelOk"); }
    QString row(qint64 id) const override {
        return rowOf(
                   QStringLiteral("select g_sn,pd_sl,kc_sl,ck_sn,gl_djh from jxc_kcpd where id=?"),
                   {id})
            .join(QLatin1Char('|'));
    }
    double edited(qint64 id) const override {
        return GetFirstValue(QStringLiteral("select pd_sl from jxc_kcpd where id=?"), {id})
            .toDouble();
    }
    QString newValue() const override { return QStringLiteral("17"); }
    int lineCount() const override {
        return GetFirstValue(QStringLiteral("select count(*) from jxc_kcpd where gl_djh=?"),
                             {kSheet1})
            .toInt();
    }
    bool supports(Disturb d) const override {
        return d == Disturb::MoveRow || d == Disturb::DeleteLine;
    }
    void deleteCurrent() override {
        ScriptedPrompts prompts;
        prompts.answer(PromptAnswer::Yes);
        click(w_, "btnDel");
        EXPECT_EQ(prompts.texts(), QStringList{"您确定要删除当前选中的商品吗！"});
    }

private:
    TF_Kcpd_Add* w_ = nullptr;
};

// 盘盈盘亏, step 2: the count panel of 修改数量 over the chosen sheet's rows.
class KcpdWizardRig : public PanelRig {
public:
    KcpdWizardRig() {
        w_ = new TF_Kcpd_Pd;
        F_Kcpd_Pd = w_;
        w_->show();
        DataGrid* step1 = child<DataGrid>(w_, "gridStep1");
        EXPECT_TRUE(step1->locate(QStringLiteral("gl_djh"), kSheet1));
        w_->toggleTick(step1->currentRow());
        EXPECT_TRUE(w_->next1());
    }
    ~KcpdWizardRig() override {
        w_->reject();
        delete w_;
        F_Kcpd_Pd = nullptr;
    }
    DataGrid* grid() const override { return child<DataGrid>(w_, "gridStep2"); }
    void openOn(qint64 id) override {
        ASSERT_TRUE(grid()->locate(QStringLiteral("id"), id));
        w_->modifyCount();
    }
    bool panelShown() const override { return !child<QFrame>(w_, "panelModi")->isHidden(); }
    QLineEdit* box() const override { return child<QLineEdit>(w_, "tpdsl"); }
    void confirm() override { click(w_, "btnPanelOk"); }
    QString row(qint64 id) const override {
        return rowOf(
                   QStringLiteral("select g_sn,pd_sl,kc_sl,ck_sn,gl_djh from jxc_kcpd where id=?"),
                   {id})
            .join(QLatin1Char('|'));
    }
    double edited(qint64 id) const override {
        return GetFirstValue(QStringLiteral("select pd_sl from jxc_kcpd where id=?"), {id})
            .toDouble();
    }
    QString newValue() const override { return QStringLiteral("17"); }
    int lineCount() const override {
        return GetFirstValue(QStringLiteral("select count(*) from jxc_kcpd where gl_djh=?"),
                             {kSheet1})
            .toInt();
    }
    bool supports(Disturb d) const override { return d == Disturb::MoveRow; }
    void deleteCurrent() override {}

private:
    TF_Kcpd_Pd* w_ = nullptr;
};

class LinePanelTest : public StockBillTest {
protected:
    void SetUp() override {
        StockBillTest::SetUp();
        ExecSql(QStringLiteral(
                    "insert into jxc_goods (g_sn,g_name,g_jm,dw_name,gg_name,color_name,g_jj,g_sj,"
                    "g_kc,g_pjjj,g_cgpl,g_xspl,g_scjj,g_sptm,ghs_sn) values (?,'钾肥','JF','袋',"
                    "'25kg','',6,9,0,0,0,0,0,'690003','100001')"),
                {kGoodsC});
        stock(kWarehouse, kGoodsA, 100, 10);
        stock(kWarehouse, kGoodsB, 100, 8);
        stock(kSecondWarehouse, kGoodsB, 100, 8);
        stock(kWarehouse, kGoodsC, 100, 6);
        stock(kSecondWarehouse, kGoodsA, 3, 10);
        salePriceMode = QStringLiteral("0");
        allowZeroStock = QStringLiteral("0");
        costMethod = QStringLiteral("0");
        // Sheet 1 counts A, B and C; sheet 2 counts A.
        double count = 1;
        for (const QString& g : {kGoodsA, kGoodsB, kGoodsC})
            AddKcpdRow({kSheet1, g, kWarehouse, "2026-03-01", "清点", count++});
        AddKcpdRow({kSheet2, kGoodsA, kWarehouse, "2026-03-02", "复盘", 5});
    }
    void TearDown() override {
        SetModalHandler({});
        openMode.clear();
        billMode.clear();
        currentGoodsCode.clear();
        delete F_Cfkb;
        F_Cfkb = nullptr;
        for (QDialog* d : std::initializer_list<QDialog*>{F_Kcpd_Add, F_Kcpd_Pd, F_Kcpd_Cx, F_Kcpd})
            delete d;
        F_Kcpd_Add = nullptr;
        F_Kcpd_Pd = nullptr;
        F_Kcpd_Cx = nullptr;
        F_Kcpd = nullptr;
        StockBillTest::TearDown();
    }
};

std::unique_ptr<PanelRig> MakeRig(const std::string& name) {
    if (name == "split") return std::make_unique<CfkbRig>(CfkbKind::Split);
    if (name == "bundle") return std::make_unique<CfkbRig>(CfkbKind::Bundle);
    if (name == "counterQuantity") return std::make_unique<CounterRig>(false);
    if (name == "counterPrice") return std::make_unique<CounterRig>(true);
    if (name == "sheetList") return std::make_unique<KcpdListRig>();
    if (name == "entryWindow") return std::make_unique<KcpdEntryRig>();
    if (name == "wizard") return std::make_unique<KcpdWizardRig>();
    return nullptr;
}

struct PanelCase {
    const char* rig;
    Disturb disturb;
};

class LinePanelTable : public LinePanelTest, public testing::WithParamInterface<PanelCase> {};

// Opens the panel on B, disturbs, types the new value and confirms: B changed or the panel
// gone, every other line as it was, no line added.
TEST_P(LinePanelTable, ActsOnTheLineItWasOpenedFor) {
    const Disturb disturb = GetParam().disturb;
    std::unique_ptr<PanelRig> rig = MakeRig(GetParam().rig);
    ASSERT_TRUE(rig);
    const QList<qint64> ids = idsOf(rig->grid());
    ASSERT_EQ(ids.size(), 3);
    const qint64 b = ids[1];
    QMap<qint64, QString> before;
    for (qint64 id : ids) before[id] = rig->row(id);
    const double oldB = rig->edited(b);

    rig->openOn(b);
    ASSERT_TRUE(rig->panelShown());
    switch (disturb) {
        case Disturb::MoveRow:
            if (auto* counter = dynamic_cast<CounterRig*>(rig.get())) counter->moveFromBox();
            press(rig->grid()->view(), Qt::Key_Down);
            ASSERT_EQ(rig->grid()->value(rig->grid()->currentRow(), "id").toLongLong(), ids[2]);
            break;
        case Disturb::MoveList:
            rig->moveList();
            break;
        case Disturb::DeleteLine:
            rig->deleteCurrent();
            EXPECT_TRUE(rig->row(b).isEmpty()) << "B is deleted";
            // A line deleted under its panel closes the panel.
            EXPECT_FALSE(rig->panelShown());
            break;
        case Disturb::DeleteKeyInBox:
            rig->box()->selectAll();
            press(rig->box(), Qt::Key_Delete);
            // The key edits the box: no line is deleted and the panel stays on B.
            EXPECT_EQ(rig->box()->text(), QString());
            EXPECT_FALSE(rig->row(b).isEmpty()) << "Delete in the panel's box deleted the line";
            EXPECT_TRUE(rig->panelShown());
            break;
    }
    const bool shown = rig->panelShown();
    rig->box()->setText(rig->newValue());
    {
        // Neither the confirm of a closed panel nor that of an open one asks anything.
        ScriptedPrompts prompts;
        rig->confirm();
        EXPECT_EQ(prompts.texts(), QStringList());
    }
    EXPECT_FALSE(rig->panelShown());
    for (qint64 id : ids) {
        if (id == b) continue;
        EXPECT_EQ(rig->row(id), before[id]) << "line " << id << " is not B";
    }
    if (!rig->row(b).isEmpty()) {
        if (shown) {
            EXPECT_EQ(rig->edited(b), rig->newValue().toDouble()) << "the panel's line B";
        } else {
            EXPECT_EQ(rig->edited(b), oldB);
        }
    }
    EXPECT_EQ(rig->lineCount(), disturb == Disturb::DeleteLine ? 2 : 3);
    rig->finish();
    EXPECT_BOOKS_BALANCED();
}

INSTANTIATE_TEST_SUITE_P(
    Panels, LinePanelTable,
    testing::Values(
        PanelCase{"split", Disturb::MoveRow}, PanelCase{"split", Disturb::DeleteLine},
        PanelCase{"bundle", Disturb::MoveRow}, PanelCase{"bundle", Disturb::DeleteLine},
        PanelCase{"counterQuantity", Disturb::MoveRow},
        PanelCase{"counterQuantity", Disturb::DeleteLine},
        PanelCase{"counterQuantity", Disturb::DeleteKeyInBox},
        PanelCase{"counterPrice", Disturb::MoveRow}, PanelCase{"counterPrice", Disturb::DeleteLine},
        PanelCase{"counterPrice", Disturb::DeleteKeyInBox},
        PanelCase{"sheetList", Disturb::MoveRow}, PanelCase{"sheetList", Disturb::MoveList},
        PanelCase{"sheetList", Disturb::DeleteLine}, PanelCase{"entryWindow", Disturb::MoveRow},
        PanelCase{"entryWindow", Disturb::DeleteLine}, PanelCase{"wizard", Disturb::MoveRow}),
    [](const testing::TestParamInfo<PanelCase>& info) {
        return std::string(info.param.rig) + "_" + DisturbName(info.param.disturb);
    });

// The split panel's mode belongs to its one opening: a panel of 修改商品 closed by 取消
// leaves no "modi" behind for a line then typed and taken, and 新增商品 whose goods list is
// closed without a pick leaves no panel that adds a copy of the line shown before.
TEST_F(LinePanelTest, TheSplitPanelsModeBelongsToItsOpening) {
    CfkbRig rig(CfkbKind::Split);
    const QList<qint64> ids = idsOf(rig.grid());
    ASSERT_EQ(ids.size(), 3);
    QMap<qint64, QString> before;
    for (qint64 id : ids) before[id] = rig.row(id);
    CfkbTab* tab = F_Cfkb->splitTab();

    rig.openOn(ids[1]);
    click(tab, "btnLineCancelCf");
    EXPECT_FALSE(rig.panelShown());
    // A component typed into the code box and taken from the list is a new line.
    auto* code = child<QLineEdit>(tab, "tspcf1");
    code->clear();
    for (const QChar c : kGoodsB) press(code, Qt::Key_0 + c.digitValue(), Qt::NoModifier, c);
    ASSERT_TRUE(F_Cfkb->goodsShown());
    ASSERT_TRUE(F_Cfkb->takeGoods());
    ASSERT_TRUE(rig.panelShown());
    rig.box()->setText("9");
    rig.confirm();
    QList<qint64> now = idsOf(rig.grid());
    EXPECT_EQ(now.size(), 4);
    for (qint64 id : ids) EXPECT_EQ(rig.row(id), before[id]);
    EXPECT_EQ(rig.edited(now.last()), 9);

    // 修改商品 on B, then 新增商品 and its list closed by Esc: the panel of B is gone and
    // its confirm adds nothing.
    rig.openOn(ids[1]);
    click(tab, "btnAddCf");
    ASSERT_TRUE(F_Cfkb->goodsShown());
    press(F_Cfkb, Qt::Key_Escape);
    EXPECT_FALSE(F_Cfkb->goodsShown());
    // Esc closed the list only, not the window.
    EXPECT_TRUE(F_Cfkb->isVisible());
    EXPECT_FALSE(rig.panelShown());
    rig.confirm();
    EXPECT_EQ(idsOf(rig.grid()), now);
    for (qint64 id : ids) EXPECT_EQ(rig.row(id), before[id]);
    rig.finish();
}

// 录入盘点商品 on a new sheet: the panel opened for goods A with the main warehouse's book
// quantity does not write A's row under another warehouse chosen while it is open.
TEST_F(LinePanelTest, TheEntryWindowsPanelKeepsItsWarehouse) {
    auto* w = new TF_Kcpd_Add;
    F_Kcpd_Add = w;
    openMode = QStringLiteral("add");
    w->sheet = {};
    w->show();
    auto* warehouse = child<QComboBox>(w, "comCk");
    ASSERT_EQ(warehouse->currentData().toString(), kWarehouse);
    ASSERT_TRUE(child<DataGrid>(w, "gridGoods")->locate(QStringLiteral("g_sn"), kGoodsA));
    click(w, "btnChoose");
    ASSERT_FALSE(child<QFrame>(w, "panelInput")->isHidden());
    EXPECT_EQ(child<QLineEdit>(w, "tpdsl")->text(), "100");
    warehouse->setCurrentIndex(warehouse->findData(kSecondWarehouse));
    child<QLineEdit>(w, "tpdsl")->setText("90");
    click(w, "btnPanelOk");
    EXPECT_EQ(GetFirstValue("select count(*) from jxc_kcpd where ck_sn=?", {kSecondWarehouse}),
              "0");
    // Either nothing was written or A's row went under the warehouse the panel was opened in.
    const QStringList a = rowOf("select ck_sn,kc_sl from jxc_kcpd where gl_djh=? and g_sn=?",
                                {w->sheetNo(), kGoodsA});
    if (!a.isEmpty()) {
        EXPECT_EQ(a, (QStringList{kWarehouse, "100"}));
    }
    EXPECT_BOOKS_BALANCED();
}

// The sheet list: its rows and number follow the current sheet however it moved, and
// 删除盘点单 deletes the sheet shown.
TEST_F(LinePanelTest, TheSheetListShowsAndDeletesItsCurrentSheet) {
    auto* w = new TF_Kcpd;
    F_Kcpd = w;
    w->show();
    auto* sheets = child<DataGrid>(w, "gridKcpd");
    auto* rows = child<DataGrid>(w, "gridKcpd1");
    auto* number = child<QLabel>(w, "lblDjh");
    ASSERT_EQ(sheets->rowCount(), 2);
    EXPECT_EQ(number->text(), kSheet1);
    EXPECT_EQ(rows->rowCount(), 3);

    press(sheets->view(), Qt::Key_Down);
    EXPECT_EQ(CurrentText(sheets, "gl_djh"), kSheet2);
    EXPECT_EQ(number->text(), kSheet2);
    EXPECT_EQ(rows->rowCount(), 1);
    EXPECT_EQ(CurrentText(rows, "pd_sl"), "5");

    press(sheets->view(), Qt::Key_Up);
    EXPECT_EQ(number->text(), kSheet1);
    EXPECT_EQ(rows->rowCount(), 3);
    press(sheets->view(), Qt::Key_Down);
    {
        ScriptedPrompts prompts;
        prompts.answer(PromptAnswer::Yes);
        click(w, "btnDel");
        EXPECT_EQ(prompts.texts(), QStringList{"是否要删除该盘点单据？"});
    }
    EXPECT_EQ(GetFirstValue("select count(*) from jxc_kcpd where gl_djh=?", {kSheet2}), "0");
    EXPECT_EQ(GetFirstValue("select count(*) from jxc_kcpd where gl_djh=?", {kSheet1}), "3");
    EXPECT_EQ(number->text(), kSheet1);
    EXPECT_EQ(rows->rowCount(), 3);
    EXPECT_BOOKS_BALANCED();
}

}  // namespace
