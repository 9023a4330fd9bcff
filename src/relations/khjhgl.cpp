/*
 * Runs the window for goods lent to customers, with three tabs: a list of lend rows, a summary by
 * customer and a summary by goods. Each tab pairs an upper or left grid with a detail grid that
 * follows its current row. search() looks at the tab in front, gathers its inputs into a
 * LendSearch, opens the SQL in the tab's named query and then refreshes the details. The search is
 * also recorded per tab, so that the summaries' details and the printed headings go by what was
 * really searched. Warehouse, handler and returned filters are shared by the tabs and reset when a
 * summary tab is entered. The dialogs for lending, giving back, selling and advanced search are
 * created on first use, reused afterwards, and followed by a new search.
 */
#include "khjhgl.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <utility>

#include "bill_window_logic.h"
#include "bill_window_support.h"
#include "datagrid.h"
#include "globals.h"
#include "khjhgl_cx.h"
#include "khjhgl_hh.h"
#include "khjhgl_jh.h"
#include "khjhgl_xs.h"
#include "line_picker_support.h"
#include "lookups.h"
#include "modal.h"
#include "partner_kind.h"
#include "prompt.h"
#include "report.h"
#include "stock_window_support.h"

namespace jxc {

using namespace bill_window;

TF_Khjhgl* F_Khjhgl = nullptr;

namespace {

// The index is also the grid's index in grids_: 0 and 1 are the lend list and its give-backs, 2
// and 3 the customers and their rows, 4 and 5 the goods and their rows. A grid shows its results
// only while its model and the query opened for it have the same name.
const char* const kQueries[6] = {"Q_Khjh1", "Q_Khjh2", "Q_Khjh3", "Q_Khjh4", "Q_Khjh5", "Q_Khjh6"};

// The columns of a grid of lend rows; withCustomer puts the customer first.
DataGrid* lendRowsGrid(const char* name, int query, bool customerFirst, bool numberFirst) {
    // query does two jobs: it selects the named query behind the grid, and the value 0 marks the
    // main list, which alone gets the gg_name column and the longer quantity caption. gridKhMx
    // passes 3, false, true and so starts with gl_djh, its customer being named in the caption
    // above it.
    DataGrid* g = new DataGrid;
    g->setObjectName(QString::fromLatin1(name));
    if (customerFirst) g->addColumn(QStringLiteral("kh_name"), QStringLiteral("客户名称"), 110);
    if (numberFirst) {
        g->addColumn(QStringLiteral("gl_djh"), QStringLiteral("单据号"), 120);
        g->addColumn(QStringLiteral("jh_rq"), QStringLiteral("借货日期"), 85);
    } else {
        g->addColumn(QStringLiteral("jh_rq"), QStringLiteral("借出日期"), 85);
        g->addColumn(QStringLiteral("gl_djh"), QStringLiteral("单据号"), 120);
    }
    g->addColumn(QStringLiteral("g_sn"), QStringLiteral("商品编号"), 80);
    g->addColumn(QStringLiteral("g_name"), QStringLiteral("商品名称"), 120);
    if (query == 0) g->addColumn(QStringLiteral("gg_name"), QStringLiteral("规格型号"), 80);
    g->addColumn(QStringLiteral("kc_cbj"), QStringLiteral("单价"), 70, ColumnKind::Money(2));
    g->addColumn(QStringLiteral("jh_sl"),
                 query == 0 ? QStringLiteral("借出数量") : QStringLiteral("数量"), 70,
                 ColumnKind::Quantity(0));
    g->addColumn(QStringLiteral("zje"), QStringLiteral("总金额"), 80, ColumnKind::Money(2));
    g->addColumn(QStringLiteral("ck_name"), QStringLiteral("出货仓库"), 80);
    g->addColumn(QStringLiteral("u_name"), QStringLiteral("经办人"), 60);
    g->addColumn(QStringLiteral("a_name"), QStringLiteral("操作员"), 60);
    g->addColumn(QStringLiteral("jh_note"), QStringLiteral("备注"), 120);
    // Column 0 is whichever column was added first, so the record count stands at the left edge in
    // each variant.
    g->setFooter(0, FooterItem::Count(QStringLiteral("记录数：")));
    g->setFooter(QStringLiteral("jh_sl"), FooterItem::Sum());
    g->setFooter(QStringLiteral("zje"), FooterItem::Sum());
    g->setModel(F_DataModule->NamedQuery(QLatin1String(kQueries[query])));
    return g;
}

// Lend rows printed as the "客户借货统计" list lays them out, whichever grid shows them:
// with the customer and the model, without the warehouse.
ReportDataset lendRowsPrint(const DataGrid* g) {
    // The order here is the order on paper. Cells are fetched by field name and not by grid
    // column, so this also asks for fields the grid has no column for, such as kh_name from
    // gridKhMx; a new entry needs a field that the queries of grids 0, 3 and 5 all deliver.
    static const std::pair<const char*, const char*> columns[] = {
        {"kh_name", "客户名称"}, {"gl_djh", "单据号"},   {"jh_rq", "借出时间"},
        {"g_sn", "商品编号"},    {"g_name", "商品名称"}, {"gg_name", "规格型号"},
        {"kc_cbj", "单价"},      {"jh_sl", "借出数量"},  {"zje", "总金额"},
        {"u_name", "经办人"},    {"a_name", "操作员"},   {"jh_note", "备注"}};
    ReportDataset d;
    for (const auto& [field, text] : columns) {
        d.columns << QLatin1String(field);
        d.captions << QString::fromUtf8(text);
    }
    // These names must match entries of the column table above. Only zje is totalled in print,
    // although the grids' footers also add up jh_sl.
    d.moneyColumns = {QStringLiteral("kc_cbj"), QStringLiteral("zje")};
    d.quantityColumns = {QStringLiteral("jh_sl")};
    d.sumColumns = {QStringLiteral("zje")};
    for (int row : g->visibleRows()) {
        QStringList cells;
        for (const QString& field : d.columns) cells << ValueText(g->value(row, field));
        d.rows << cells;
    }
    return d;
}

QLabel* caption(const char* name) {
    auto* l = new QLabel;
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

}  // namespace

// Builds the pages and wires them up but searches nothing; Activate() loads the customers and runs
// the first search. The grids are created before the summary pages because summaryPage() places
// finished grids, and the customer boxes must exist before boxes_ can attach to them.
TF_Khjhgl::TF_Khjhgl(QWidget* parent) : BaseWindow(parent) {
    setObjectName(QStringLiteral("F_Khjhgl"));
    setWindowTitle(QStringLiteral("客户借货管理"));
    resize(1000, 640);
    tabs_ = new QTabWidget;
    tabs_->setObjectName(QStringLiteral("pcJh"));

    // --- "借货列表"
    grids_[0] = lendRowsGrid("gridJh", 0, true, false);
    grids_[1] = new DataGrid;
    grids_[1]->setObjectName(QStringLiteral("gridHh"));
    const std::pair<const char*, const char*> hhColumns[] = {
        {"gl_djh", "单据号"}, {"jh_rq", "还货日期"}, {"g_sn", "商品编号"}, {"g_name", "商品名称"},
        {"dw_name", "单位"},  {"jh_dj", "单价"},     {"sl", "数量"},       {"zje", "总金额"},
        {"u_name", "经办人"}, {"a_name", "操作员"},  {"jh_note", "备注"}};
    // The kind follows from the field: jh_dj and zje are money, sl is a quantity, the rest is
    // text. The name is wrapped in QByteArray because comparing two const char* with == would
    // compare addresses, not characters.
    for (const auto& [field, text] : hhColumns)
        grids_[1]->addColumn(
            QString::fromLatin1(field), QString::fromUtf8(text), 90,
            QByteArray(field) == "jh_dj" || QByteArray(field) == "zje"
                ? ColumnKind::Money(2)
                : (QByteArray(field) == "sl" ? ColumnKind::Quantity(0) : ColumnKind::Text()));
    grids_[1]->setFooter(0, FooterItem::Count(QStringLiteral("记录数：")));
    grids_[1]->setFooter(QStringLiteral("sl"), FooterItem::Sum());
    grids_[1]->setFooter(QStringLiteral("zje"), FooterItem::Sum());
    grids_[1]->setModel(F_DataModule->NamedQuery(QStringLiteral("Q_Khjh2")));

    auto* page1 = new QWidget;
    auto* filter1 = new QHBoxLayout;
    periods_[0] = AddLendPeriod(filter1, this, QStringLiteral("_1"), [this] { search(); });
    tkh1_ = keyEdit("tkh1", 32);
    tkh1_->setPlaceholderText(QStringLiteral("回车键开始查询"));
    QPushButton* btnKh1 = pickerButton("btnKh1");
    filter1->addWidget(new QLabel(QStringLiteral("客户名称：")));
    filter1->addLayout(editWithButton(tkh1_, btnKh1));
    QPushButton* btnCx1 = button(filter1, "btnCx1", QStringLiteral("查询(F2)"));
    auto* buttons1 = new QHBoxLayout;
    QPushButton* btnJh = button(buttons1, "btnJh", QStringLiteral("客户借货"));
    QPushButton* btnView1 = button(buttons1, "btnView1", QStringLiteral("查看单据"));
    QPushButton* btnExit1 = button(buttons1, "btnExit1", QStringLiteral("退出"));
    QPushButton* btnPrint1 = button(buttons1, "btnPrint1", QStringLiteral("打印"));
    QPushButton* btnHh = button(buttons1, "btnHh", QStringLiteral("客户还货"));
    QPushButton* btnXs = button(buttons1, "btnXs", QStringLiteral("借转销售"));
    QPushButton* btnGj1 = button(buttons1, "btnGj1", QStringLiteral("高级查询"));
    buttons1->addStretch();
    captions_[0] = caption("lHh");
    auto* lay1 = new QVBoxLayout(page1);
    lay1->addLayout(filter1);
    lay1->addLayout(buttons1);
    lay1->addWidget(grids_[0], 3);
    auto* hhHead = new QHBoxLayout;
    hhHead->addWidget(new QLabel(QStringLiteral("商品还货明细：")));
    hhHead->addWidget(captions_[0], 1);
    lay1->addLayout(hhHead);
    lay1->addWidget(grids_[1], 2);
    // The menu entries call the same slots as the buttons btnHh and btnXs, so both ways act on the
    // current row of gridJh.
    auto* rowMenu = new QMenu(this);
    connect(action(rowMenu, "popHh", QStringLiteral("还货(&Y)")), &QAction::triggered, this,
            &TF_Khjhgl::giveBack);
    connect(action(rowMenu, "popXs", QStringLiteral("销售(&Z)")), &QAction::triggered, this,
            &TF_Khjhgl::sell);
    grids_[0]->setContextMenu(rowMenu);

    // --- "按客户显示" and "按商品销售"
    const auto summaryPage = [this](int tab, QLineEdit** box, const char* boxName,
                                    const QString& boxCaption, QPushButton** kh, DataGrid* summary,
                                    DataGrid* rows, const char* captionName,
                                    const QString& detailCaption, const QString& listText,
                                    const QString& detailText) {
        auto* page = new QWidget;
        auto* filter = new QHBoxLayout;
        periods_[tab] =
            AddLendPeriod(filter, this, QStringLiteral("_%1").arg(tab + 1), [this] { search(); });
        *box = keyEdit(boxName, 32);
        (*box)->setPlaceholderText(QStringLiteral("回车键开始查询"));
        filter->addWidget(new QLabel(boxCaption));
        // A null kh means a tab without a customer picker; the goods tab uses this, and its box
        // stands alone.
        if (kh) {
            *kh = pickerButton(QStringLiteral("btnKh%1").arg(tab + 1).toLatin1().constData());
            filter->addLayout(editWithButton(*box, *kh));
        } else {
            filter->addWidget(*box);
        }
        // The byte array made by toLatin1() lives until the end of the whole call, so constData()
        // is valid while button() runs. Do not store that pointer in a variable first.
        QPushButton* cx =
            button(filter, QStringLiteral("btnCx%1").arg(tab + 1).toLatin1().constData(),
                   QStringLiteral("查询(F2)"));
        connect(cx, &QPushButton::clicked, this, &TF_Khjhgl::search);
        connect(*box, &QLineEdit::returnPressed, this, &TF_Khjhgl::search);
        auto* buttons = new QHBoxLayout;
        QPushButton* exit =
            button(buttons, QStringLiteral("btnExit%1").arg(tab + 1).toLatin1().constData(),
                   QStringLiteral("退出"));
        auto* menu = new QMenu(this);
        QAction* list = action(menu, "popList", listText);
        QAction* detail = action(menu, "popDetail", detailText);
        menuButton(buttons, QStringLiteral("btnPrint%1").arg(tab + 1).toLatin1().constData(),
                   QStringLiteral("打印"), menu);
        QPushButton* gj =
            button(buttons, QStringLiteral("btnGj%1").arg(tab + 1).toLatin1().constData(),
                   QStringLiteral("高级查询"));
        QPushButton* view =
            button(buttons, QStringLiteral("btnView%1").arg(tab + 1).toLatin1().constData(),
                   QStringLiteral("查看单据"));
        buttons->addStretch();
        connect(exit, &QPushButton::clicked, this, &QDialog::reject);
        connect(gj, &QPushButton::clicked, this, &TF_Khjhgl::advanced);
        connect(view, &QPushButton::clicked, this, &TF_Khjhgl::viewBill);
        // 1 stands for the summary grid and 2 for the detail rows; which tab's grids are meant is
        // read in printList() when the entry is chosen.
        connect(list, &QAction::triggered, this, [this] { printList(1); });
        connect(detail, &QAction::triggered, this, [this] { printList(2); });
        captions_[tab] = caption(captionName);
        auto* right = new QWidget;
        auto* rightLay = new QVBoxLayout(right);
        rightLay->setContentsMargins(0, 0, 0, 0);
        auto* head = new QHBoxLayout;
        head->addWidget(new QLabel(detailCaption));
        head->addWidget(captions_[tab], 1);
        rightLay->addLayout(head);
        rightLay->addWidget(rows, 1);
        auto* split = new QSplitter;
        split->addWidget(summary);
        split->addWidget(right);
        auto* lay = new QVBoxLayout(page);
        lay->addLayout(filter);
        lay->addLayout(buttons);
        lay->addWidget(split, 1);
        return page;
    };
    grids_[2] = new DataGrid;
    grids_[2]->setObjectName(QStringLiteral("gridKh"));
    grids_[2]->addColumn(QStringLiteral("khname"), QStringLiteral("客户名称"), 120);
    grids_[2]->addColumn(QStringLiteral("khlxr"), QStringLiteral("联系人"), 70);
    grids_[2]->addColumn(QStringLiteral("jhsl"), QStringLiteral("借货数量"), 70,
                         ColumnKind::Quantity(0));
    grids_[2]->addColumn(QStringLiteral("jhje"), QStringLiteral("借货金额"), 80,
                         ColumnKind::Money(2));
    grids_[2]->addColumn(QStringLiteral("khlwje"), QStringLiteral("往来金额"), 80,
                         ColumnKind::Money(2));
    grids_[2]->setFooter(0, FooterItem::Count(QStringLiteral("记录数：")));
    for (const char* f : {"jhsl", "jhje", "khlwje"})
        grids_[2]->setFooter(QLatin1String(f), FooterItem::Sum());
    grids_[2]->setModel(F_DataModule->NamedQuery(QStringLiteral("Q_Khjh3")));
    grids_[3] = lendRowsGrid("gridKhMx", 3, false, true);
    grids_[4] = new DataGrid;
    grids_[4]->setObjectName(QStringLiteral("gridSp"));
    grids_[4]->addColumn(QStringLiteral("gsn"), QStringLiteral("商品编号"), 80);
    grids_[4]->addColumn(QStringLiteral("gname"), QStringLiteral("商品名称"), 120);
    grids_[4]->addColumn(QStringLiteral("dwname"), QStringLiteral("单位"), 50);
    grids_[4]->addColumn(QStringLiteral("ggname"), QStringLiteral("规格型号"), 80);
    grids_[4]->addColumn(QStringLiteral("colorname"), QStringLiteral("颜色"), 50);
    grids_[4]->addColumn(QStringLiteral("jhsl"), QStringLiteral("借货数量"), 70,
                         ColumnKind::Quantity(0));
    grids_[4]->setFooter(0, FooterItem::Count(QStringLiteral("记录数：")));
    grids_[4]->setFooter(QStringLiteral("jhsl"), FooterItem::Sum());
    grids_[4]->setModel(F_DataModule->NamedQuery(QStringLiteral("Q_Khjh5")));
    grids_[5] = lendRowsGrid("gridSpMx", 5, true, false);

    // summaryPage() fills this through its address, so the connections further down can use it
    // only after page2 is built.
    QPushButton* btnKh2 = nullptr;
    QWidget* page2 =
        summaryPage(1, &tkh2_, "tkh2", QStringLiteral("客户名称："), &btnKh2, grids_[2], grids_[3],
                    "lKh", QStringLiteral("客户借货明细："), QStringLiteral("客户借货列表(&Y)"),
                    QStringLiteral("客户借货明细(&Z)"));
    QWidget* page3 =
        summaryPage(2, &tsp_, "tsp", QStringLiteral("商品名称或编号："), nullptr, grids_[4],
                    grids_[5], "lSp", QStringLiteral("商品借明细："),
                    QStringLiteral("商品借货列表(&Y)"), QStringLiteral("商品借货明细(&Z)"));
    tabs_->addTab(page1, QStringLiteral("借货列表"));
    tabs_->addTab(page2, QStringLiteral("按客户显示"));
    tabs_->addTab(page3, QStringLiteral("按商品销售"));

    chkAll_ = new QCheckBox(QStringLiteral("查询全部客户"));
    chkAll_->setObjectName(QStringLiteral("chkAll"));
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(tabs_, 1);
    boxes_[0].attach(tkh1_);
    boxes_[1].attach(tkh2_);
    // A customer picked in the panel goes into the box of the tab in front, code and name
    // together, and is searched at once. The goods tab has no customer box, hence the test for
    // tabs 0 and 1.
    customers_.build(this, "pnlKh", [this](const QString& code, const QString& name) {
        if (tabs_->currentIndex() < 2) {
            boxes_[tabs_->currentIndex()].take(code, name);
            search();
        }
    });
    // The check box sits in the panel's own button row, so it belongs to the picker and not to one
    // of the tabs.
    customers_.buttons->insertWidget(0, chkAll_);
    customers_.addModify("btnKhModi");
    // clicked() comes only from the user, so the setChecked(false) calls below do not start a
    // search for all customers.
    connect(chkAll_, &QCheckBox::clicked, this, &TF_Khjhgl::showAllCustomers);

    // textEdited() is not emitted by setText(), so a name that the program writes into the box
    // does not open the panel. Typing or opening the picker also takes back the choice of all
    // customers.
    for (QLineEdit* box : {tkh1_, tkh2_})
        connect(box, &QLineEdit::textEdited, this, [this, box](const QString& t) {
            chkAll_->setChecked(false);
            customers_.showFiltered(t, box);
        });
    // The same panel opens as when typing, but with an empty filter in place of the box's text.
    for (const auto& [b, box] : {std::pair{btnKh1, tkh1_}, std::pair{btnKh2, tkh2_}})
        connect(b, &QPushButton::clicked, this, [this, box] {
            chkAll_->setChecked(false);
            customers_.showFiltered(QString(), box);
        });
    connect(tkh1_, &QLineEdit::returnPressed, this, &TF_Khjhgl::search);
    connect(btnCx1, &QPushButton::clicked, this, &TF_Khjhgl::search);
    connect(btnJh, &QPushButton::clicked, this, &TF_Khjhgl::lend);
    connect(btnView1, &QPushButton::clicked, this, &TF_Khjhgl::viewBill);
    connect(btnExit1, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnPrint1, &QPushButton::clicked, this, [this] { printList(0); });
    connect(btnHh, &QPushButton::clicked, this, &TF_Khjhgl::giveBack);
    connect(btnXs, &QPushButton::clicked, this, &TF_Khjhgl::sell);
    connect(btnGj1, &QPushButton::clicked, this, &TF_Khjhgl::advanced);
    connect(grids_[0]->view(), &QTableView::clicked, this, [this] { showGiveBacks(); });
    connect(grids_[2]->view(), &QTableView::clicked, this, [this] { showCustomerRows(); });
    connect(grids_[4]->view(), &QTableView::clicked, this, [this] { showGoodsRows(); });
    // Connected last because addTab() emits currentChanged() for the first page, and the handler
    // needs the built customers_ panel. Entering tab 1 or 2 starts it afresh, while going back to
    // tab 0 keeps its rows, period and box.
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int tab) {
        customers_.hide();
        if (!resetting_ && tab > 0) resetTab(tab);
    });
}

