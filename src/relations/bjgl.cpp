/*
 * Manages price quotes on two tabs held in parallel arrays: index 0 is our quotes to customers,
 * index 1 the suppliers' quotes to us. Searches from the button, F2, the period, a partner taken
 * from a list or the advanced dialog all end in searchTab, which builds the statement from the
 * tab's boxes and records the search. The price list works from that recorded search, not from the
 * boxes. Adding, changing or deleting a quote lists the tab anew, and selling or buying from a
 * quote passes goods and price on through shared globals.
 */
#include "bjgl.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QTabWidget>
#include <QVBoxLayout>

#include "bill_logic.h"
#include "bill_window_support.h"
#include "bjgl_add.h"
#include "bjgl_cx.h"
#include "bjgl_sele.h"
#include "datagrid.h"
#include "dberror.h"
#include "globals.h"
#include "line_picker_support.h"
#include "modal.h"
#include "prompt.h"
#include "report.h"
#include "rights.h"
#include "stock_window_support.h"

namespace jxc {

using namespace bill_window;

TF_Bjgl* F_Bjgl = nullptr;

namespace {

// Indexed by tab: 0 the customer quotes, 1 the supplier quotes. quotesGrid binds its grid to the
// query of this name and searchTab opens the same one, so both must use the same index.
const char* const kQueries[2] = {"Q_Khbj2", "Q_Ghsbj2"};

// The row id and the partner code have no column here, yet modifyPrice, deleteQuote and priceList
// read them by field name, so the statement must go on selecting them.
DataGrid* quotesGrid(bool customer) {
    auto* g = new DataGrid;
    g->setObjectName(customer ? QStringLiteral("GridKhbj") : QStringLiteral("GridGhsbj"));
    const ColumnKind money = ColumnKind::Money(2);
    if (customer) {
        g->addColumn(QStringLiteral("kh_name"), QStringLiteral("客户名称"), 110);
        g->addColumn(QStringLiteral("g_sn"), QStringLiteral("商品编号"), 80);
        g->addColumn(QStringLiteral("g_name"), QStringLiteral("商品名称"), 120);
        g->addColumn(QStringLiteral("gg_name"), QStringLiteral("规格型号"), 70);
        g->addColumn(QStringLiteral("dw_name"), QStringLiteral("单位"), 45);
        g->addColumn(QStringLiteral("color_name"), QStringLiteral("颜色"), 45);
        g->addColumn(QStringLiteral("kb_bjrq"), QStringLiteral("报价日期"), 85);
        g->addColumn(QStringLiteral("kb_bj"), QStringLiteral("我方报价"), 75, money);
        g->addColumn(QStringLiteral("g_jj"), QStringLiteral("预设进价"), 75, money);
        g->addColumn(QStringLiteral("g_sj"), QStringLiteral("预设售价"), 75, money);
        g->addColumn(QStringLiteral("u_name"), QStringLiteral("报价人"), 60);
        g->addColumn(QStringLiteral("kb_note"), QStringLiteral("备注"), 120);
    } else {
        g->addColumn(QStringLiteral("ghs_name"), QStringLiteral("供货商名称"), 110);
        g->addColumn(QStringLiteral("g_sn"), QStringLiteral("商品编号"), 80);
        g->addColumn(QStringLiteral("g_name"), QStringLiteral("商品名称"), 120);
        g->addColumn(QStringLiteral("gb_bjrq"), QStringLiteral("报价日期"), 85);
        g->addColumn(QStringLiteral("gb_bj"), QStringLiteral("供货商报价"), 80, money);
        g->addColumn(QStringLiteral("g_jj"), QStringLiteral("预设进价"), 75, money);
        g->addColumn(QStringLiteral("g_sj"), QStringLiteral("预设售价"), 75, money);
        g->addColumn(QStringLiteral("dw_name"), QStringLiteral("单位"), 45);
        g->addColumn(QStringLiteral("gg_name"), QStringLiteral("规格型号"), 70);
        g->addColumn(QStringLiteral("color_name"), QStringLiteral("颜色"), 45);
        g->addColumn(QStringLiteral("gb_note"), QStringLiteral("备注"), 120);
    }
    g->setFooter(0, FooterItem::Count(QStringLiteral("品种合计：")));
    g->setModel(F_DataModule->NamedQuery(QLatin1String(kQueries[customer ? 0 : 1])));
    return g;
}

// Keeps the object names of the two pages apart: btnDel becomes btnDel1 on tab 0 and btnDel2 on
// tab 1.
QString suffixed(const char* name, int tab) {
    return QString::fromLatin1(name) + QString::number(tab + 1);
}

}  // namespace

TF_Bjgl::TF_Bjgl(QWidget* parent) : BaseWindow(parent) {
    setObjectName(QStringLiteral("F_Bjgl"));
    setWindowTitle(QStringLiteral("报价管理"));
    resize(1000, 620);
    tabs_ = new QTabWidget;
    tabs_->setObjectName(QStringLiteral("pcBj"));
    // One pass builds a whole page. Slots that need the page capture tab by value, since they run
    // after the loop variable is gone; the button helper may capture by reference because it is
    // used only within the pass.
    for (int tab = 0; tab < 2; ++tab) {
        const bool customer = tab == 0;
        auto* page = new QWidget;
        auto* buttons = new QHBoxLayout;
        const auto b = [&](const char* name, const QString& text) {
            return button(buttons, suffixed(name, tab).toLatin1().constData(), text);
        };
        QPushButton* del = b("btnDel", QStringLiteral("删除单据"));
        QPushButton* exit = b("btnExit", QStringLiteral("退出"));
        QPushButton* prn = b("btnPrint", QStringLiteral("打印"));
        QPushButton* exp = b("btnExport", QStringLiteral("导出"));
        QPushButton* add = b("btnAdd", QStringLiteral("增加报价"));
        QPushButton* modi = b("btnModi", QStringLiteral("修改"));
        if (customer) {
            QPushButton* gj = button(buttons, "btnGj", QStringLiteral("高级查询"));
            connect(gj, &QPushButton::clicked, this, &TF_Bjgl::advanced);
        }
        buttons->addStretch();
        auto* filter = new QHBoxLayout;
        periods_[tab] = AddLendPeriod(
            filter, this, QStringLiteral("_%1").arg(tab + 1), [this] { search(); },
            QStringLiteral("查询日期："));
        partner_[tab] = keyEdit(customer ? "tkh" : "tghs", 0);
        QPushButton* pick = pickerButton(customer ? "btnKh" : "btnGhs");
        filter->addWidget(new QLabel(customer ? QStringLiteral("按客户名称：")
                                              : QStringLiteral("按供货商名称：")));
        filter->addLayout(editWithButton(partner_[tab], pick));
        goods_[tab] = keyEdit(suffixed("tsp", tab).toLatin1().constData(), 0);
        filter->addWidget(new QLabel(QStringLiteral("按商品信息：")));
        filter->addWidget(goods_[tab]);
        QPushButton* cx = button(filter, suffixed("btnCx", tab).toLatin1().constData(),
                                 QStringLiteral("查询(F2)"));
        grids_[tab] = quotesGrid(customer);
        partners_[tab].attach(partner_[tab]);
        auto* lay = new QVBoxLayout(page);
        lay->addLayout(buttons);
        lay->addLayout(filter);
        lay->addWidget(grids_[tab], 1);
        tabs_->addTab(page, customer ? QStringLiteral("我方报价") : QStringLiteral("供货商报价"));

        auto* menu = new QMenu(this);
        connect(action(menu, suffixed("popAdd", tab).toLatin1().constData(),
                       QStringLiteral("增加报价(&W)")),
                &QAction::triggered, this, &TF_Bjgl::addQuotes);
        connect(action(menu, suffixed("popModi", tab).toLatin1().constData(),
                       QStringLiteral("修改报价(&X)")),
                &QAction::triggered, this, &TF_Bjgl::modifyPrice);
        connect(action(menu, suffixed("popDel", tab).toLatin1().constData(),
                       QStringLiteral("删除报价(&Y)")),
                &QAction::triggered, this, &TF_Bjgl::deleteQuote);
        if (customer)
            connect(action(menu, "popXs", QStringLiteral("销售(&Z)")), &QAction::triggered, this,
                    &TF_Bjgl::sell);
        else
            connect(action(menu, "popJh", QStringLiteral("进货(&Z)")), &QAction::triggered, this,
                    &TF_Bjgl::buy);
        grids_[tab]->setContextMenu(menu);

        connect(del, &QPushButton::clicked, this, &TF_Bjgl::deleteQuote);
        connect(exit, &QPushButton::clicked, this, &QDialog::reject);
        connect(prn, &QPushButton::clicked, this, &TF_Bjgl::print);
        connect(exp, &QPushButton::clicked, this, &TF_Bjgl::exportList);
        connect(add, &QPushButton::clicked, this, &TF_Bjgl::addQuotes);
        connect(modi, &QPushButton::clicked, this, &TF_Bjgl::modifyPrice);
        connect(cx, &QPushButton::clicked, this, &TF_Bjgl::search);

        // A choice searches the page the panel belongs to, by its captured index, once the code
        // and name have been taken over.
        panels_[tab].build(
            this, customer ? "pnlKh" : "pnlGhs",
            [this, tab](const QString& code, const QString& name) {
                partners_[tab].take(code, name);
                searchTab(tab);
            },
            customer ? PartnerKind::Customer() : PartnerKind::Supplier());
        all_[tab] = new QCheckBox(customer ? QStringLiteral("查询全部客户")
                                           : QStringLiteral("查询全部供货商"));
        all_[tab]->setObjectName(customer ? QStringLiteral("chkAllKh")
                                          : QStringLiteral("chkAllGhs"));
        panels_[tab].buttons->insertWidget(0, all_[tab]);
        // Esc closes the window even with the supplier list shown.
        if (!customer) panels_[tab].setEscHides(false);
        // clicked comes from the user alone: the setChecked(false) calls below untick the box
        // without starting a search.
        connect(all_[tab], &QCheckBox::clicked, this, [this](bool on) {
            if (on) showAllPartners();
        });
        // The button filters by the text last typed, not by what the box holds: after a partner
        // was taken from the list, its full name in the box doesn't narrow the next choice.
        connect(pick, &QPushButton::clicked, this, [this, tab] {
            all_[tab]->setChecked(false);
            panels_[tab].showFiltered(lastFilter_[tab], partner_[tab]);
        });
        // textEdited fires for typing only, so a partner put into the box by code doesn't reopen
        // the list.
        connect(partner_[tab], &QLineEdit::textEdited, this, [this, tab](const QString& t) {
            all_[tab]->setChecked(false);
            lastFilter_[tab] = t;
            panels_[tab].showFiltered(t, partner_[tab]);
        });
    }
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(tabs_, 1);
    // Connected after the pages are in, because QTabWidget also signals the first page added.
    // Going to the supplier tab starts it afresh each time; going back to the customer tab keeps
    // its search.
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int tab) {
        panels_[0].hide();
        panels_[1].hide();
        if (!resetting_ && tab == 1) resetSupplierTab();
    });
}

