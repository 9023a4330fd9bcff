/*
 * Walks the user through applying count sheets to the stock: choose sheets, check their counts,
 * look at the differences, correct the stock. The state between the steps lives in the database
 * rather than in the window: ticks in the choice list, then the marker on the chosen rows, which
 * step 2 and the difference table select by. Each page's grid shows a named query that the methods
 * here reopen whenever the data behind it has changed. The marker is released on opening, on going
 * back to step 1 and on closing, so an abandoned run leaves its sheets open. Database errors are
 * caught in each method and shown as a message.
 */
#include "kcpd_pd.h"

#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "bill_window_support.h"
#include "datagrid.h"
#include "dberror.h"
#include "kcpd.h"
#include "kcpd_logic.h"
#include "line_picker_support.h"
#include "prompt.h"
#include "stock_window_support.h"

namespace jxc {

using namespace bill_window;

TF_Kcpd_Pd* F_Kcpd_Pd = nullptr;

namespace {
// The values are the page indexes of pages_, so their order must be the order in which the
// constructor adds the pages.
enum Page { Step1, Step2, Uncounted, Differences };

// Without word wrap the long instructions would set the minimum width of the whole window. The
// label has no parent until the layout it is added to gives it one.
QLabel* stepText(const QString& text) {
    auto* l = new QLabel(text);
    l->setWordWrap(true);
    return l;
}
}  // namespace

// Builds the pages and the connections but opens no query itself: Activate fills the boxes and the
// first list each time the window is shown.
TF_Kcpd_Pd::TF_Kcpd_Pd(QWidget* parent) : BaseWindow(parent) {
    setObjectName(QStringLiteral("F_Kcpd_Pd"));
    setWindowTitle(QStringLiteral("盘盈盘亏"));
    resize(920, 600);
    pages_ = new QStackedWidget;
    pages_->setObjectName(QStringLiteral("pages"));

    // Step 1 "选择盘点单".
    auto* p1 = new QWidget;
    auto* l1 = new QVBoxLayout(p1);
    l1->addWidget(stepText(QStringLiteral(
        "第一步：根据查询条件，查询出相应的盘点单，然后再列表中选择要盘点的单号。可以多选，但至少要"
        "选择一个盘点单。")));
    auto* f1 = new QHBoxLayout;
    f1->addWidget(new QLabel(QStringLiteral("仓库名称：")));
    comCk_ = new QComboBox;
    comCk_->setObjectName(QStringLiteral("comCk"));
    f1->addWidget(comCk_);
    f1->addWidget(new QLabel(QStringLiteral("操作员：")));
    comAdmin_ = new QComboBox;
    comAdmin_->setObjectName(QStringLiteral("comAdmin"));
    f1->addWidget(comAdmin_);
    QPushButton* btnQuery = button(f1, "btnQuery", QStringLiteral("查询"));
    f1->addStretch();
    l1->addLayout(f1);
    // The second name ties the grid to its query and must equal the one queryStep1 and toggleTick
    // pass to OpenStockQuery. The query also delivers pd_status, which has no column here but is
    // what toggleTick reads.
    step1_ = StockGrid("gridStep1", "Q_PdStep1",
                       {{"tick", "选择", 45, StockColumn::Text},
                        {"gl_djh", "盘点单号", 130, StockColumn::Text},
                        {"pd_rq", "日期", 85, StockColumn::Text},
                        {"ck_name", "仓库名称", 90, StockColumn::Text},
                        {"a_name", "操作员", 70, StockColumn::Text},
                        {"sp_sl", "商品条数", 70, StockColumn::Quantity},
                        {"pd_sl", "商品数量", 80, StockColumn::Quantity}});
    // Under the number: the tick column is too narrow for the caption.
    step1_->setFooter(QStringLiteral("gl_djh"), FooterItem::Count(QStringLiteral("单据合计：")));
    step1_->setFooter(QStringLiteral("sp_sl"), FooterItem::Sum());
    step1_->setFooter(QStringLiteral("pd_sl"), FooterItem::Sum());
    l1->addWidget(step1_);
    auto* b1 = new QHBoxLayout;
    b1->addStretch();
    QPushButton* btnNext1 = button(b1, "btnNext1", QStringLiteral("下一步"));
    QPushButton* btnExit1 = button(b1, "btnExit1", QStringLiteral("退出"));
    l1->addLayout(b1);
    pages_->addWidget(p1);

    // Step 2: the rows of the chosen sheets.
    auto* p2 = new QWidget;
    auto* l2 = new QVBoxLayout(p2);
    l2->addWidget(stepText(QStringLiteral(
        "第二步：根据第一步选择的盘点单，汇总得到列表中的所有盘点商品。用户可以在列表中确认录入的盘"
        "点"
        "数量是否正确，如果不正确\n可以在列表中右击鼠标进行修改。点击“未盘商品”按钮可以查看未盘到"
        "的商品信息")));
    // Left empty here, since the text holds the number of chosen sheets, which next1 knows once
    // they are marked.
    step2Caption_ = new QLabel;
    step2Caption_->setObjectName(QStringLiteral("lblStep2"));
    l2->addWidget(step2Caption_);
    step2_ = StockGrid("gridStep2", "Q_PdStep2",
                       {{"g_sn", "商品编号", 80, StockColumn::Text},
                        {"g_name", "商品名称", 140, StockColumn::Text},
                        {"dw_name", "单位", 45, StockColumn::Text},
                        {"gg_name", "规格型号", 80, StockColumn::Text},
                        {"pd_sl", "盘点数量", 75, StockColumn::Quantity},
                        {"ck_name", "仓库名称", 90, StockColumn::Text}});
    step2_->setFooter(0, FooterItem::Caption(QStringLiteral("记录数：")));
    step2_->setFooter(QStringLiteral("g_name"), FooterItem::Count());
    step2_->setFooter(QStringLiteral("pd_sl"), FooterItem::Sum());
    l2->addWidget(step2_);
    panel_ = new KcpdCountPanel("panelModi", QStringLiteral("盘点单号："));
    l2->addWidget(panel_);
    auto* b2 = new QHBoxLayout;
    QPushButton* btnUncounted = button(b2, "btnUncounted", QStringLiteral("未盘商品"));
    b2->addStretch();
    QPushButton* btnPrev2 = button(b2, "btnPrev2", QStringLiteral("上一步"));
    QPushButton* btnNext2 = button(b2, "btnNext2", QStringLiteral("下一步"));
    QPushButton* btnExit2 = button(b2, "btnExit2", QStringLiteral("退出"));
    l2->addLayout(b2);
    pages_->addWidget(p2);

    // The uncounted stock rows.
    auto* p3 = new QWidget;
    auto* l3 = new QVBoxLayout(p3);
    l3->addWidget(new QLabel(QStringLiteral("未盘商品列表")));
    uncounted_ = StockGrid("gridStep3", "Q_PdStep3",
                           {{"g_sn", "商品编号", 80, StockColumn::Text},
                            {"g_name", "商品名称", 140, StockColumn::Text},
                            {"dw_name", "单位", 45, StockColumn::Text},
                            {"gg_name", "规格型号", 80, StockColumn::Text},
                            {"kc_sl", "库存数量", 75, StockColumn::Quantity},
                            {"ck_name", "所在仓库", 90, StockColumn::Text}});
    uncounted_->setFooter(0, FooterItem::Caption(QStringLiteral("记录数：")));
    uncounted_->setFooter(QStringLiteral("g_name"), FooterItem::Count());
    uncounted_->setFooter(QStringLiteral("kc_sl"), FooterItem::Sum());
    l3->addWidget(uncounted_);
    auto* b3 = new QHBoxLayout;
    b3->addStretch();
    QPushButton* btnPrint3 = button(b3, "btnPrint3", QStringLiteral("打印"));
    QPushButton* btnBack3 = button(b3, "btnBack3", QStringLiteral("返回"));
    l3->addLayout(b3);
    pages_->addWidget(p3);

    // The difference table.
    auto* p4 = new QWidget;
    auto* l4 = new QVBoxLayout(p4);
    l4->addWidget(new QLabel(QStringLiteral("盘点差异表")));
    l4->addWidget(stepText(QStringLiteral(
        "第三步：盘点数量-库存数量="
        "差异数量，在列表中可以看到所有盘点过的商品的差异情况，确定数量没有"
        "错误时可以点击“修正库存”\n按钮进行库存修正，库存修正后将无法恢复。请在修正库存之前备份好"
        "数据库")));
    diff_ = StockGrid("gridStep4", "Q_PdStep4",
                      {{"g_sn", "商品编号", 80, StockColumn::Text},
                       {"g_name", "商品名称", 140, StockColumn::Text},
                       {"dw_name", "单位", 45, StockColumn::Text},
                       {"gg_name", "规格型号", 80, StockColumn::Text},
                       {"pd_sl", "盘点数量", 75, StockColumn::Quantity},
                       {"kc_sl", "库存数量", 75, StockColumn::Quantity},
                       {"cysl", "差异数量", 75, StockColumn::Quantity},
                       {"ck_name", "所在仓库", 90, StockColumn::Text}});
    diff_->setFooter(0, FooterItem::Caption(QStringLiteral("记录数：")));
    diff_->setFooter(QStringLiteral("g_name"), FooterItem::Count());
    for (const char* f : {"pd_sl", "kc_sl", "cysl"})
        diff_->setFooter(QLatin1String(f), FooterItem::Sum());
    l4->addWidget(diff_);
    auto* b4 = new QHBoxLayout;
    QPushButton* btnPrint4 = button(b4, "btnPrint4", QStringLiteral("打印"));
    b4->addStretch();
    QPushButton* btnPrev4 = button(b4, "btnPrev4", QStringLiteral("上一步"));
    btnApply_ = button(b4, "btnApply", QStringLiteral("修正库存"));
    QPushButton* btnExit4 = button(b4, "btnExit4", QStringLiteral("退出"));
    l4->addLayout(b4);
    pages_->addWidget(p4);

    auto* lay = new QVBoxLayout(this);
    lay->addWidget(pages_);

    // The right-button menu of the lists of step 2, the uncounted list and the differences.
    for (DataGrid* g : {step2_, uncounted_, diff_}) {
        // The three lists get the same entries, but modifyCount does nothing unless step 2 is the
        // page shown. The grid is the menu's parent and deletes it.
        auto* menu = new QMenu(g);
        menu->addAction(QStringLiteral("修改数量(&Y)"), this, &TF_Kcpd_Pd::modifyCount);
        menu->addAction(QStringLiteral("未盘数量(&Z)"), this, &TF_Kcpd_Pd::showUncounted);
        g->setContextMenu(menu);
    }

    connect(btnQuery, &QPushButton::clicked, this, &TF_Kcpd_Pd::queryStep1);
    // A single click ticks only in the tick column, so a sheet can be selected elsewhere in its
    // row without changing the choice; activating a row toggles it whatever the column.
    connect(step1_->view(), &QAbstractItemView::clicked, this, [this](const QModelIndex& i) {
        if (i.column() == 0) toggleTick(step1_->currentRow());
    });
    connect(step1_, &DataGrid::rowActivated, this, [this](int row) { toggleTick(row); });
    connect(btnNext1, &QPushButton::clicked, this, [this] { next1(); });
    // reject ends in done, which releases the marker, so leaving by these buttons needs no
    // clean-up of its own.
    for (QPushButton* b : {btnExit1, btnExit2, btnExit4})
        connect(b, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnUncounted, &QPushButton::clicked, this, &TF_Kcpd_Pd::showUncounted);
    connect(btnPrev2, &QPushButton::clicked, this, &TF_Kcpd_Pd::back2);
    connect(btnNext2, &QPushButton::clicked, this, &TF_Kcpd_Pd::next2);
    // The list still shows the old count after a save, so it is read again, but only when
    // saveCount reports success.
    connect(panel_->okButton(), &QPushButton::clicked, this, [this] {
        if (panel_->saveCount()) reloadStep2();
    });
    connect(btnBack3, &QPushButton::clicked, this, [this] { pages_->setCurrentIndex(Step2); });
    connect(btnPrint3, &QPushButton::clicked, this, [this] {
        PreviewGridList(uncounted_, QStringLiteral("未盘商品信息"), QString(), QString(), false,
                        this);
    });
    connect(btnPrint4, &QPushButton::clicked, this, [this] {
        PreviewGridList(diff_, QStringLiteral("库存盘点差异"), QString(), QString(), false, this);
    });
    // Unlike back2 this keeps the marker, because step 2 still needs the chosen rows.
    connect(btnPrev4, &QPushButton::clicked, this, [this] { pages_->setCurrentIndex(Step2); });
    connect(btnApply_, &QPushButton::clicked, this, &TF_Kcpd_Pd::apply);
}

int TF_Kcpd_Pd::page() const {
    return pages_->currentIndex();
}

// Brings the wizard back to step 1 with nothing chosen. The marker goes first because the step-1
// list is made of open rows: sheets still marked from a run that was cut off would be missing from
// it. The boxes are filled before queryStep1, which takes its filter from them.
void TF_Kcpd_Pd::Activate() {
    chosenWarehouses_.clear();
    try {
        ReleaseKcpdMarker();
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
    }
    FillWarehouseBox(comCk_);
    FillOperatorBox(comAdmin_);
    panel_->hide();
    pages_->setCurrentIndex(Step1);
    // A completed correction leaves the button disabled, and this is the one place that enables it
    // again.
    btnApply_->setEnabled(true);
    queryStep1();
}

void TF_Kcpd_Pd::keyPressEvent(QKeyEvent* event) {
    // Esc closes the inner panel shown, not the wizard: the count panel, then the list of
    // uncounted goods (back to step 2).
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // isHidden looks at the panel's own state, not at whether its page is shown. Methods that
        // leave step 2 must therefore hide the panel, as back2, showUncounted and next2 do;
        // otherwise Esc on another page would be spent on a panel nobody sees.
        if (!panel_->isHidden()) {
            panel_->hide();
            return;
        }
        if (pages_->currentIndex() == Uncounted) {
            pages_->setCurrentIndex(Step2);
            return;
        }
    }
    BaseWindow::keyPressEvent(event);
}