// Puts the window into its starting state on the first tab. The box and period of the other tabs
// are left alone here, since resetTab() renews them when the user enters them.
void TF_Khjhgl::Activate() {
    resetting_ = true;
    tabs_->setCurrentIndex(0);
    resetting_ = false;
    captions_[0]->clear();
    periods_[0].setThisMonth();
    boxes_[0].clear();
    // A failed reload is reported and the rest still runs, so the filters are reset and the list
    // is searched even then.
    try {
        customers_.reload();
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
    }
    goodsTabCustomer_.clear();
    goodsTabCustomerText_.clear();
    ckFilter_.clear();
    userFilter_.clear();
    showReturned_ = false;
    search();
}

// Runs from currentChanged(), when currentIndex() already equals tab, so the search() at the end
// fills the page just entered. The filters cleared here are shared, so the first tab also searches
// without them afterwards.
void TF_Khjhgl::resetTab(int tab) {
    periods_[tab].setThisMonth();
    if (tab == 1)
        boxes_[1].clear();
    else
        tsp_->clear();
    goodsTabCustomer_.clear();
    goodsTabCustomerText_.clear();
    ckFilter_.clear();
    userFilter_.clear();
    showReturned_ = false;
    search();
}

// The query is passed on together with its heading and the action that opens the grid. Later
// searched_[tab].query() serves the detail rows and searched_[tab].heading() the printout.
template <class Run>
void TF_Khjhgl::record(int tab, const LendSearch& s, Run&& run) {
    searched_[tab].record(s, ReportHeading::OfPeriod(s.from, s.to), std::forward<Run>(run));
}