QuoteSide TF_Bjgl::sideOf(int tab) const {
    return tab == 0 ? QuoteSide::Customer : QuoteSide::Supplier;
}

// Resets the customer tab alone; the supplier tab is reset when it is brought to the front. The
// lists are hidden here explicitly, since setCurrentIndex sends no signal when tab 0 is already in
// front. A failed reload is reported and the search still runs.
void TF_Bjgl::Activate() {
    resetting_ = true;
    tabs_->setCurrentIndex(0);
    resetting_ = false;
    periods_[0].setThisMonth();
    partners_[0].clear();
    goods_[0]->clear();
    lastFilter_[0].clear();
    filterGoodsText_.clear();
    filterQuoter_.clear();
    for (CustomerPanel& p : panels_) p.hide();
    try {
        panels_[0].reload();
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
    }
    searchTab(0);
}

void TF_Bjgl::resetSupplierTab() {
    periods_[1].setThisMonth();
    partners_[1].clear();
    goods_[1]->clear();
    lastFilter_[1].clear();
    try {
        panels_[1].reload();
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
    }
    // Comes last, as it reads the period and the boxes set above.
    searchTab(1);
}

void TF_Bjgl::search() {
    searchTab(tabs_->currentIndex());
}

void TF_Bjgl::searchTab(int tab) {
    QuoteSearch s;
    s.from = periods_[tab].fromText();
    s.to = periods_[tab].toText();
    s.partnerCode = partners_[tab].key();
    s.partnerText = partner_[tab]->text();
    s.goodsText = goods_[tab]->text();
    // With A1 in filterGoodsText_ and B2 in the box, this search uses A1; the next one finds the
    // filter empty and uses B2.
    if (tab == 0) {
        // The advanced search's goods text and quoter serve this one search.
        if (!filterGoodsText_.isEmpty()) s.goodsText = filterGoodsText_;
        s.quoter = filterQuoter_;
        filterGoodsText_.clear();
        filterQuoter_.clear();
    }
    Params p;
    const QString sql = QuotesSql(sideOf(tab), s, &p);
    // The search and its period are recorded once the quotes are listed.
    searched_[tab].record(s, ReportHeading::OfPeriod(s.from, s.to),
                          [&] { return OpenStockGrid(grids_[tab], kQueries[tab], sql, p); });
}