// Applied rows have pd_status 1 and are not touched by the release. Marked rows that the
// correction passed over for want of a stock row do become open again. A failed release is
// reported but does not keep the window from closing.
void TF_Kcpd_Pd::done(int result) {
    // Rows chosen here open again however the wizard closes.
    try {
        ReleaseKcpdMarker();
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
    }
    BaseWindow::done(result);
}

void TF_Kcpd_Pd::queryStep1() {
    try {
        // The refill writes every sheet unticked, so a new query drops the ticks made before it,
        // even for sheets that are listed again.
        FillKcpdChoice(WarehouseKey(comCk_), OperatorName(comAdmin_));
        OpenStockQuery("Q_PdStep1", KcpdChoiceSql());
        SelectFirstRow(step1_);
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
    }
}

// The tick is stored in the database and the list reopened, so what is shown is what
// MarkKcpdSheets will find. A row with pd_status 0 is stored as ticked, any other value as
// unticked. Rows outside the list, as when it is empty, are ignored.
void TF_Kcpd_Pd::toggleTick(int row) {
    if (row < 0 || row >= step1_->rowCount()) return;
    // The number is copied before the reload because it is needed afterwards to find the sheet
    // again; reopening the query replaces the rows.
    const QString sheet = ValueText(step1_->value(row, QStringLiteral("gl_djh")));
    const bool ticked = step1_->value(row, QStringLiteral("pd_status")).toInt() != 0;
    try {
        SetKcpdTick(sheet, !ticked);
        OpenStockQuery("Q_PdStep1", KcpdChoiceSql());
        step1_->locate(QStringLiteral("gl_djh"), sheet);
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
    }
}