// At most one of customerCode and customerText is set. With a customer taken, the code is used and
// the text stays empty; with a name merely typed, key() is empty and the typed text is used. On
// the goods tab, the two members come from followCustomer() and advanced(), which keep the same
// rule.
LendSearch TF_Khjhgl::searchOf(int tab) const {
    LendSearch s;
    s.from = periods_[tab].fromText();
    s.to = periods_[tab].toText();
    if (tab < 2) {
        // The customer taken into the tab's box while the box shows it; else its text.
        s.customerCode = boxes_[tab].key();
        if (s.customerCode.isEmpty()) s.customerText = boxes_[tab].text();
    } else {
        s.customerCode = goodsTabCustomer_;
        s.customerText = goodsTabCustomerText_;
    }
    s.ckSn = ckFilter_;
    s.userSn = userFilter_;
    s.showReturned = showReturned_;
    return s;
}

// Only the tab in front is searched; the others keep the rows they had.
void TF_Khjhgl::search() {
    switch (tabs_->currentIndex()) {
        case 0:
            searchList();
            break;
        case 1:
            searchCustomers();
            break;
        default:
            searchGoods();
    }
}

void TF_Khjhgl::searchList() {
    Params p;
    // The filters are copied into s before they are cleared below; the other way round, the search
    // would run without them. showReturned_ is not cleared, so it holds for later searches until a
    // reset or another advanced search.
    const LendSearch s = searchOf(0);
    const QString sql = LendListSql(s, &p);
    // The warehouse and handler filters serve this one search.
    ckFilter_.clear();
    userFilter_.clear();
    record(0, s, [&] { return OpenStockGrid(grids_[0], kQueries[0], sql, p); });
    showGiveBacks();
}

