// The history tabs of the customer account window: the account per customer, the money
// received from the customers and their event log (the consumption analysis in
// wlzwkh_tab6.cpp).
#include <QCheckBox>
#include <QDate>
#include <QDateEdit>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTabWidget>
#include <QVBoxLayout>
#include <functional>

#include "account_tabs_support.h"
#include "datagrid.h"
#include "datamodule.h"
#include "datepresets_menu.h"
#include "globals.h"
#include "keyedcombo.h"
#include "lookups.h"
#include "modal.h"
#include "name_match_logic.h"
#include "report.h"
#include "wlzwkh.h"
#include "wlzwkh_tabs_logic.h"

namespace jxc {

using namespace account_tabs;

namespace {

// The customer in a print's title: the one queried for, or every customer without one.
QString customerTitle(const QString& name) {
    return name.isEmpty() ? AllPartnersText(false) : name;
}

}  // namespace

// The dates with their preset menu, the customer box with the picker and the query button
// of tab n (its dates tdate<n>1 and tdate<n>2).
account_tabs::PeriodHead TF_WlzwKh::khHead(int tab, const std::function<void()>& run) {
    // The object names follow from the tab number: tab 5 gives tdate51, tdate52, tKhName5, btnKh5
    // and btnSearch5. The run callback is the tab's own search.
    const PeriodHead h = MakePeriodHead(
        this,
        {tab, QStringLiteral("tdate%1").arg(tab * 10 + 1),
         QStringLiteral("tdate%1").arg(tab * 10 + 2), QStringLiteral("tKhName%1").arg(tab),
         QStringLiteral("btnKh%1").arg(tab), QStringLiteral("btnSearch%1").arg(tab),
         QStringLiteral("查询时间："), QStringLiteral("客户名称：")},
        run);
    // The button and typing both open the picker, told apart by the flag. textEdited fires for the
    // user's typing only, so clearing or filling the box from code does not pop the picker up.
    connect(h.list, &QPushButton::clicked, this, [this] { showKhPicker(false); });
    connect(h.box, &QLineEdit::textEdited, this, [this] { showKhPicker(true); });
    return h;
}

// Builds the pages behind the first tab: 4, 5 and 7 here, 6 and then 2 and 3 in their own methods.
// Each page gets its button bar, its period head, a grid bound to a named query, and its menu and
// connections. The search methods later reopen those queries under the same names, so a name here
// and in its btnSearch method must stay equal.
void TF_WlzwKh::buildTabs() {
    const auto head = [this](int tab, const std::function<void()>& run) {
        return khHead(tab, run);
    };
    const auto page = [this](int tab, const QString& caption) {
        auto* w = named(new QWidget, QStringLiteral("cxTab%1").arg(tab));
        cxPage->addTab(w, caption);
        return std::pair{w, new QVBoxLayout(w)};
    };

    // Tab 4: the account per customer.
    {
        auto [w, lay] = page(4, QStringLiteral("客户账务信息"));
        cxTab4 = w;
        // The connections further down address the buttons by position, b[0] to b[5], so a button
        // added or moved here shifts them.
        const QList<QPushButton*> b = buttonBar(lay, 4,
                                                {{"btn_Exit", "退出"},
                                                 {"btn_Prin", "打印"},
                                                 {"btn_Export", "导出"},
                                                 {"btn_Xsmx", "销售明细"},
                                                 {"btn_Thmx", "退货明细"},
                                                 {"btn_Hkmx", "回款明细"}});
        const PeriodHead h = head(4, [this] { btnSearch4Click(); });
        tdate41 = h.d1;
        tdate42 = h.d2;
        tKhName4 = h.box;
        chkQk = named(new QCheckBox(QStringLiteral("只显示欠款客户账户")), QStringLiteral("chkQk"));
        h.lay->addWidget(chkQk);
        lay->addLayout(h.lay);
        grid4 = queryGrid(QStringLiteral("cxGrid41"), QStringLiteral("Q_Khzw"));
        // The keys are the column aliases of CustomerAccountTab4Sql. There hjje and ysje are both
        // xsje+thje, and qkje is that less ssje: with xsje 1000, thje -200 and ssje 500, the sum
        // is 800 and 300 stays open. Returns are added, not subtracted.
        addColumns(grid4, {{"kh_name", "客户名称", 140, 0, false},
                           {"xsje", "商品消费额", 100, 1, true},
                           {"thje", "商品退货额", 100, 1, true},
                           {"hjje", "合计金额", 100, 1, true},
                           {"ysje", "我方应收金额", 100, 1, true},
                           {"ssje", "我方实收金额", 100, 1, true},
                           {"qkje", "未收金额", 100, 1, true}});
        grid4->setBands(
            {{QStringLiteral("客户"), {QStringLiteral("kh_name")}},
             {QStringLiteral("客户消费商品情况"),
              {QStringLiteral("xsje"), QStringLiteral("thje"), QStringLiteral("hjje")}},
             {QStringLiteral("客户账务情况"),
              {QStringLiteral("ysje"), QStringLiteral("ssje"), QStringLiteral("qkje")}}});
        grid4->setFooter(0, FooterItem::Count(QStringLiteral("客户数目：")));
        // The open amounts in red.
        grid4->setRedPredicate([](const QModelIndex& i) {
            // Only the column is tested, not the amount, so a qkje of zero or below matches as
            // well. The column is found by field name, which keeps this right when columns of the
            // select move; an index of another model type matches nothing.
            const auto* m = qobject_cast<const QSqlQueryModel*>(i.model());
            return m && i.column() == m->record().indexOf(QStringLiteral("qkje"));
        });
        lay->addWidget(grid4, 1);
        // Shared by the grids of tabs 2, 3 and 4: the jumps and the export of the active tab.
        auto* menu = named(new QMenu(this), QStringLiteral("barPopupMenu2"));
        barPopupMenu2 = menu;
        menu->addAction(QStringLiteral("销售明细(&X)"), this, &TF_WlzwKh::btn_XsmxClick);
        menu->addAction(QStringLiteral("退货明细(&Y)"), this, &TF_WlzwKh::btn_ThmxClick);
        menu->addAction(QStringLiteral("回款明细(&Z)"), this, &TF_WlzwKh::btn_HkmxClick);
        menu->addAction(QStringLiteral("导出为Excel(&E)"), this, [this] {
            // The grid is chosen when the entry is clicked, from the page shown and its radio
            // buttons. Tab 2 with neither rHz2 nor rLs2 checked yields no grid and exports
            // nothing, tab 3 without rHz3 takes grid33, and a page other than 2 or 3 takes grid4.
            QWidget* tab = cxPage->currentWidget();
            DataGrid* g = tab == cxTab2   ? (rHz2->isChecked()   ? grid21
                                             : rLs2->isChecked() ? grid23
                                                                 : nullptr)
                          : tab == cxTab3 ? (rHz3->isChecked() ? grid31 : grid33)
                                          : grid4;
            if (g && g->rowCount() > 0) g->exportToXls();
        });
        grid4->setContextMenu(menu);
        connect(b[0], &QPushButton::clicked, this, &QDialog::reject);
        // Every customer of the query is printed, owing or not, whatever the check box shows.
        connect(b[1], &QPushButton::clicked, this, [this] {
            // The period comes from the last query, not from the date boxes, so dates changed
            // since without a new search do not end up above rows they do not describe.
            printGrid(grid4, QStringLiteral("客户财务表"),
                      QStringLiteral("查询日期：") + queried_[4].period(), this,
                      PrintedRows::Query);
        });
        connect(b[2], &QPushButton::clicked, this, [this] {
            if (grid4->rowCount() > 0) grid4->exportToXls();
        });
        connect(b[3], &QPushButton::clicked, this, &TF_WlzwKh::btn_XsmxClick);
        connect(b[4], &QPushButton::clicked, this, &TF_WlzwKh::btn_ThmxClick);
        connect(b[5], &QPushButton::clicked, this, &TF_WlzwKh::btn_HkmxClick);
        // Filters the rows already loaded, without a new query: a customer with qkje 0 or an
        // overpaid one below 0 is hidden. clicked is not emitted by setChecked, so the reset in
        // cxPageChange does not run this.
        connect(chkQk, &QCheckBox::clicked, this, [this] {
            grid4->clearFilter();
            if (chkQk->isChecked()) grid4->setFilterText(QStringLiteral("qkje > 0"));
        });
    }

    // Tabs 5 and 7: a list of one period and customer text with "查看单据".
    const auto listTab = [&](int tab, const QString& caption, const std::function<void()>& run,
                             QWidget** w, QDateEdit** a, QDateEdit** z, QLineEdit** box) {
        auto [p, lay] = page(tab, caption);
        *w = p;
        // Only the exit button is wired here; b[1] to b[3] go back to the caller, which connects
        // them once its grid exists.
        const QList<QPushButton*> b = buttonBar(lay, tab,
                                                {{"btn_Exit", "退出"},
                                                 {"btn_Prin", "打印"},
                                                 {"btn_Export", "导出"},
                                                 {"btn_ChaKan", "查看单据"}});
        const PeriodHead h = head(tab, run);
        *a = h.d1;
        *z = h.d2;
        *box = h.box;
        lay->addLayout(h.lay);
        connect(b[0], &QPushButton::clicked, this, &QDialog::reject);
        return std::pair{lay, b};
    };

    // The addresses of the members are passed because the widgets are created inside listTab. The
    // search callback reads those members when it runs, by which time they are set.
    const auto [lay5, b5] = listTab(
        5, QStringLiteral("客户回款明细"), [this] { btnSearch5Click(); }, &cxTab5, &tdate51,
        &tdate52, &tKhName5);
    grid5 = queryGrid(QStringLiteral("cxGrid51"), QStringLiteral("Q_Khhk"));
    // The keys match the aliases of the first select in CustomerCollectionsSql, which name the
    // columns of the whole union.
    addColumns(grid5, {{"djh", "单据编号", 130, 0, false},
                       {"rq", "单据日期", 90, 0, false},
                       {"fktype", "收款方式/类型", 110, 0, false},
                       {"sfje", "收款金额", 100, 1, true},
                       {"kh_name", "客户名称", 130, 0, false},
                       {"u_name", "经办人", 70, 0, false},
                       {"a_name", "操作员", 70, 0, false},
                       {"dnote", "备注", 200, 0, false}});
    grid5->setFooter(0, FooterItem::Caption(QStringLiteral("记录数量：")));
    grid5->setFooter(1, FooterItem::Count());
    lay5->addWidget(grid5, 1);
    {
        auto* menu = named(new QMenu(this), QStringLiteral("barPopupMenu3"));
        // Menu entry, double click and button all end in prinDj, which works on the grid's current
        // row rather than on a row handed to it.
        menu->addAction(QStringLiteral("查看单据(&Z)"), this, [this] { prinDj(grid5); });
        grid5->setContextMenu(menu);
    }
    connect(grid5, &DataGrid::rowActivated, this, [this] { prinDj(grid5); });
    connect(b5[1], &QPushButton::clicked, this, [this] {
        printGrid(grid5, QStringLiteral("客户回款明细表"),
                  QStringLiteral("查询日期：") + queried_[5].period() +
                      QStringLiteral("  客户名称：") + customerTitle(queried_[5].partner),
                  this, PrintedRows::Query);
    });
    connect(b5[2], &QPushButton::clicked, this, [this] {
        if (grid5->rowCount() > 0) grid5->exportToXls();
    });
    connect(b5[3], &QPushButton::clicked, this, [this] { prinDj(grid5); });

    const auto [lay7, b7] = listTab(
        7, QStringLiteral("客户事件跟踪"), [this] { btnSearch7Click(); }, &cxTab7, &tdate71,
        &tdate72, &tKhName7);
    grid7 = queryGrid(QStringLiteral("cxGrid71"), QStringLiteral("Q_Khsj"));
    addColumns(grid7, {{"kh_name", "客户名称", 130, 0, false},
                       {"rq", "事件时间", 90, 0, false},
                       {"djh", "单据号", 130, 0, false},
                       {"fktype", "事件类型", 100, 0, false},
                       {"yfje", "应收金额", 90, 1, false},
                       {"sfje", "实收金额", 90, 1, false},
                       {"yhje", "优惠金额", 90, 1, false},
                       {"wfje", "欠款金额", 90, 1, false},
                       {"u_name", "经办人", 70, 0, false},
                       {"a_name", "操作员", 70, 0, false},
                       {"dnote", "备注", 200, 0, false}});
    grid7->setFooter(0, FooterItem::Count(QStringLiteral("合计：")));
    lay7->addWidget(grid7, 1);
    // Shared by the print button and the menu entry, so both give the same title. An empty partner
    // in the last query prints as all customers.
    const auto print7 = [this] {
        printGrid(
            grid7,
            QStringLiteral("(") + customerTitle(queried_[7].partner) + QStringLiteral(")事件跟踪"),
            QStringLiteral("查询日期：") + queried_[7].period(), this, PrintedRows::Query);
    };
    const auto export7 = [this] {
        if (grid7->rowCount() > 0) grid7->exportToXls();
    };
    {
        auto* menu = named(new QMenu(this), QStringLiteral("barPopupMenu4"));
        menu->addAction(QStringLiteral("打印(&X)"), this, print7);
        menu->addAction(QStringLiteral("查看单据(&Y)"), this, [this] { prinDj(grid7); });
        menu->addAction(QStringLiteral("导出(&Z)"), this, export7);
        grid7->setContextMenu(menu);
    }
    connect(grid7, &DataGrid::rowActivated, this, [this] { prinDj(grid7); });
    connect(b7[1], &QPushButton::clicked, this, print7);
    connect(b7[2], &QPushButton::clicked, this, export7);
    connect(b7[3], &QPushButton::clicked, this, [this] { prinDj(grid7); });

    buildTab6();
    buildTabs23();
    // Connected last, so that no page change during the building can run cxPageChange, which sets
    // widgets of nearly every tab, before they exist.
    connect(cxPage, &QTabWidget::currentChanged, this, &TF_WlzwKh::cxPageChange);
}

// A page without a branch here, tab 6 among them, falls back to the box of tab 1.
QLineEdit* TF_WlzwKh::activeKhBox() const {
    QWidget* tab = cxPage->currentWidget();
    if (tab == cxTab2) return tKhName2;
    if (tab == cxTab3) return tKhName3;
    if (tab == cxTab4) return tKhName4;
    if (tab == cxTab5) return tKhName5;
    if (tab == cxTab7) return tKhName7;
    return tKhName1;
}

// Entering a tab starts it afresh: the range runs from the first of the month to today (on 17 May,
// 1 May to 17 May), the customer is emptied and the search runs last, since it reads these
// widgets. Tab 1 has no branch and keeps its values, which showDocumentsOf relies on.
void TF_WlzwKh::cxPageChange(int index) {
    QWidget* tab = cxPage->widget(index);
    const QDate today = QDate::currentDate();
    const QDate first(today.year(), today.month(), 1);
    RzPanel_Kh->hide();
    if (tab == cxTab2 || tab == cxTab3) {
        const bool two = tab == cxTab2;
        (two ? tdate21 : tdate31)->setDate(first);
        (two ? tdate22 : tdate32)->setDate(today);
        khBox(two ? tKhName2 : tKhName3).clear();
        settleKhBox(two ? tKhName2 : tKhName3);
        (two ? rHz2 : rHz3)->setChecked(true);
        two ? btnSearch2Click() : btnSearch3Click();
    } else if (tab == cxTab4) {
        tdate41->setDate(first);
        tdate42->setDate(today);
        khBox(tKhName4).clear();
        // Unchecked before the search, because btnSearch4Click puts the qkje filter back on
        // whenever the box is checked.
        chkQk->setChecked(false);
        btnSearch4Click();
    } else if (tab == cxTab5) {
        // After a jump the tab keeps the range and customer it was given.
        if (keepHkmx != QLatin1String("1")) {
            tdate51->setDate(first);
            tdate52->setDate(today);
            khBox(tKhName5).clear();
        }
        btnSearch5Click();
        // The mark holds for one entry only; left set, the next ordinary visit to the tab would
        // keep the old range and customer too.
        keepHkmx.clear();
    } else if (tab == cxTab6) {
        typePage.from->setDate(first);
        typePage.to->setDate(today);
        // Refilled on each entry, so types added or renamed in the meantime show up.
        FillKeyedCombo(typePage.list, QStringLiteral("jxc_khtype"), QStringLiteral("kt_name"),
                       QStringLiteral("kt_sn"), QStringLiteral("id"), QStringLiteral("所有类型"));
        typePage.list->setCurrentIndex(0);
        typePage.table->setChecked(true);
        if (cxPage6->currentIndex() != 0) {
            // Keeps the inner page change from reaching its slots; the search for this page is
            // called directly below.
            const QSignalBlocker block(cxPage6);
            cxPage6->setCurrentIndex(0);
        }
        btnSearch61Click();
    } else if (tab == cxTab7) {
        tdate71->setDate(first);
        tdate72->setDate(today);
        khBox(tKhName7).clear();
        btnSearch7Click();
    }
}

// Repeats the search of the page shown without resetting its dates or customer, unlike
// cxPageChange. Pages not named here, tab 6 included, run the search of tab 1.
void TF_WlzwKh::searchActiveTab() {
    QWidget* tab = cxPage->currentWidget();
    if (tab == cxTab2)
        btnSearch2Click();
    else if (tab == cxTab3)
        btnSearch3Click();
    else if (tab == cxTab4)
        btnSearch4Click();
    else if (tab == cxTab5)
        btnSearch5Click();
    else if (tab == cxTab7)
        btnSearch7Click();
    else
        btnSearch1Click();
}

void TF_WlzwKh::btnSearch4Click() {
    RzPanel_Kh->hide();
    grid4->clearFilter();
    Params p;
    // The call also fills p in the order of the statement's placeholders, so it must come before
    // the query is opened. A non-empty khCode selects exactly that customer by kh_sn; otherwise
    // the text is searched in name and short code.
    const QString sql = CustomerAccountTab4Sql(tKhName4->text(), ymd(tdate41->date()),
                                               ymd(tdate42->date()), &p, khCode(tKhName4));
    F_DataModule->OpenNamedQuery(QStringLiteral("Q_Khzw"), sql, p);
    keepQueried(4, tdate41, tdate42, tKhName4);
    // The old filter was dropped before the query, so a checked box has to be applied again to the
    // new rows.
    if (chkQk->isChecked()) grid4->setFilterText(QStringLiteral("qkje > 0"));
}

void TF_WlzwKh::btn_XsmxClick() {
    showDocumentsOf(QStringLiteral("XS"));
}

void TF_WlzwKh::btn_ThmxClick() {
    showDocumentsOf(QStringLiteral("XT"));
}

// Goes by the page shown, so callers must ask before they switch pages. Anything but tabs 2 and 3
// counts as tab 4.
std::tuple<QDateEdit*, QDateEdit*, QLineEdit*> TF_WlzwKh::jumpSource() const {
    QWidget* tab = cxPage->currentWidget();
    if (tab == cxTab2) return {tdate21, tdate22, tKhName2};
    if (tab == cxTab3) return {tdate31, tdate32, tKhName3};
    return {tdate41, tdate42, tKhName4};
}

// Tab 1 on the active tab's range and customer, filtered to the documents of the number
// prefix.
void TF_WlzwKh::showDocumentsOf(const QString& prefix) {
    const auto [from, to, box] = jumpSource();
    tdate1->setDate(from->date());
    tdate2->setDate(to->date());
    copyKhBox(box, tKhName1);
    // The search runs here because switching to tab 1 triggers none in cxPageChange. The number
    // filter is set last, on the rows of this search.
    btnSearch1Click();
    cxPage->setCurrentIndex(0);
    filter(QStringLiteral("djh"), prefix, false);
}

void TF_WlzwKh::btn_HkmxClick() {
    const auto [from, to, box] = jumpSource();
    // Must be set before the page is switched: the switch runs cxPageChange, which then leaves the
    // range and customer alone and does the search itself. Without the mark it would overwrite
    // both with the current month and no customer.
    keepHkmx = QStringLiteral("1");
    tdate51->setDate(from->date());
    tdate52->setDate(to->date());
    copyKhBox(box, tKhName5);
    cxPage->setCurrentWidget(cxTab5);
}

// The list joins receipts with those sales and returns whose received amount is not 0, so its
// document numbers are of several kinds; prinDj tells them apart.
void TF_WlzwKh::btnSearch5Click() {
    RzPanel_Kh->hide();
    grid5->clearFilter();
    Params p;
    const QString sql = CustomerCollectionsSql(tKhName5->text(), ymd(tdate51->date()),
                                               ymd(tdate52->date()), &p, khCode(tKhName5));
    F_DataModule->OpenNamedQuery(QStringLiteral("Q_Khhk"), sql, p);
    keepQueried(5, tdate51, tdate52, tKhName5);
}

// Unlike the collections, sales and returns are listed here even when nothing was paid on them.
// Receipts need a kf_je other than 0 or the opening balance kind.
void TF_WlzwKh::btnSearch7Click() {
    RzPanel_Kh->hide();
    grid7->clearFilter();
    Params p;
    const QString sql = CustomerEventsSql(tKhName7->text(), ymd(tdate71->date()),
                                          ymd(tdate72->date()), &p, khCode(tKhName7));
    F_DataModule->OpenNamedQuery(QStringLiteral("Q_Khsj"), sql, p);
    keepQueried(7, tdate71, tdate72, tKhName7);
}

void TF_WlzwKh::prinDj(const DataGrid* list) {
    const int row = list->currentRow();
    // A current row can remain while a filter hides every row, so the visible rows are checked as
    // well.
    if (row < 0 || list->visibleRows().isEmpty()) return;
    const QString n = list->value(row, QStringLiteral("djh")).toString();
    // Receipts, numbered KF, have no bill and are previewed from the list row itself. Any other
    // number goes to billPrintDoor, and nothing happens while that is not set.
    if (n.startsWith(QLatin1String("KF"))) {
        collectionVoucher(list, row).preview(this);
        return;
    }
    if (billPrintDoor) billPrintDoor(n, this);
}

void TF_WlzwKh::openCollectionsFromBillWindow(const QString& customerText) {
    // Tag and customer text are set before the window is created or shown, and emptied once
    // ShowModal returns, so a later opening by another way does not find them. The window is
    // created only while F_WlzwKh is null.
    callerTag = QStringLiteral("spxs5");
    callerParam = customerText.trimmed();
    if (!F_WlzwKh) F_WlzwKh = new TF_WlzwKh();
    ShowModal(F_WlzwKh);
    callerTag.clear();
    callerParam.clear();
    OpenKhList();
}

}  // namespace jxc