// Returns false and stays on step 1 when the sheets could not be marked. Once they are marked it
// moves on, even if reading the warehouses or the list then fails with a message.
bool TF_Kcpd_Pd::next1() {
    int sheets = 0;
    try {
        sheets = MarkKcpdSheets();
    } catch (const DbError& e) {
        // Shown as information because the usual cause is that no sheet was ticked.
        Prompt::Info(e.message(), this);
        return false;
    }
    try {
        // The warehouses are read now and kept, since they come from marked rows: after the
        // correction those rows are applied, and the uncounted list could no longer find out which
        // warehouses were meant.
        chosenWarehouses_ = KcpdMarkedWarehouses();
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
    }
    step2Caption_->setText(QStringLiteral("所选盘点商品(共选中了") + QString::number(sheets) +
                           QStringLiteral("个盘点单，下列为已选盘点单的汇总记录)"));
    reloadStep2();
    pages_->setCurrentIndex(Step2);
    return true;
}

void TF_Kcpd_Pd::reloadStep2() {
    try {
        OpenStockQuery("Q_PdStep2", KcpdMarkedRowsSql());
        SelectFirstRow(step2_);
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
    }
    // Runs after the reload so that the panel is checked against the new rows and does not stay
    // open for one no longer listed.
    panel_->closeUnlessListed(step2_);
}