// Runs after each list search and on a click in the list. With an empty list, the give-backs and
// the caption must be cleared too, or those of the earlier row would stay on screen.
void TF_Khjhgl::showGiveBacks() {
    if (grids_[0]->rowCount() == 0) {
        F_DataModule->NamedQuery(QLatin1String(kQueries[1]))->clear();
        captions_[0]->clear();
        return;
    }
    captions_[0]->setText(CurrentText(grids_[0], "kh_name") + QStringLiteral("  ") +
                          CurrentText(grids_[0], "g_name"));
    Params p;
    const QString sql = GiveBackRowsSql(CurrentText(grids_[0], "g_sn"), &p);
    OpenStockGrid(grids_[1], kQueries[1], sql, p);
}

void TF_Khjhgl::searchCustomers() {
    Params p;
    const LendSearch s = searchOf(1);
    const QString sql = CustomerSummarySql(s, &p);
    // The search is recorded before the detail rows are read, because showCustomerRows() takes its
    // conditions from searched_[1].
    record(1, s, [&] { return OpenStockGrid(grids_[2], kQueries[2], sql, p); });
    showCustomerRows();
}

void TF_Khjhgl::showCustomerRows() {
    if (grids_[2]->rowCount() == 0) {
        F_DataModule->NamedQuery(QLatin1String(kQueries[3]))->clear();
        captions_[1]->clear();
        return;
    }
    captions_[1]->setText(CurrentText(grids_[2], "khname"));
    Params p;
    // The recorded search is used, not searchOf(1), so the details agree with the summary above
    // them. If the user types another name into tkh2 without searching and then clicks a row, the
    // rows still follow the search that produced the summary.
    const QString sql =
        CustomerLendRowsSql(searched_[1].query(), CurrentText(grids_[2], "khsn"), &p);
    OpenStockGrid(grids_[3], kQueries[3], sql, p);
}

