// Tabs 2 to 6 of the supplier account window: supply per goods item, sales of the
// supplier's goods, the account per supplier, our payments and the event log; and the
// goods text dialog of the supply and goods-sales tabs.
#include <QCheckBox>
#include <QDate>
#include <QDateEdit>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTabWidget>
#include <QVBoxLayout>
#include <optional>

#include "account_tabs_support.h"
#include "datagrid.h"
#include "datamodule.h"
#include "datepresets_menu.h"
#include "globals.h"
#include "lookups.h"
#include "name_match_logic.h"
#include "partner_kind.h"
#include "partner_list_panel.h"
#include "prompt.h"
#include "report.h"
#include "wlzwghs.h"
#include "wlzwghs_logic.h"
#include "wlzwghs_tabs_logic.h"

namespace jxc {

using namespace account_tabs;

// Stays null until askGoodsText first needs it; tabs 2 and 3 then share the one dialog.
TF_WlzwGhs_GhsGh* F_WlzwGhs_GhsGh = nullptr;

// --- the goods text dialog --------------------------------------------------------------

TF_WlzwGhs_GhsGh::TF_WlzwGhs_GhsGh(QWidget* parent)
    : GoodsKeywordDialog(
          {QStringLiteral("F_WlzwGhs_GhsGh"), QStringLiteral("供货商供货情况高级查询"),
           QStringLiteral("lDate"), QStringLiteral("lGhs"), QStringLiteral("供货商名称：")},
          parent),
      lDate(dateLabel),
      lGhs(partnerLabel) {}

// --- building the tabs -------------------------------------------------------------------

// --- the supplier lists -------------------------------------------------------------------

// Tab 1's list and the list tabs 2 to 6 share lie over the tabs, each hanging from the box
// it opens from. Tab 1's is built last: its Esc comes first.
void TF_WlzwGhs::buildSupplierLists() {
    // The names in braces become the object names of the panel's parts. The callback gets the row
    // that was confirmed and leaves it to btnGhsOK1Click to find out which tab asked.
    ghsList1_ = new PartnerListPanel(
        PartnerKind::Supplier(),
        {"RzPanel_Ghs1", "cxGridGhs1", "btnGhsOK1", "btnGhsExit1", "btnGhsModi1"}, cxPage,
        [this](int row) { btnGhsOK1Click(row); });
    RzPanel_Ghs1 = ghsList1_->panel;
    ghsGrid1 = ghsList1_->grid;
    ghsList_ = new PartnerListPanel(PartnerKind::Supplier(),
                                    {"RzPanel_Ghs", "cxGridGhs", "btnGhsOK", "btnGhsExit",
                                     "btnGhsModi", "chkGhsAll", "chkGhsCurr"},
                                    cxPage, [this](int row) { btnGhsOKClick(row); });
    RzPanel_Ghs = ghsList_->panel;
    ghsGrid = ghsList_->grid;
    // Only this panel is given names for the two check boxes; the shared list of the other tabs
    // has none.
    chkGhsAll = ghsList_->all;
    chkGhsCurr = ghsList_->current;
    // Either word means every supplier to the query.
    connect(chkGhsAll, &QCheckBox::clicked, this, [this] {
        // The taken supplier must go before the word is set: GhsDjSql ignores the text as soon as
        // it gets a code, so the list would stay on the old supplier.
        ghsBox(tGhsName).clear();
        tGhsName->setText(kAllSuppliersText);
        btnSearch2Click();
    });
    connect(chkGhsCurr, &QCheckBox::clicked, this, [this] {
        ghsBox(tGhsName).clear();
        // GhsDjSql compares with exactly this text. If the wording differed there, it would be
        // searched for as a supplier's name.
        tGhsName->setText(QStringLiteral("当前列表供货商"));
        btnSearch2Click();
    });
}

// Finds the taken supplier that belongs to a line edit, so the other methods can work with the box
// itself and need no tab number.
TakenBox& TF_WlzwGhs::ghsBox(QLineEdit* box) {
    return TakenBoxBeside(ghsBoxes_, box);
}

// An empty result means that the box holds typed text or nothing; the callers then fall back to
// matching the text.
QString TF_WlzwGhs::ghsCode(QLineEdit* box) {
    return ghsBox(box).key();
}

// The call is made on the target, with the source as its argument. Copying the text alone would
// lose the code and turn an exact supplier into a text match.
void TF_WlzwGhs::copyGhsBox(QLineEdit* from, QLineEdit* to) {
    ghsBox(to).takeFrom(ghsBox(from));
}

// Works on rows already loaded and opens no query. It is meant for grid5 and grid6 only: any grid
// other than grid5 is recorded under index 5.
void TF_WlzwGhs::narrowToBox(DataGrid* grid, QLineEdit* box) {
    // The list now shows the rows of the supplier in the box: its print names that one.
    queried_[grid == grid5 ? 4 : 5].partner = box->text().trimmed();
    const QString code = ghsCode(box);
    // Without a code, the typed text may match in the name or the short code, so several suppliers
    // can remain.
    if (code.isEmpty()) {
        filterContains(grid, {QStringLiteral("ghs_name"), QStringLiteral("ghs_jm")},
                       box->text().trimmed());
        return;
    }
    // A quote inside the code is doubled, as the filter language reads a text.
    const QString quoted = QString(code).replace(QLatin1Char('\''), QStringLiteral("''"));
    // If the grid refuses the filter, it is removed and the loaded rows are shown unfiltered.
    if (!grid->setFilterText(QStringLiteral("ghs_sn = '") + quoted + QLatin1Char('\'')))
        grid->clearFilter();
}

// The tabs filter by the supplier taken into their boxes.
void TF_WlzwGhs::btnGhsOKClick(int row) {
    // The supplier is taken before the search, since the search reads the box.
    ghsBox(tGhsName).take(ghsList_->code(row), ghsList_->name(row));
    btnSearch2Click();
}

void TF_WlzwGhs::btnGhsOK1Click(int row) {
    // Code and name are copied out before the list is hidden, so the steps below no longer depend
    // on its row.
    const QString code = ghsList1_->code(row);
    const QString name = ghsList1_->name(row);
    ghsList1_->hide();
    // The active tab decides which box receives the supplier. Tabs 2 to 4 then run their query
    // again, while tabs 5 and 6 only filter what they have loaded. Index 0 has a list of its own
    // and falls to the default.
    switch (cxPage->currentIndex()) {
        case 1:
            ghsBox(tghsname1).take(code, name);
            btnSearch11Click();
            break;
        case 2:
            ghsBox(tGhsName3).take(code, name);
            btnSearch3Click();
            break;
        case 3:
            ghsBox(tGhsName42).take(code, name);
            btnSearch4Click();
            break;
        case 4:
            ghsBox(tGhsName4).take(code, name);
            // Dates changed since the last query have no effect here; they count only when the
            // query button or F2 runs btnCx4Click.
            narrowToBox(grid5, tGhsName4);
            break;
        case 5:
            ghsBox(tGhsName6).take(code, name);
            narrowToBox(grid6, tGhsName6);
            break;
        default:
            break;
    }
}

void TF_WlzwGhs::keyPressEvent(QKeyEvent* event) {
    // F5 and F9 press the buttons of the list shown, tab 1's first; Esc is each list's own.
    if (event->modifiers() == Qt::NoModifier &&
        (ghsList_->handleKey(event->key()) || ghsList1_->handleKey(event->key())))
        return;
    // Reached by keys with a modifier and by keys that neither list has used.
    BaseWindow::keyPressEvent(event);
}

// --- building the tabs -------------------------------------------------------------------

void TF_WlzwGhs::buildTabs() {
    using Head = PeriodHead;
    // The date pair with its preset menu, the supplier box with the supplier list and the
    // query button of a tab.
    const auto head = [this](int tab, const char* d1Name, const char* d2Name, const char* boxName,
                             const char* queryName, const QString& dateCaption,
                             const std::function<void()>& run) {
        // The list button's name is built from the tab number, so the head of tab 4 gets
        // "btnGhs4".
        const Head h =
            MakePeriodHead(this,
                           {tab, QLatin1String(d1Name), QLatin1String(d2Name),
                            QLatin1String(boxName), QStringLiteral("btnGhs%1").arg(tab),
                            QLatin1String(queryName), dateCaption, QStringLiteral("供货商名称：")},
                           run);
        // The shared list hangs from the box, filtered by the text as typed.
        QLineEdit* box = h.box;
        // The button opens the list without applying the box's text, so another supplier can be
        // picked while a name is still in the box.
        connect(h.list, &QPushButton::clicked, this, [this, box] { ghsList1_->showAsItWas(box); });
        // textEdited is emitted for typing but not for setText, so putting a taken supplier's name
        // into the box does not open the list again.
        connect(box, &QLineEdit::textEdited, this,
                [this, box](const QString& text) { ghsList1_->showFiltered(box, text); });
        return h;
    };
    // The grid is captured by value because the action runs long after this function has returned.
    // An empty grid exports nothing.
    const auto exportMenu = [this](DataGrid* g) {
        auto* menu = new QMenu(this);
        menu->addAction(QStringLiteral("导出为Excel(&E)"), this, [g] {
            if (g->rowCount() > 0) g->exportToXls();
        });
        g->setContextMenu(menu);
    };

    // Tabs 2 and 3: a summary and a list view of one period and supplier text, with the
    // goods text dialog; the radio pair shows one view and runs the tab's query.
    struct Views {
        // Carries the controls created inside viewsTab back to the caller, which stores them in
        // the window's members.
        Head h;
        QRadioButton *ls, *hz;
    };
    // Runs only while buildTabs runs, so it may capture by reference. The slots connected inside
    // run later and therefore copy the pointers and functions they need.
    const auto viewsTab = [&](int tab, const char* caption, const char* d1, const char* d2,
                              const char* box, const char* query, std::function<void()> run,
                              std::function<void()> search, DataGrid* sum, DataGrid* list,
                              std::function<void(bool sumView)> print) {
        auto* page = named(new QWidget, QStringLiteral("cxTab%1").arg(tab));
        cxPage->addTab(page, QString::fromUtf8(caption));
        auto* lay = new QVBoxLayout(page);
        // The buttons come back in the order listed, and the connections below address them by
        // index: b[1] is print, b[3] is export. A button inserted in the middle shifts these
        // numbers.
        const QList<QPushButton*> b = buttonBar(lay, tab,
                                                {{"btn_Exit", "退出"},
                                                 {"btn_Prin", "打印"},
                                                 {"btn_Search", "高级查询"},
                                                 {"btn_Export", "导出"}});
        Views v{head(tab, d1, d2, box, query, QStringLiteral("查询时间："), run), nullptr, nullptr};
        v.ls = named(new QRadioButton(QStringLiteral("流水表")), QStringLiteral("rLs%1").arg(tab));
        v.hz = named(new QRadioButton(QStringLiteral("汇总表")), QStringLiteral("rHz%1").arg(tab));
        // Checked before the toggled signal is connected. Otherwise the tab's query would run
        // here, while its date and supplier members are not yet assigned.
        v.hz->setChecked(true);
        v.h.lay->addWidget(v.ls);
        v.h.lay->addWidget(v.hz);
        lay->addLayout(v.h.lay);
        // Matches the checked radio button: the summary is visible first and the list waits for
        // the switch.
        list->hide();
        lay->addWidget(sum, 1);
        lay->addWidget(list, 1);
        for (DataGrid* g : {sum, list}) exportMenu(g);
        QRadioButton* hz = v.hz;
        connect(b[0], &QPushButton::clicked, this, &QDialog::reject);
        // The view is read at the moment of the click, so the print follows the radio button and
        // not the state at building time.
        connect(b[1], &QPushButton::clicked, this, [hz, print] { print(hz->isChecked()); });
        connect(b[2], &QPushButton::clicked, this, search);
        connect(b[3], &QPushButton::clicked, this, [hz, sum, list] {
            DataGrid* g = hz->isChecked() ? sum : list;
            if (g->rowCount() > 0) g->exportToXls();
        });
        // Only this button is connected. The two exclude each other, so choosing the list unchecks
        // hz and arrives here once with false; connecting both would run the query twice for one
        // switch.
        connect(hz, &QRadioButton::toggled, this, [sum, list, run](bool sumView) {
            sum->setVisible(sumView);
            list->setVisible(!sumView);
            run();
        });
        return v;
    };

    // Tab 2: supply per goods item.
    grid2Hz = queryGrid(QStringLiteral("cxGrid2Hz"), QStringLiteral("Q_GHsGh"));
    // The first entry of each row is a field name of the query's result; it must agree with the
    // column names that the statement returns.
    addColumns(grid2Hz, {{"g_sn", "商品编号", 90, 0, false},
                         {"g_name", "商品名称", 120, 0, false},
                         {"dw_name", "单位", 50, 0, false},
                         {"sl", "数量", 70, 2, true},
                         {"zje", "总金额", 90, 1, true},
                         {"g_kc", "库存数量", 70, 2, true},
                         {"gg_name", "规格型号", 80, 0, false},
                         {"color_name", "颜色", 60, 0, false},
                         {"g_sccs", "生产厂商", 100, 0, false},
                         {"g_bz", "备注", 150, 0, false}});
    grid2Hz->setFooter(0, FooterItem::Caption(QStringLiteral("品种合计：")));
    grid2Hz->setFooter(1, FooterItem::Count());
    grid2Ls = queryGrid(QStringLiteral("cxGrid2Ls"), QStringLiteral("Q_GoodsListGhs"));
    addColumns(grid2Ls, {{"gl_djh", "单据号", 120, 0, false},
                         {"gl_kdrq", "开单日期", 90, 0, false},
                         {"g_sn", "商品编号", 90, 0, false},
                         {"g_name", "商品名称", 120, 0, false},
                         {"gl_dj", "单价", 70, 1, false},
                         {"gl_sl", "数量", 70, 2, true},
                         {"gl_zje", "总金额", 90, 1, true},
                         {"dw_name", "单位", 50, 0, false},
                         {"gg_name", "规格型号", 80, 0, false},
                         {"color_name", "颜色", 60, 0, false},
                         {"ck_name", "仓库", 80, 0, false},
                         {"u_name", "经办人", 70, 0, false},
                         {"ghs_name", "供货商名称", 120, 0, false},
                         {"j_note", "备注", 150, 0, false}});
    grid2Ls->setFooter(0, FooterItem::Caption(QStringLiteral("品种合计：")));
    grid2Ls->setFooter(1, FooterItem::Count());
    const Views v2 = viewsTab(
        2, "供货商供货情况", "tdate11", "tdate12", "tghsname1", "btnSearch11",
        [this] { btnSearch11Click(); }, [this] { btn_Search1Click(); }, grid2Hz, grid2Ls,
        [this](bool sumView) {
            // The period comes from what was last queried and not from the date boxes, so a date
            // changed without a new search does not end up over old rows.
            printGrid(sumView ? grid2Hz : grid2Ls,
                      sumView ? QStringLiteral("商品采购汇总表") : QStringLiteral("商品采购流水表"),
                      QStringLiteral("查询日期：") + queried_[1].period(), this);
        });
    // From here on btnSearch11Click can run, since it reads these members directly.
    tdate11 = v2.h.d1;
    tdate12 = v2.h.d2;
    tghsname1 = v2.h.box;
    rLs2 = v2.ls;
    rHz2 = v2.hz;

    // Tab 3: sales of the goods whose main supplier it is.
    grid3Hz = queryGrid(QStringLiteral("cxGrid3Hz"), QStringLiteral("Q_GhsXs"));
    addColumns(grid3Hz, {{"g_sn", "商品编号", 90, 0, false},
                         {"gname", "商品名称", 120, 0, false},
                         {"dwname", "单位", 50, 0, false},
                         {"xssl", "销售数量", 70, 2, true},
                         {"xsje", "销售总金额", 90, 1, true},
                         {"xslr", "利润", 90, 1, true},
                         {"lrl", "毛利率", 60, 3, false},
                         {"gkc", "库存数量", 70, 2, true},
                         {"ggname", "规格型号", 80, 0, false},
                         {"colorname", "颜色", 60, 0, false},
                         {"gsccs", "生产厂商", 100, 0, false},
                         {"gbz", "备注", 150, 0, false}});
    grid3Hz->setFooter(0, FooterItem::Caption(QStringLiteral("品种合计：")));
    grid3Hz->setFooter(1, FooterItem::Count());
    // The list view has its own named query, so opening it leaves the summary's rows alone.
    grid3Ls = queryGrid(QStringLiteral("cxGrid3Ls"), QStringLiteral("Q_Glist7"));
    addColumns(grid3Ls, {{"gl_djh", "单据号", 120, 0, false},
                         {"gl_kdrq", "销售日期", 90, 0, false},
                         {"g_sn", "商品编号", 90, 0, false},
                         {"g_name", "商品名称", 120, 0, false},
                         {"gl_dj", "单价", 70, 1, false},
                         {"gl_sl", "数量", 70, 2, true},
                         {"gl_zje", "总金额", 90, 1, true},
                         {"gl_lr", "利润", 90, 1, true},
                         {"lrl", "利润率(%)", 70, 3, false},
                         {"dw_name", "单位", 50, 0, false},
                         {"gg_name", "规格", 80, 0, false},
                         {"color_name", "颜色", 60, 0, false},
                         {"ck_name", "仓库", 80, 0, false},
                         {"u_name", "经办人", 70, 0, false},
                         {"ghs_name", "客户名称", 120, 0, false}});
    grid3Ls->setFooter(0, FooterItem::Caption(QStringLiteral("记录数：")));
    grid3Ls->setFooter(1, FooterItem::Count());
    const Views v3 = viewsTab(
        3, "供货商商品销售情况", "tdate31", "tdate32", "tGhsName3", "btnSearch3",
        [this] { btnSearch3Click(); }, [this] { btn_Search3Click(); }, grid3Hz, grid3Ls,
        [this](bool sumView) {
            // The heading begins with the supplier of the last query, so supplier X gives
            // "X商品销售情况" for the summary.
            printGrid(sumView ? grid3Hz : grid3Ls,
                      queried_[2].partner + (sumView ? QStringLiteral("商品销售情况")
                                                     : QStringLiteral("商品销售流水表")),
                      QStringLiteral("查询日期：") + queried_[2].period(), this);
        });
    tdate31 = v3.h.d1;
    tdate32 = v3.h.d2;
    tGhsName3 = v3.h.box;
    rLs3 = v3.ls;
    rHz3 = v3.hz;

    // Tab 4: the account per supplier.
    {
        auto* page = named(new QWidget, QStringLiteral("cxTab4"));
        cxPage->addTab(page, QStringLiteral("供货商账务"));
        auto* lay = new QVBoxLayout(page);
        const QList<QPushButton*> b = buttonBar(lay, 4,
                                                {{"btn_Exit", "退出"},
                                                 {"btn_Prin", "打印"},
                                                 {"btn_Export", "导出"},
                                                 {"btn_Xsmx", "采购明细"},
                                                 {"btn_Thmx", "退货明细"},
                                                 {"btn_Hkmx", "付款明细"}});
        const Head h = head(4, "tdate43", "tdate44", "tGhsName42", "btnSearch4",
                            QStringLiteral("查询时间："), [this] { btnSearch4Click(); });
        tdate43 = h.d1;
        tdate44 = h.d2;
        tGhsName42 = h.box;
        cbQk = named(new QCheckBox(QStringLiteral("只显示我方存在欠款的供货商账务")),
                     QStringLiteral("cbQk"));
        h.lay->addWidget(cbQk);
        lay->addLayout(h.lay);
        grid4 = queryGrid(QStringLiteral("cxGrid4"), QStringLiteral("Q_Ghszw"));
        addColumns(grid4, {{"ghs_name", "供货商名称", 140, 0, false},
                           {"xsje", "商品销售额", 100, 1, true},
                           {"xsthje", "商品退货额", 100, 1, true},
                           {"xshjje", "合计金额", 100, 1, true},
                           {"jhje", "商品进货额", 100, 1, true},
                           {"ysje", "我方应付金额", 100, 1, true},
                           {"sfje", "我方实付金额", 100, 1, true},
                           {"qkje", "未付金额", 100, 1, true}});
        // The bands group columns by field name under a common caption: one for the supplier, one
        // for the sales and one for the account. A renamed column has to be renamed here too.
        grid4->setBands(
            {{QStringLiteral("供货商"), {QStringLiteral("ghs_name")}},
             {QStringLiteral("供货商商品销售情况"),
              {QStringLiteral("xsje"), QStringLiteral("xsthje"), QStringLiteral("xshjje")}},
             {QStringLiteral("供货商账务情况"),
              {QStringLiteral("jhje"), QStringLiteral("ysje"), QStringLiteral("sfje"),
               QStringLiteral("qkje")}}});
        grid4->setFooter(0, FooterItem::Count(QStringLiteral("供货商数目：")));
        // The open amounts in red.
        grid4->setRedPredicate([](const QModelIndex& i) {
            // The column is looked up by name, so its position may change. The test ignores the
            // value, which means that zero amounts are red as well. With a model of another type
            // no cell is coloured.
            const auto* m = qobject_cast<const QSqlQueryModel*>(i.model());
            return m && i.column() == m->record().indexOf(QStringLiteral("qkje"));
        });
        // Stays hidden until cxPageChange shows it on the first visit to the tab.
        grid4->hide();
        lay->addWidget(grid4, 1);
        connect(b[0], &QPushButton::clicked, this, &QDialog::reject);
        connect(b[1], &QPushButton::clicked, this, [this] {
            printGrid(grid4, QStringLiteral("供货商财务表"),
                      QStringLiteral("查询日期：") + queried_[3].period(), this);
        });
        connect(b[2], &QPushButton::clicked, this, [this] {
            if (grid4->rowCount() > 0) grid4->exportToXls();
        });
        connect(b[3], &QPushButton::clicked, this, &TF_WlzwGhs::btn_XsmxClick);
        connect(b[4], &QPushButton::clicked, this, &TF_WlzwGhs::btn_ThmxClick);
        connect(b[5], &QPushButton::clicked, this, &TF_WlzwGhs::btn_HkmxClick);
        // clicked is not emitted by setChecked, so the reset in cxPageChange does not run this.
        // The filter works on loaded rows: of the open amounts 35, 0 and -20 only the 35 remains.
        connect(cbQk, &QCheckBox::clicked, this, [this] {
            grid4->clearFilter();
            if (cbQk->isChecked()) grid4->setFilterText(QStringLiteral("qkje > 0"));
        });
    }

    // Tabs 5 and 6: our payments and the event log.
    const auto listTab = [&](int tab, const char* caption, const char* d1, const char* d2,
                             const char* box, const char* query, std::function<void()> run,
                             std::function<void()> view, QDateEdit** a, QDateEdit** z,
                             QLineEdit** name, QPushButton** printButton) {
        // Builds the common frame of tabs 5 and 6 without a grid. The controls go out through the
        // pointers, and the layout and export button through the return value, so the caller can
        // add its grid and connect what depends on it.
        auto* page = named(new QWidget, QStringLiteral("cxTab%1").arg(tab));
        cxPage->addTab(page, QString::fromUtf8(caption));
        auto* lay = new QVBoxLayout(page);
        const QList<QPushButton*> b = buttonBar(lay, tab,
                                                {{"btn_Exit", "退出"},
                                                 {"btn_Prin", "打印"},
                                                 {"btn_ChaKan", "查看单据"},
                                                 {"btn_Export", "导出"}});
        const Head h = head(tab, d1, d2, box, query, QStringLiteral("查询时间："), run);
        *a = h.d1;
        *z = h.d2;
        *name = h.box;
        lay->addLayout(h.lay);
        connect(b[0], &QPushButton::clicked, this, &QDialog::reject);
        // The view function is passed in, because the two tabs fill the print row from different
        // columns.
        connect(b[2], &QPushButton::clicked, this, view);
        *printButton = b[1];
        return std::pair{lay, b[3]};
    };
    QPushButton* print5 = nullptr;
    // The addresses of the members are passed, so tdate41, tdate42 and tGhsName4 are set when the
    // call returns.
    const auto [lay5, export5] = listTab(
        5, "我方付款明细", "tdate41", "tdate42", "tGhsName4", "btnCx4", [this] { btnCx4Click(); },
        [this] { chaKan5(); }, &tdate41, &tdate42, &tGhsName4, &print5);
    grid5 = queryGrid(QStringLiteral("cxGrid5"), QStringLiteral("Q_Xjyh"));
    addColumns(grid5, {{"gl_djh", "单据编号", 130, 0, false},
                       {"xj_rq", "单据日期", 90, 0, false},
                       {"xj_dlx", "付款方式/类型", 110, 0, false},
                       {"je", "付款金额", 100, 1, true},
                       {"ghs_name", "供货商名称", 130, 0, false},
                       {"u_name", "经办人", 70, 0, false},
                       {"a_name", "操作员", 70, 0, false},
                       {"xj_note", "备注", 200, 0, false}});
    grid5->setFooter(0, FooterItem::Caption(QStringLiteral("记录数量：")));
    grid5->setFooter(1, FooterItem::Count());
    lay5->addWidget(grid5, 1);
    {
        // This menu offers the document view; export of this tab is reached by its button.
        auto* menu = new QMenu(this);
        menu->addAction(QStringLiteral("查看单据(&Z)"), this, [this] { chaKan5(); });
        grid5->setContextMenu(menu);
    }
    connect(grid5, &DataGrid::rowActivated, this, [this] { chaKan5(); });
    connect(print5, &QPushButton::clicked, this, [this] {
        // An empty supplier in the last query is printed as the text for all partners, so the
        // heading does not end in a bare caption.
        const QString& name = queried_[4].partner;
        printGrid(grid5, QStringLiteral("我方付款明细"),
                  QStringLiteral("查询时间：") + queried_[4].period() +
                      QStringLiteral("  供货商名称：") +
                      (name.isEmpty() ? AllPartnersText(true) : name),
                  this);
    });
    connect(export5, &QPushButton::clicked, this, [this] {
        if (grid5->rowCount() > 0) grid5->exportToXls();
    });

    QPushButton* print6 = nullptr;
    const auto [lay6, export6] = listTab(
        6, "供货商事件跟踪", "tdate61", "tdate62", "tGhsName6", "btnCx6", [this] { btnCx6Click(); },
        [this] { chaKan6(); }, &tdate61, &tdate62, &tGhsName6, &print6);
    // SupplierEventsSql fills this query by period alone; the supplier is applied afterwards as a
    // filter on the grid.
    grid6 = queryGrid(QStringLiteral("cxGrid6"), QStringLiteral("Q_GhsDJ2"));
    addColumns(grid6, {{"ghs_name", "供货商名称", 130, 0, false},
                       {"rq", "发生时间", 90, 0, false},
                       {"djh", "单据号", 130, 0, false},
                       {"zflx", "事件类型", 90, 0, false},
                       {"yfje", "应付金额", 90, 1, false},
                       {"sfje", "实付金额", 90, 1, false},
                       {"wfje", "欠款金额", 90, 1, false},
                       {"yhje", "优惠金额", 90, 1, false},
                       {"u_name", "经办人", 70, 0, false},
                       {"a_name", "操作员", 70, 0, false},
                       {"dnote", "备注", 200, 0, false}});
    grid6->setFooter(0, FooterItem::Count(QStringLiteral("合计：")));
    lay6->addWidget(grid6, 1);
    connect(grid6, &DataGrid::rowActivated, this, [this] { chaKan6(); });
    connect(print6, &QPushButton::clicked, this, [this] {
        // narrowToBox records the supplier printed here, so the title also follows a supplier
        // picked from the list after the query.
        printGrid(grid6, QStringLiteral("(") + queried_[5].partner + QStringLiteral(")事件跟踪"),
                  QStringLiteral("统计日期：") + queried_[5].period(), this);
    });
    connect(export6, &QPushButton::clicked, this, [this] {
        if (grid6->rowCount() > 0) grid6->exportToXls();
    });

    // Connected last, because cxPageChange uses the dates, boxes and grids assigned above. It also
    // hides both supplier lists, so buildSupplierLists must have run before the user first changes
    // the tab.
    connect(cxPage, &QTabWidget::currentChanged, this, &TF_WlzwGhs::cxPageChange);
}

// --- entry steps and queries ---------------------------------------------------------------

void TF_WlzwGhs::cxPageChange(int index) {
    // A list belongs to the tab it was opened on.
    ghsList_->hide();
    ghsList1_->hide();
    const QDate today = QDate::currentDate();
    // The default period runs from the first of the current month to today: on 17 May it is 1 May
    // to 17 May.
    const QDate first(today.year(), today.month(), 1);
    switch (index) {
        // The first tab keeps its rows and dates. The jumps from tab 4 rely on this: they query
        // first and switch to the tab afterwards.
        case 0:
            break;
        case 1:
            // The default supplier is filled in only when the box is empty, so coming back to the
            // tab keeps the supplier chosen before.
            if (tghsname1->text().trimmed().isEmpty()) {
                // The default supplier is one supplier: taken, so the tab lists its rows.
                ghsBox(tghsname1).take(GetDefaultGhsSn(), GetDefaultGhsName());
                if (!rHz2->isChecked()) rHz2->setChecked(true);  // switches the grids
            }
            // The flag lets the defaults apply once; a period the user sets survives leaving the
            // tab and returning.
            if (!datesSet2_) {
                tdate11->setDate(first);
                tdate12->setDate(today);
                datesSet2_ = true;
            }
            btnSearch11Click();
            break;
        case 2:
            // This tab starts afresh on each entry: the goods text, period and supplier of the
            // last visit are dropped. A goods text left over would silently narrow the new query.
            goodsKeyword.clear();
            tdate31->setDate(first);
            tdate32->setDate(today);
            ghsBox(tGhsName3).clear();
            ghsBox(tGhsName3).take(GetDefaultGhsSn(), GetDefaultGhsName());
            if (!rHz3->isChecked()) {
                // With its signals blocked, the button does not run a query of its own. The slot
                // that swaps the grids is silenced too, so they are shown and hidden by hand
                // below.
                const QSignalBlocker block(rHz3);
                rHz3->setChecked(true);
            }
            grid3Hz->show();
            grid3Ls->hide();
            // If no default supplier has filled the box, this call asks for one and opens no
            // query.
            btnSearch3Click();
            break;
        case 3:
            tdate43->setDate(first);
            tdate44->setDate(today);
            ghsBox(tGhsName42).clear();
            // Unchecked before the query, since btnSearch4Click would otherwise put the
            // open-amount filter back on.
            cbQk->setChecked(false);
            grid4->show();
            btnSearch4Click();
            break;
        case 4:
            // btn_HkmxClick sets this flag before it switches here, so the period it copied is not
            // replaced by the current month.
            if (!datesSet5_) {
                tdate41->setDate(first);
                tdate42->setDate(today);
                datesSet5_ = true;
            }
            // A filled keepHkmx means that the jump from tab 4 has just put a supplier into the
            // box. On an ordinary entry the box is emptied.
            if (keepHkmx.isEmpty()) ghsBox(tGhsName4).clear();
            btnCx4Click();
            // Reset after one use, so the next ordinary entry starts with an empty box again.
            keepHkmx.clear();
            break;
        case 5:
            if (!datesSet6_) {
                tdate61->setDate(first);
                tdate62->setDate(today);
                datesSet6_ = true;
            }
            // The supplier is dropped on each entry, while the period stays as it was last set.
            ghsBox(tGhsName6).clear();
            btnCx6Click();
            break;
        default:
            break;
    }
}

// Uses the same methods as the query buttons, so F2 and the button behave alike. Index 0 is
// handled by the default branch.
void TF_WlzwGhs::searchActiveTab() {
    switch (cxPage->currentIndex()) {
        case 1:
            btnSearch11Click();
            break;
        case 2:
            btnSearch3Click();
            break;
        case 3:
            btnSearch4Click();
            break;
        case 4:
            btnCx4Click();
            break;
        case 5:
            btnCx6Click();
            break;
        default:
            btnSearch2Click();
            break;
    }
}

// Opens the query of the visible view only. The other grid keeps its older rows until the radio
// button is switched, which comes back here.
void TF_WlzwGhs::btnSearch11Click() {
    RzPanel_Ghs1->hide();
    Params p;
    const QString from = ymd(tdate11->date()), to = ymd(tdate12->date());
    if (rHz2->isChecked()) {
        // A goods text set by btn_Search1Click is a filter on the grid; left on, it would hide
        // rows of the new result.
        grid2Hz->clearFilter();
        // The builder gets the text and the code, and fills p to match the statement it returns.
        // The two must be passed on together.
        const QString sql =
            SupplierSupplySummarySql(tghsname1->text(), from, to, &p, ghsCode(tghsname1));
        F_DataModule->OpenNamedQuery(QStringLiteral("Q_GHsGh"), sql, p);
    } else {
        grid2Ls->clearFilter();
        const QString sql =
            SupplierSupplyListSql(tghsname1->text(), from, to, &p, ghsCode(tghsname1));
        F_DataModule->OpenNamedQuery(QStringLiteral("Q_GoodsListGhs"), sql, p);
    }
    // Recorded after the query, so the print heading and the goods dialog describe the rows on
    // show and not later changes in the boxes.
    keepQueried(1, tdate11->date(), tdate12->date(), tghsname1->text());
}

namespace {

// The goods text dialog over the period and supplier given: refused while the tab's box
// names no supplier; the trimmed text when confirmed, nothing when cancelled.
std::optional<QString> askGoodsText(const QLineEdit* box, const QString& from, const QString& to,
                                    const QString& supplier, QWidget* parent) {
    // Checked before the dialog is created or shown, so the user is not asked for a text that
    // could not be used.
    if (box->text().trimmed().isEmpty()) {
        Prompt::Info(QStringLiteral("请选择供货商！"), parent);
        return std::nullopt;
    }
    if (!F_WlzwGhs_GhsGh) F_WlzwGhs_GhsGh = new TF_WlzwGhs_GhsGh();
    return F_WlzwGhs_GhsGh->ask(from, to, supplier);
}

}  // namespace

void TF_WlzwGhs::btn_Search1Click() {
    // The text filters the rows shown: the dialog names the query that listed them.
    const ReportHeading& q = queried_[1];
    const std::optional<QString> text = askGoodsText(
        tghsname1, q.from, q.to, q.partner.isEmpty() ? AllPartnersText(true) : q.partner, this);
    // Only a cancelled dialog stops here. A confirmed empty text is still a value and goes on to
    // the filter.
    if (!text) return;
    const QString& key = *text;
    // The text is applied to the visible view without a new query. In the list it can also match
    // the document number, which the summary does not have. The next btnSearch11Click removes it.
    if (rHz2->isChecked())
        filterContains(grid2Hz,
                       {QStringLiteral("g_name"), QStringLiteral("g_jm"), QStringLiteral("g_sn")},
                       key);
    else
        filterContains(grid2Ls,
                       {QStringLiteral("g_name"), QStringLiteral("g_jm"), QStringLiteral("gl_djh"),
                        QStringLiteral("g_sn")},
                       key);
}

void TF_WlzwGhs::btnSearch3Click() {
    RzPanel_Ghs1->hide();
    // Unlike tab 2, this tab needs a supplier. The early return comes before keepQueried, so the
    // heading still fits the rows left on the screen.
    if (tGhsName3->text().trimmed().isEmpty()) {
        Prompt::Info(QStringLiteral("请选择供货商！"), this);
        return;
    }
    Params p;
    const QString from = ymd(tdate31->date()), to = ymd(tdate32->date());
    if (rHz3->isChecked()) {
        grid3Hz->clearFilter();
        // The goods text is part of the statement here, not a filter on the grid, so clearing the
        // filter above does not remove it.
        const QString sql = SupplierGoodsSalesSummarySql(tGhsName3->text(), goodsKeyword, from, to,
                                                         &p, ghsCode(tGhsName3));
        F_DataModule->OpenNamedQuery(QStringLiteral("Q_GhsXs"), sql, p);
    } else {
        grid3Ls->clearFilter();
        const QString sql = SupplierGoodsSalesListSql(tGhsName3->text(), goodsKeyword, from, to, &p,
                                                      ghsCode(tGhsName3));
        F_DataModule->OpenNamedQuery(QStringLiteral("Q_Glist7"), sql, p);
    }
    keepQueried(2, tdate31->date(), tdate32->date(), tGhsName3->text());
}

void TF_WlzwGhs::btn_Search3Click() {
    // The text goes into a new query of the boxes' period and supplier: the dialog names them.
    const std::optional<QString> text = askGoodsText(tGhsName3, ymd(tdate31->date()),
                                                     ymd(tdate32->date()), tGhsName3->text(), this);
    if (!text) return;
    // Kept in a member so that it also holds for later searches, a switch of view and F2. A
    // confirmed empty text lifts it, and so does entering the tab again.
    goodsKeyword = *text;
    btnSearch3Click();
}

void TF_WlzwGhs::btnSearch4Click() {
    RzPanel_Ghs1->hide();
    // Removed before the new query; the last line of the method sets it again when the box is
    // checked.
    grid4->clearFilter();
    Params p;
    const QString sql =
        SupplierAccountTab4Sql(tGhsName42->text(), ymd(tdate43->date()), ymd(tdate44->date()), &p,
                               SalesRoute::Auto, ghsCode(tGhsName42));
    F_DataModule->OpenNamedQuery(QStringLiteral("Q_Ghszw"), sql, p);
    keepQueried(3, tdate43->date(), tdate44->date(), tGhsName42->text());
    // The check box outlives the query, so its filter has to be applied to the new rows for the
    // list to agree with it.
    if (cbQk->isChecked()) grid4->setFilterText(QStringLiteral("qkje > 0"));
}

// Carries period and supplier over to the first tab, loads that list and then narrows it to
// numbers with "CJ", the prefix that SupplierPrintVariables treats as a receipt. The filter comes
// last because it has to act on the rows just loaded.
void TF_WlzwGhs::btn_XsmxClick() {
    tdate1->setDate(tdate43->date());
    tdate2->setDate(tdate44->date());
    copyGhsBox(tGhsName42, tGhsName);
    btnSearch2Click();
    cxPage->setCurrentIndex(0);
    filter(QStringLiteral("djh"), QStringLiteral("CJ"), false);
}

// Takes the same steps as btn_XsmxClick, but narrows to "CT", the prefix of returns.
void TF_WlzwGhs::btn_ThmxClick() {
    tdate1->setDate(tdate43->date());
    tdate2->setDate(tdate44->date());
    copyGhsBox(tGhsName42, tGhsName);
    btnSearch2Click();
    cxPage->setCurrentIndex(0);
    filter(QStringLiteral("djh"), QStringLiteral("CT"), false);
}

void TF_WlzwGhs::btn_HkmxClick() {
    // Set before the switch, because setCurrentIndex calls cxPageChange at once, and that reads
    // this mark to decide whether to empty the box.
    keepHkmx = QStringLiteral("1");
    tdate41->setDate(tdate43->date());
    tdate42->setDate(tdate44->date());
    // Marks the period as set, so cxPageChange leaves the two dates copied above alone.
    datesSet5_ = true;
    copyGhsBox(tGhsName42, tGhsName4);
    // No search is started here: entering the tab runs btnCx4Click with the copied period and
    // supplier.
    cxPage->setCurrentIndex(4);
}

void TF_WlzwGhs::btnCx4Click() {
    RzPanel_Ghs1->hide();
    // Drops the supplier filter that narrowToBox may have left, since the statement below now
    // takes the supplier itself.
    grid5->clearFilter();
    Params p;
    const QString sql = SupplierPaymentsSql(tGhsName4->text(), ymd(tdate41->date()),
                                            ymd(tdate42->date()), &p, ghsCode(tGhsName4));
    F_DataModule->OpenNamedQuery(QStringLiteral("Q_Xjyh"), sql, p);
    keepQueried(4, tdate41->date(), tdate42->date(), tGhsName4->text());
}

void TF_WlzwGhs::btnCx6Click() {
    RzPanel_Ghs1->hide();
    grid6->clearFilter();
    Params p;
    const QString sql = SupplierEventsSql(ymd(tdate61->date()), ymd(tdate62->date()), &p);
    F_DataModule->OpenNamedQuery(QStringLiteral("Q_GhsDJ2"), sql, p);
    // Records an empty supplier, because the query covers the period only. narrowToBox then enters
    // the one in the box, so it must follow this call.
    keepQueried(5, tdate61->date(), tdate62->date(), QString());
    // The list shows the supplier the box shows, whose rows the print then carries.
    narrowToBox(grid6, tGhsName6);
}

void TF_WlzwGhs::chaKan5() {
    const int row = grid5->currentRow();
    // Without a current row there is no document to show, and nothing happens.
    if (row < 0) return;
    // due keeps its zero: a journal row knows no payable amount, and SupplierPrintVariables reads
    // it from the bill's header.
    SupplierPrintRow r;
    r.ghsSn = grid5->value(row, QStringLiteral("ghs_sn")).toString();
    r.number = grid5->value(row, QStringLiteral("gl_djh")).toString();
    r.warehouse = grid5->value(row, QStringLiteral("ck_name")).toString();
    r.date = grid5->value(row, QStringLiteral("xj_rq")).toString();
    r.kind = grid5->value(row, QStringLiteral("xj_dlx")).toString();
    r.note = grid5->value(row, QStringLiteral("xj_note")).toString();
    r.handler = grid5->value(row, QStringLiteral("u_name")).toString();
    r.operatorName = grid5->value(row, QStringLiteral("a_name")).toString();
    // The row shows the journal amount negated; the print row carries the journal amount.
    r.paid = -grid5->value(row, QStringLiteral("je")).toDouble();
    // Tells SupplierPrintVariables to turn the sign back. A shown amount of 200 is carried as -200
    // and printed as 200 on a payment voucher.
    r.journalRow = true;
    previewDocument(r);
}

void TF_WlzwGhs::chaKan6() {
    const int row = grid6->currentRow();
    if (row < 0) return;
    // journalRow keeps its default of false, so the amounts of this row are used directly and no
    // bill header is read.
    SupplierPrintRow r;
    r.ghsSn = grid6->value(row, QStringLiteral("ghs_sn")).toString();
    r.number = grid6->value(row, QStringLiteral("djh")).toString();
    r.warehouse = grid6->value(row, QStringLiteral("ck_name")).toString();
    r.date = grid6->value(row, QStringLiteral("rq")).toString();
    r.note = grid6->value(row, QStringLiteral("dnote")).toString();
    r.handler = grid6->value(row, QStringLiteral("u_name")).toString();
    r.operatorName = grid6->value(row, QStringLiteral("a_name")).toString();
    r.kind = grid6->value(row, QStringLiteral("zflx")).toString();
    // The amounts keep the sign they have in the list; for a "CT" number SupplierPrintVariables
    // reverses it, so -80 is printed as 80.
    r.due = grid6->value(row, QStringLiteral("yfje")).toDouble();
    r.paid = grid6->value(row, QStringLiteral("sfje")).toDouble();
    previewDocument(r);
}

}  // namespace jxc