void TF_Bjgl::showAllPartners() {
    const int tab = tabs_->currentIndex();
    partners_[tab].take(QString(), AllPartnersText(sideOf(tab)));
    panels_[tab].hide();
    searchTab(tab);
}

// The dialogs are created at first use and kept. The list is read again after either one closes,
// whether or not a quote was added.
void TF_Bjgl::addQuotes() {
    const int tab = tabs_->currentIndex();
    if (tab == 0) {
        if (!F_Bjgl_Add) F_Bjgl_Add = new TF_Bjgl_Add;
        ShowModal(F_Bjgl_Add);
    } else {
        if (!F_Bjgl_Add2) F_Bjgl_Add2 = new TF_Bjgl_Add2;
        ShowModal(F_Bjgl_Add2);
    }
    searchTab(tab);
}

void TF_Bjgl::modifyPrice() {
    const int tab = tabs_->currentIndex();
    DataGrid* g = grids_[tab];
    if (g->rowCount() == 0) return;
    // The id is read before the dialog opens, because the search afterwards reloads the rows and
    // locate needs it to find the quote again.
    const qint64 id = CurrentText(g, "id").toLongLong();
    // One dialog serves both sides; openMode tells it which, and rowId is set before it is shown.
    openMode = tab == 0 ? QStringLiteral("bjgl") : QStringLiteral("bjgl2");
    currentGoodsCode = CurrentText(g, "g_sn");
    if (!F_Bjgl_Modi) F_Bjgl_Modi = new TF_Bjgl_Modi;
    F_Bjgl_Modi->rowId = id;
    F_Bjgl_Modi->setPriceCaption(tab == 0 ? QStringLiteral("我方报价：")
                                          : QStringLiteral("供货商报价："));
    ShowModal(F_Bjgl_Modi);
    // The list shows the new price and stays on the same quote.
    searchTab(tab);
    g->locate(QStringLiteral("id"), id);
}