void TF_Khjhgl::searchGoods() {
    Params p;
    const LendSearch s = searchOf(2);
    // The goods text is no part of LendSearch and is passed separately. The detail rows do not
    // need it, as they go by the gsn of the chosen row.
    const QString sql = GoodsSummarySql(s, tsp_->text(), &p);
    record(2, s, [&] { return OpenStockGrid(grids_[4], kQueries[4], sql, p); });
    showGoodsRows();
}

void TF_Khjhgl::showGoodsRows() {
    if (grids_[4]->rowCount() == 0) {
        F_DataModule->NamedQuery(QLatin1String(kQueries[5]))->clear();
        captions_[2]->clear();
        return;
    }
    captions_[2]->setText(CurrentText(grids_[4], "gname"));
    Params p;
    // As with the customers, the conditions come from the recorded search, so edits made since
    // then do not change the details.
    const QString sql = GoodsLendRowsSql(searched_[2].query(), CurrentText(grids_[4], "gsn"), &p);
    OpenStockGrid(grids_[5], kQueries[5], sql, p);
}

QString TF_Khjhgl::customerFilter() const {
    const int tab = tabs_->currentIndex();
    // Gives the code only: a name typed without being picked leaves the key empty, and the goods
    // tab answers from goodsTabCustomer_ because it has no box.
    return tab < 2 ? boxes_[tab].key() : goodsTabCustomer_;
}