// The release must come before queryStep1, which lists open rows only; in the other order the
// sheets just chosen would be missing. They return unticked, so the choice is made afresh.
void TF_Kcpd_Pd::back2() {
    panel_->hide();
    try {
        ReleaseKcpdMarker();
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
    }
    queryStep1();
    pages_->setCurrentIndex(Step1);
}

// Lists the stock of the chosen warehouses that no marked or applied row counts. It can be reached
// from step 2 and from the lists' menus, while its way back leads to step 2 in each case.
void TF_Kcpd_Pd::showUncounted() {
    panel_->hide();
    try {
        Params p;
        OpenStockQuery("Q_PdStep3", KcpdUncountedSql(chosenWarehouses_, &p), p);
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
    }
    pages_->setCurrentIndex(Uncounted);
}

// The empty id list selects the marked rows. Each is compared with the stock as it is now, not
// with the book quantity saved on the count row: a count of 12 against a current stock of 10 gives
// a difference of 2.
void TF_Kcpd_Pd::next2() {
    panel_->hide();
    Params p;
    try {
        OpenStockQuery("Q_PdStep4", KcpdDifferenceSql({}, &p), p);
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
    }
    pages_->setCurrentIndex(Differences);
}

void TF_Kcpd_Pd::modifyCount() {
    if (pages_->currentIndex() != Step2 || step2_->rowCount() == 0) return;
    // The sheet number and the id are not columns of the grid but fields of its query. The id says
    // which row is changed, as one item may be on several chosen sheets.
    panel_->open(CurrentText(step2_, "g_sn"), CurrentText(step2_, "g_name"),
                 CurrentText(step2_, "gl_djh"), CurrentText(step2_, "pd_sl"),
                 CurrentText(step2_, "id").toLongLong());
}

// Applies the marked rows after a confirmation. If the correction fails nothing has been written,
// so the method returns with the button still enabled and the user can try again.
void TF_Kcpd_Pd::apply() {
    if (!Prompt::Ask(QStringLiteral("建议在修正库存之前先备份数据库，以免数据丢失。\r\n\r\n"
                                    "现在就对库存进行修正吗？"),
                     this))
        return;
    QList<qint64> applied;
    try {
        applied = ApplyKcpdCorrection();
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
        return;
    }
    // The applied rows are no longer marked, so they are listed by their ids. An empty id list
    // would mean the marked rows, hence the separate branch that clears the model. If two sheets
    // count one item as 8 and then 12, the stock ends at 12 and the earlier row shows -4.
    Params p;
    try {
        // The applied rows, now without difference.
        if (applied.isEmpty())
            StockQueryModel("Q_PdStep4")->clear();
        else
            OpenStockQuery("Q_PdStep4", KcpdDifferenceSql(applied, &p), p);
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
    }
    Prompt::Info(QStringLiteral("库存现在完成！"), this);
    // Allows one correction per opening of the wizard.
    btnApply_->setEnabled(false);
}

}  // namespace jxc