void TF_Bjgl::deleteQuote() {
    const int tab = tabs_->currentIndex();
    DataGrid* g = grids_[tab];
    if (g->rowCount() == 0) return;
    if (!Prompt::Ask(tab == 0 ? QStringLiteral("您确定要删除该客户报价信息吗！")
                              : QStringLiteral("您确定要删除该供货商报价信息吗！"),
                     this))
        return;
    // A failed delete returns with the list as it is; only a successful one is followed by a new
    // search.
    try {
        DeleteQuote(sideOf(tab), CurrentText(g, "id").toLongLong());
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
        return;
    }
    searchTab(tab);
}

// The dialog answers through the global dialogResult, where 1 means confirmed. It is cleared
// beforehand so that an answer left by another dialog doesn't count, and afterwards so that this
// one isn't taken up again later.
void TF_Bjgl::advanced() {
    dialogResult.clear();
    if (!F_Bjgl_Cx) F_Bjgl_Cx = new TF_Bjgl_Cx;
    ShowModal(F_Bjgl_Cx);
    if (dialogResult != QLatin1String("1")) return;
    dialogResult.clear();
    // The dialog's customer box goes over whole: the customer taken there with its name, or
    // its text.
    partners_[0].take(F_Bjgl_Cx->customerCode(), F_Bjgl_Cx->customerText());
    filterQuoter_ = F_Bjgl_Cx->quoterKey();
    // The key -1 becomes an empty quoter, the state searchTab also has without an advanced search.
    // searchTab reads and clears both filters, so they must be set before it is called.
    if (filterQuoter_ == QLatin1String("-1")) filterQuoter_.clear();
    filterGoodsText_ = F_Bjgl_Cx->goodsText();
    searchTab(0);
}