void TF_Khjhgl::showAllCustomers() {
    const int tab = tabs_->currentIndex();
    if (tab >= 2) return;
    // The box takes an empty code with kAllCustomersText as its text, so no single customer's code
    // stays behind. The goods tab has left above, having no box to take it.
    boxes_[tab].take(QString(), kAllCustomersText);
    customers_.hide();
    search();
}

// Sets the customer of the tab in front without searching; the callers do that themselves. On the
// goods tab the text is cleared, so that a text from an earlier advanced search does not stand
// beside the new code.
void TF_Khjhgl::followCustomer(const QString& code, const QString& name) {
    const int tab = tabs_->currentIndex();
    if (tab < 2) {
        boxes_[tab].take(code, name);
    } else {
        goodsTabCustomer_ = code;
        goodsTabCustomerText_.clear();
    }
}

void TF_Khjhgl::lend() {
    // The list follows the customer of the last bill saved in the lending bill, shown in its
    // box, and keeps its filter when nothing was saved.
    if (!F_Khjhgl_Jh) F_Khjhgl_Jh = new TF_Khjhgl_Jh;
    ShowModal(F_Khjhgl_Jh);
    const QString saved = F_Khjhgl_Jh->savedCustomer();
    if (!saved.isEmpty()) {
        // PartnerName() is evaluated before followCustomer() is entered, so a DbError leaves the
        // old filter untouched, and the search below still runs.
        try {
            followCustomer(saved, PartnerName(PartnerKind::Customer(), saved));
        } catch (const DbError& e) {
            Prompt::Error(e.message(), this);
        }
    }
    search();
}

// Works on the current row of the lend list, which must not be empty. The filter moves to that
// row's customer before the dialog opens, so the list is searched for this customer afterwards,
// however the dialog ends.
void TF_Khjhgl::giveBack() {
    if (grids_[0]->rowCount() == 0) return;
    followCustomer(CurrentText(grids_[0], "kh_sn"), CurrentText(grids_[0], "kh_name"));
    if (!F_Khjhgl_Hh) F_Khjhgl_Hh = new TF_Khjhgl_Hh;
    // The dialog object is reused, so lendId has to be set anew before each ShowModal(), or it
    // would keep the lend of the previous call.
    F_Khjhgl_Hh->lendId = CurrentText(grids_[0], "id").toLongLong();
    ShowModal(F_Khjhgl_Hh);
    searchList();
}

// Takes the same steps as giveBack(), in the same order, with the sales dialog: follow the
// customer, hand over the row's id, show, search the list again.
void TF_Khjhgl::sell() {
    if (grids_[0]->rowCount() == 0) return;
    followCustomer(CurrentText(grids_[0], "kh_sn"), CurrentText(grids_[0], "kh_name"));
    if (!F_Khjhgl_Xs) F_Khjhgl_Xs = new TF_Khjhgl_Xs;
    F_Khjhgl_Xs->lendId = CurrentText(grids_[0], "id").toLongLong();
    ShowModal(F_Khjhgl_Xs);
    searchList();
}