void TF_Bjgl::sell() {
    fromQuote(true);
}

void TF_Bjgl::buy() {
    fromQuote(false);
}

// Runs in two steps through globals: the line dialog gets the goods code and the price in
// currentGoodsCode and callerParam, then the bill window opens under billMode. callerParam is
// cleared between the steps so that the price doesn't reach the window, and billMode after the
// second. An empty list or a missing right ends the method before a global is touched, and a door
// that isn't set is skipped. Without a current row the price of the first row is taken.
void TF_Bjgl::fromQuote(bool sale) {
    // Acts on the list it belongs to, whichever tab is in front.
    DataGrid* g = grids_[sale ? 0 : 1];
    if (g->rowCount() == 0) return;
    // The same rights as the main window's sales and purchase entries.
    const bool allowed =
        sale ? HasRight(QStringLiteral("xsgl"), 1) : HasRight(QStringLiteral("cggl"), 1);
    if (!allowed) {
        Prompt::Info(QStringLiteral("您没有权限进行") +
                         (sale ? QStringLiteral("商品销售！") : QStringLiteral("采购进货！")),
                     this);
        return;
    }
    openMode = QStringLiteral("bjgl");
    currentGoodsCode = CurrentText(g, "g_sn");
    // The line dialog proposes the current quote's price.
    callerParam = DecimalText(g->value(g->currentRow() >= 0 ? g->currentRow() : 0,
                                       sale ? QStringLiteral("kb_bj") : QStringLiteral("gb_bj"))
                                  .toDouble());
    if (lineDialogDoor) lineDialogDoor(sale);
    callerParam.clear();
    billMode = sale ? QStringLiteral("spxs") : QStringLiteral("0");
    if (windowDoor) windowDoor(sale ? QStringLiteral("TF_Spxs") : QStringLiteral("TF_Cgjh"));
    billMode.clear();
}

// Judged by the search recorded for the tab, not by what the boxes hold now, so text typed since
// then doesn't change the answer.
QString TF_Bjgl::priceListRefusal(int tab) const {
    return PriceListPartnerOf(sideOf(tab), searched_[tab].query()).refusal;
}