void TF_Khjhgl::advanced() {
    if (!F_Khjhgl_Cx) F_Khjhgl_Cx = new TF_Khjhgl_Cx;
    ShowModal(F_Khjhgl_Cx);
    if (dialogResult != QLatin1String("1")) return;
    // The answer is used up here, so that a leftover "1" cannot be taken for the confirmation of a
    // later dialog.
    dialogResult.clear();
    // The dialog's customer box goes over whole: a customer taken there (its code with its
    // name), else its text. A cancelled dialog changed nothing above.
    ckFilter_ = F_Khjhgl_Cx->warehouseKey();
    userFilter_ = F_Khjhgl_Cx->handlerKey();
    showReturned_ = F_Khjhgl_Cx->showReturned();
    const int tab = tabs_->currentIndex();
    const QString code = F_Khjhgl_Cx->customerCode();
    if (tab < 2) {
        boxes_[tab].take(code, F_Khjhgl_Cx->customerText());
    } else {
        goodsTabCustomer_ = code;
        // The text is kept only without a code, which preserves the rule that code and text are
        // not both set.
        goodsTabCustomerText_ = code.isEmpty() ? F_Khjhgl_Cx->customerText() : QString();
    }
    // The format has to match the texts that fromText() and toText() of the dialog deliver.
    periods_[tab].from->setDate(
        QDate::fromString(F_Khjhgl_Cx->fromText(), QStringLiteral("yyyy-MM-dd")));
    periods_[tab].to->setDate(
        QDate::fromString(F_Khjhgl_Cx->toText(), QStringLiteral("yyyy-MM-dd")));
    // Comes last because it reads the filters, customer and period set above. On the first tab the
    // warehouse and handler filters are used up by this one search; on the summary tabs they last
    // until the tab is reset.
    search();
}

// On the summary tabs this is the detail grid, since a summary row adds up lends and has no gl_djh
// column to name a single bill.
DataGrid* TF_Khjhgl::lendRowsOfTab() const {
    switch (tabs_->currentIndex()) {
        case 0:
            return grids_[0];
        case 1:
            return grids_[3];
        default:
            return grids_[5];
    }
}

void TF_Khjhgl::viewBill() {
    DataGrid* g = lendRowsOfTab();
    if (g->rowCount() == 0) return;
    const QString billNo = CurrentText(g, "gl_djh");
    try {
        QList<std::pair<QString, QString>> v;
        const QMap<QString, QString> header = LendBillPrintHeader(billNo);
        // QMap iterates in key order, so the pairs reach the report sorted by key.
        for (auto it = header.begin(); it != header.end(); ++it) v.append({it.key(), it.value()});
        ShowLendBillReport(billNo, v, true, this);
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
    }
}

// which counts only on the summary tabs, where 1 prints the summary and any other value the detail
// rows; the first tab passes 0 and prints its list. On tab 2, for example, 1 selects grids_[4] and
// 2 selects grids_[5].
void TF_Khjhgl::printList(int which) {
    const int tab = tabs_->currentIndex();
    DataGrid* g = nullptr;
    QString title;
    if (tab == 0) {
        g = grids_[0];
        title = QStringLiteral("客户借货统计");
    } else if (which == 1) {
        g = grids_[tab == 1 ? 2 : 4];
        title = tab == 1 ? QStringLiteral("借货客户统计") : QStringLiteral("借货商品统计");
    } else {
        g = grids_[tab == 1 ? 3 : 5];
        title = QStringLiteral("客户借货统计");
    }
    // An empty grid opens no preview and gives no message.
    if (g->rowCount() == 0) return;
    Report r(QStringLiteral("list"));
    r.setVariable(QStringLiteral("title"), ReportText(title));
    // Headed with the period of the search that listed the rows.
    searched_[tab].heading().applyTo(&r);
    // The summaries print as their grids show them; lend rows as their list lays them out.
    r.addDataset(QStringLiteral("rows"),
                 tab != 0 && which == 1 ? g->printDataset() : lendRowsPrint(g));
    r.setLandscape(true);
    r.preview(this);
}

void TF_Khjhgl::keyPressEvent(QKeyEvent* event) {
    // The customer panel is asked first, and a key it handles goes no further. F2 then searches
    // the tab in front, and other keys keep the behaviour of BaseWindow.
    if (customers_.handleKey(event->key())) return;
    if (event->key() == Qt::Key_F2) {
        search();
        return;
    }
    BaseWindow::keyPressEvent(event);
}

}  // namespace jxc