Report TF_Bjgl::priceList(int tab) const {
    const bool customer = tab == 0;
    const QuoteSearch& s = searched_[tab].query();
    const ReportHeading& h = searched_[tab].heading();
    const PriceListPartner partner = PriceListPartnerOf(sideOf(tab), s);
    // Stops a caller that didn't ask priceListRefusal first. print does ask, and so shows a
    // refusal as information rather than as an error.
    if (!partner.refusal.isEmpty()) throw DbError(partner.refusal);
    Report r(QStringLiteral("bjgl_list"));
    // Report variables are expressions: texts go in quotes.
    const auto text = [&r](const char* name, const QString& value) {
        r.setVariable(QLatin1String(name), ReportText(value));
    };
    text("title", QStringLiteral("(") + partner.name + QStringLiteral(")报价表"));
    text("date1", h.from.trimmed());
    text("date2", h.to.trimmed());
    // The quotes as listed, with the partner and the quoted price only: the list goes to the
    // customer, who must not read our purchase price or our notes.
    const DataGrid* g = grids_[tab];
    const QString codeField = customer ? QStringLiteral("kh_sn") : QStringLiteral("ghs_sn");
    const QString partnerField = customer ? QStringLiteral("kh_name") : QStringLiteral("ghs_name");
    const QString priceField = customer ? QStringLiteral("kb_bj") : QStringLiteral("gb_bj");
    ReportDataset rows;
    // The cells below are appended in just this order: partner, five goods fields, price, seven in
    // all. A column added here needs its cell at the same place.
    rows.columns = QStringList{QStringLiteral("partner"), QStringLiteral("g_sn"),
                               QStringLiteral("g_name"),  QStringLiteral("color_name"),
                               QStringLiteral("gg_name"), QStringLiteral("dw_name"),
                               QStringLiteral("price")};
    rows.moneyColumns = QStringList{QStringLiteral("price")};
    // With partner code K1, the rows of K1 go on the list and those of K2 are skipped; with an
    // empty code no row is skipped.
    for (int row : g->visibleRows()) {
        // A text that also matched other partners listed their quotes too: not on this list.
        if (!partner.code.isEmpty() && ValueText(g->value(row, codeField)) != partner.code)
            continue;
        QStringList cells;
        cells << ValueText(g->value(row, partnerField));
        for (const char* field : {"g_sn", "g_name", "color_name", "gg_name", "dw_name"})
            cells << ValueText(g->value(row, QLatin1String(field)));
        cells << ValueText(g->value(row, priceField));
        rows.rows << cells;
    }
    r.addDataset(QStringLiteral("rows"), rows);
    return r;
}

void TF_Bjgl::print() {
    const int tab = tabs_->currentIndex();
    try {
        if (const QString refusal = priceListRefusal(tab); !refusal.isEmpty()) {
            Prompt::Info(refusal, this);
            return;
        }
        priceList(tab).preview(this);
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
    }
}

void TF_Bjgl::exportList() {
    // Hands over the grid itself, which has the preset purchase price and the notes among its
    // columns, unlike the price list, which leaves them out.
    ExportGrid(grids_[tabs_->currentIndex()]);
}

// Keys held with a modifier go straight to the base class. The customer list is asked first and
// may take the key; the supplier list is given F5 alone, and only while open, so Esc goes on to
// the window.
void TF_Bjgl::keyPressEvent(QKeyEvent* event) {
    if (event->modifiers() == Qt::NoModifier) {
        if (panels_[0].handleKey(event->key())) return;
        if (panels_[1].isOpen() && event->key() == Qt::Key_F5) {
            panels_[1].choose();
            return;
        }
        if (event->key() == Qt::Key_F2) {
            search();
            return;
        }
    }
    BaseWindow::keyPressEvent(event);
}

// QDialog ends both accept and reject in done, so hiding the lists here covers either way of
// closing.
void TF_Bjgl::done(int result) {
    for (CustomerPanel& p : panels_) p.hide();
    BaseWindow::done(result);
}

}  // namespace jxc
