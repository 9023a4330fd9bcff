/*
 * Runs the stocktaking window: one tab lists count sheets with the rows of the current one, the
 * other queries past counts, and a small dialog narrows the first list. After a change,
 * refreshSheets reloads the list, finds the current sheet again and calls refreshRows for its
 * rows. refreshRows also puts the sheet's number into sheetNo_, which addGoods and deleteSheet
 * rely on, so it has to run whenever the current sheet changes. KcpdCountPanel edits the count of
 * a single row below the grids and leaves the reload to the window.
 */
#include "kcpd.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QVBoxLayout>

#include "bill_window_support.h"
#include "datagrid.h"
#include "datepresets_menu.h"
#include "dberror.h"
#include "globals.h"
#include "kcpd_add.h"
#include "kcpd_pd.h"
#include "keyedcombo.h"
#include "line_picker_support.h"
#include "modal.h"
#include "prompt.h"
#include "report.h"
#include "stock_window_support.h"

namespace jxc {

using namespace bill_window;

// F_Kcpd_Cx stays null until advancedQuery first needs the dialog; after that the same object is
// reused.
TF_Kcpd* F_Kcpd = nullptr;
TF_Kcpd_Cx* F_Kcpd_Cx = nullptr;

namespace {
// Year first with padded month and day, so dates also sort correctly as text. The month needs
// capital letters, since mm means minutes in Qt.
const QString kDateFormat = QStringLiteral("yyyy-MM-dd");

QDate firstOfMonth() {
    // Read once, so year and month belong to the same day even if midnight passes between the two
    // uses.
    const QDate today = QDate::currentDate();
    return QDate(today.year(), today.month(), 1);
}
}  // namespace

// Fills the box and selects the entry for all operators. That entry has to stay at index 0,
// because OperatorName takes index 0 to mean no restriction.
void FillOperatorBox(QComboBox* box) {
    FillKeyedCombo(box, QStringLiteral("jxc_admin"), QStringLiteral("a_name"),
                   QStringLiteral("a_name"), QStringLiteral("id"), QStringLiteral("所有操作员"));
    box->setCurrentIndex(0);
}

// Gives the name to filter by. Index 0 is the entry for all operators and -1 is Qt's value for no
// selection; both give an empty string.
QString OperatorName(const QComboBox* box) {
    return box->currentIndex() <= 0 ? QString() : box->currentText();
}

// Builds three read-only lines and the count field. The third caption comes from the caller, as
// does the text shown beside it in open. Only the exit button is connected here; the owner reaches
// the other through okButton and decides what follows a save.
KcpdCountPanel::KcpdCountPanel(const char* name, const QString& thirdCaption, QWidget* parent)
    : QFrame(parent) {
    setObjectName(QLatin1String(name));
    setFrameShape(QFrame::StyledPanel);
    auto* form = new QFormLayout(this);
    const QString captions[] = {QStringLiteral("商品编号："), QStringLiteral("商品名称："),
                                thirdCaption};
    for (int i = 0; i < 3; ++i) {
        info_[i] = new QLabel;
        form->addRow(captions[i], info_[i]);
    }
    count_ = new QLineEdit;
    count_->setObjectName(QStringLiteral("tpdsl"));
    // The minus sign uses up one of the seven characters, so the longest entries are 1234567 and
    // -123456.
    count_->setMaxLength(7);
    // Digits and a leading minus: a negative count reaches the check and is refused there.
    count_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?\\d*")), count_));
    form->addRow(QStringLiteral("盘点数量："), count_);
    auto* buttons = new QHBoxLayout;
    ok_ = button(buttons, "btnPanelOk", QStringLiteral("确定"));
    QPushButton* exit = button(buttons, "btnPanelExit", QStringLiteral("退出"));
    form->addRow(buttons);
    connect(exit, &QPushButton::clicked, this, &QWidget::hide);
    // Hidden explicitly, so the panel does not appear together with its window but only when open
    // calls show.
    hide();
}

// Loads one row into the panel and selects the count, so typing replaces the old value. The row id
// is what saveCount writes to later; nothing is saved here.
void KcpdCountPanel::open(const QString& goodsSn, const QString& goodsName, const QString& third,
                          const QString& count, qint64 rowId) {
    goodsSn_ = goodsSn;
    rowId_ = rowId;
    info_[0]->setText(goodsSn);
    info_[1]->setText(goodsName);
    info_[2]->setText(third);
    count_->setText(count);
    show();
    count_->setFocus();
    count_->selectAll();
}

// Hides the panel once its row has left the grid, for instance after another sheet became current,
// so that a count is not saved to a row out of sight. A row id of 0 means the panel is tied to no
// listed row, and it then stays open. isHidden asks for the panel's own state, so a panel on a tab
// page that is behind the other one still counts as open.
void KcpdCountPanel::closeUnlessListed(const DataGrid* rows) {
    if (!isHidden() && rowId_ != 0 && !rows->shows(QStringLiteral("id"), rowId_)) hide();
}

bool KcpdCountPanel::readCount(double* count) {
    // The validator lets an empty field and a lone minus sign through, so the text has to be
    // checked here as well. The caller may use count only when the result is true.
    const QString refusal = CheckKcpdCount(count_->text(), count);
    if (refusal.isEmpty()) return true;
    Prompt::Info(refusal, this);
    return false;
}

// Returns true only after the count was written, which is the owner's signal to reload. On a
// refused count or a DbError the panel stays open with the entry, so the user can correct it or
// try again.
bool KcpdCountPanel::saveCount() {
    // A closed panel still holds the id of the row it showed last, so it must not write.
    if (isHidden()) return false;
    double count = 0;
    if (!readCount(&count)) return false;
    try {
        UpdateKcpdCount(rowId_, count);
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
        return false;
    }
    hide();
    return true;
}

// --- TF_Kcpd_Cx -------------------------------------------------------------------------------

TF_Kcpd_Cx::TF_Kcpd_Cx(QWidget* parent) : BaseWindow(parent) {
    setObjectName(QStringLiteral("F_Kcpd_Cx"));
    setWindowTitle(QStringLiteral("盘点单查询"));
    auto* form = new QFormLayout;
    comCk_ = new QComboBox;
    comCk_->setObjectName(QStringLiteral("comCk"));
    comAdmin_ = new QComboBox;
    comAdmin_->setObjectName(QStringLiteral("comAdmin"));
    date1_ = billDateEdit("tdate1");
    date2_ = billDateEdit("tdate2");
    form->addRow(QStringLiteral("仓库名称："), comCk_);
    form->addRow(QStringLiteral("操作员："), comAdmin_);
    form->addRow(QStringLiteral("查询时间："), date1_);
    form->addRow(QStringLiteral("至："), date2_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    QPushButton* ok = button(buttons, "btnOk", QStringLiteral("确定(F5)"));
    QPushButton* exit = button(buttons, "btnExit", QStringLiteral("退出(Esc)"));
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(form);
    lay->addLayout(buttons);
    setMainButton(ok);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
}

// Reads the warehouses and operators anew and sets the period from the first of this month to
// today. The period and operator chosen last time are not carried over.
void TF_Kcpd_Cx::Activate() {
    FillWarehouseBox(comCk_);
    FillOperatorBox(comAdmin_);
    date1_->setDate(firstOfMonth());
    date2_->setDate(QDate::currentDate());
}

// Reads the fields as they stand. The dialog object outlives its closing, so advancedQuery can
// call this after ShowModal has returned.
KcpdFilter TF_Kcpd_Cx::filter() const {
    KcpdFilter f;
    f.date1 = date1_->date().toString(kDateFormat);
    f.date2 = date2_->date().toString(kDateFormat);
    f.ckSn = WarehouseKey(comCk_);
    f.aName = OperatorName(comAdmin_);
    return f;
}

// --- TF_Kcpd --------------------------------------------------------------------------------

TF_Kcpd::TF_Kcpd(QWidget* parent) : BaseWindow(parent) {
    setObjectName(QStringLiteral("F_Kcpd"));
    setWindowTitle(QStringLiteral("库存盘点"));
    resize(1000, 680);
    tabs_ = new QTabWidget;
    tabs_->setObjectName(QStringLiteral("pageControl"));

    // Tab "盘点列表".
    auto* listPage = new QWidget;
    auto* tools = new QHBoxLayout;
    QPushButton* btnAdd = button(tools, "btnAdd", QStringLiteral("新增盘点单"));
    QPushButton* btnModi = button(tools, "btnModi", QStringLiteral("修改盘点单"));
    QPushButton* btnAddGoods = button(tools, "btnAddGoods", QStringLiteral("新增商品"));
    QPushButton* btnModiGoods = button(tools, "btnModiGoods", QStringLiteral("修改商品"));
    QPushButton* btnDelGoods = button(tools, "btnDelGoods", QStringLiteral("删除商品"));
    QPushButton* btnDel = button(tools, "btnDel", QStringLiteral("删除盘点单"));
    QPushButton* btnView = button(tools, "btnView", QStringLiteral("查看单据"));
    QPushButton* btnCx = button(tools, "btnCx", QStringLiteral("高级查询"));
    QPushButton* btnPd = button(tools, "btnPd", QStringLiteral("开始盘点"));
    QPushButton* btnImport = button(tools, "btnImport", QStringLiteral("盘点机导入"));
    btnImport->setEnabled(false);  // no counting device is supported
    QPushButton* btnExit = button(tools, "btnExit", QStringLiteral("退出"));
    tools->addStretch();
    auto* box =
        new QGroupBox(QStringLiteral("盘点单列表(列表中显示的是所有未修正库存前 的盘点单)"));
    // The name Q_Kcpd links the grid to the query that refreshSheets opens, so both places must
    // use the same name.
    sheets_ = StockGrid("gridKcpd", "Q_Kcpd",
                        {{"gl_djh", "盘点单号", 130, StockColumn::Text},
                         {"pd_rq", "日期", 85, StockColumn::Text},
                         {"ck_name", "仓库名称", 90, StockColumn::Text},
                         {"a_name", "操作员", 70, StockColumn::Text},
                         {"spsl", "商品条数", 70, StockColumn::Quantity},
                         {"pdsl", "商品数量", 80, StockColumn::Quantity},
                         {"pd_note", "备注", 160, StockColumn::Text}});
    // The caption takes the footer of column 0, so totals can only stand under the other columns.
    sheets_->setFooter(0, FooterItem::Caption(QStringLiteral("合计：")));
    sheets_->setFooter(QStringLiteral("spsl"), FooterItem::Sum());
    sheets_->setFooter(QStringLiteral("pdsl"), FooterItem::Sum());
    auto* sheetMenu = new QMenu(sheets_);
    sheetMenu->addAction(QStringLiteral("添加(&W)"), this, &TF_Kcpd::addSheet);
    sheetMenu->addAction(QStringLiteral("修改(&X)"), this, &TF_Kcpd::modifySheet);
    sheetMenu->addAction(QStringLiteral("删除(&Y)"), this, &TF_Kcpd::deleteSheet);
    sheetMenu->addAction(QStringLiteral("盘盈盘亏(&Z)"), this, &TF_Kcpd::startCount);
    sheets_->setContextMenu(sheetMenu);
    auto* boxLay = new QVBoxLayout(box);
    boxLay->addWidget(sheets_);
    auto* noBar = new QHBoxLayout;
    noBar->addWidget(new QLabel(QStringLiteral("盘点单号：")));
    sheetNo_ = new QLabel;
    sheetNo_->setObjectName(QStringLiteral("lblDjh"));
    noBar->addWidget(sheetNo_);
    noBar->addStretch();
    // Holds the rows of one sheet under the name Q_Kcpd1, which refreshRows fills or clears.
    // modifyGoods, deleteGoods and the count panel also look up id, which is no column in this
    // list, so the query has to keep supplying it.
    rows_ = StockGrid("gridKcpd1", "Q_Kcpd1",
                      {{"g_sn", "商品编号", 80, StockColumn::Text},
                       {"g_name", "商品名称", 140, StockColumn::Text},
                       {"gc_name", "商品类别", 80, StockColumn::Text},
                       {"dw_name", "单位", 45, StockColumn::Text},
                       {"gg_name", "规格型号", 80, StockColumn::Text},
                       {"g_sccs", "生产厂商", 100, StockColumn::Text},
                       {"kc_sl", "库存数量", 80, StockColumn::Quantity},
                       {"pd_sl", "盘点数量", 80, StockColumn::Quantity}});
    rows_->setFooter(0, FooterItem::Caption(QStringLiteral("合计：")));
    rows_->setFooter(QStringLiteral("kc_sl"), FooterItem::Sum());
    rows_->setFooter(QStringLiteral("pd_sl"), FooterItem::Sum());
    auto* rowMenu = new QMenu(rows_);
    rowMenu->addAction(QStringLiteral("增加商品(&X)"), this, &TF_Kcpd::addGoods);
    rowMenu->addAction(QStringLiteral("修改商品(&Y)"), this, &TF_Kcpd::modifyGoods);
    rowMenu->addAction(QStringLiteral("删除商品(&Z)"), this, &TF_Kcpd::deleteGoods);
    rows_->setContextMenu(rowMenu);

    // The third line shows the stock quantity, which modifyGoods passes from kc_sl.
    panel_ = new KcpdCountPanel("panelModi", QStringLiteral("库存数量："));

    auto* listLay = new QVBoxLayout(listPage);
    listLay->addLayout(tools);
    listLay->addWidget(box, 3);
    listLay->addLayout(noBar);
    listLay->addWidget(rows_, 3);
    listLay->addWidget(panel_);
    tabs_->addTab(listPage, QStringLiteral("盘点列表"));

    // Tab "历史盘点查询".
    auto* historyPage = new QWidget;
    auto* filters = new QHBoxLayout;
    filters->addWidget(new QLabel(QStringLiteral("仓库名称：")));
    comCk2_ = new QComboBox;
    comCk2_->setObjectName(QStringLiteral("comCk2"));
    filters->addWidget(comCk2_);
    filters->addWidget(new QLabel(QStringLiteral("操作员：")));
    comAdmin2_ = new QComboBox;
    comAdmin2_->setObjectName(QStringLiteral("comAdmin2"));
    filters->addWidget(comAdmin2_);
    filters->addWidget(new QLabel(QStringLiteral("查询日期：")));
    hdate1_ = billDateEdit("hdate1");
    hdate2_ = billDateEdit("hdate2");
    filters->addWidget(hdate1_);
    filters->addWidget(new QLabel(QStringLiteral("至")));
    filters->addWidget(hdate2_);
    // Changing a date does not start a query by itself, so the preset sets both ends first and
    // then queries once with the complete period.
    QMenu* presets = MakeDatePresetMenu(this, true, [this](const DateRange& r) {
        hdate1_->setDate(r.from);
        hdate2_->setDate(r.to);
        queryHistory();
    });
    menuButton(filters, "btnDates", QStringLiteral("▼"), presets);
    QPushButton* btnSearch = button(filters, "btnSearch", QStringLiteral("查询"));
    QPushButton* btnView2 = button(filters, "btnView2", QStringLiteral("查看单据"));
    QPushButton* btnPrint = button(filters, "btnPrint", QStringLiteral("打印"));
    QPushButton* btnExit2 = button(filters, "btnExit2", QStringLiteral("退出"));
    filters->addStretch();
    history_ = StockGrid("gridKcpd2", "Q_Kcpd2",
                         {{"gl_djh", "盘点单号", 130, StockColumn::Text},
                          {"pd_rq", "盘点日期", 85, StockColumn::Text},
                          {"g_sn", "商品编号", 80, StockColumn::Text},
                          {"g_name", "商品名称", 140, StockColumn::Text},
                          {"gc_name", "商品类别", 80, StockColumn::Text},
                          {"dw_name", "单位", 45, StockColumn::Text},
                          {"gg_name", "规格型号", 80, StockColumn::Text},
                          {"pd_sl", "盘点数量", 75, StockColumn::Quantity},
                          {"kc_sl", "库存数量", 75, StockColumn::Quantity},
                          {"cysl", "数量差值", 75, StockColumn::Quantity},
                          {"ck_name", "仓库名称", 90, StockColumn::Text}});
    history_->setFooter(0, FooterItem::Caption(QStringLiteral("合计：")));
    // Counts the rows under the date, since column 0 already carries the caption.
    history_->setFooter(QStringLiteral("pd_rq"), FooterItem::Count());
    auto* historyLay = new QVBoxLayout(historyPage);
    historyLay->addLayout(filters);
    historyLay->addWidget(history_);
    tabs_->addTab(historyPage, QStringLiteral("历史盘点查询"));

    auto* lay = new QVBoxLayout(this);
    lay->addWidget(tabs_);

    connect(btnAdd, &QPushButton::clicked, this, &TF_Kcpd::addSheet);
    connect(btnModi, &QPushButton::clicked, this, &TF_Kcpd::modifySheet);
    connect(btnAddGoods, &QPushButton::clicked, this, &TF_Kcpd::addGoods);
    connect(btnModiGoods, &QPushButton::clicked, this, &TF_Kcpd::modifyGoods);
    connect(btnDelGoods, &QPushButton::clicked, this, &TF_Kcpd::deleteGoods);
    connect(btnDel, &QPushButton::clicked, this, &TF_Kcpd::deleteSheet);
    connect(btnView, &QPushButton::clicked, this, &TF_Kcpd::previewSheet);
    connect(btnCx, &QPushButton::clicked, this, &TF_Kcpd::advancedQuery);
    connect(btnPd, &QPushButton::clicked, this, &TF_Kcpd::startCount);
    connect(btnExit, &QPushButton::clicked, this, &QDialog::reject);
    // Reloads the sheets and not just the rows, because the upper list shows quantities per sheet
    // as well. If saving failed, nothing is reloaded and the panel keeps its entry.
    connect(panel_->okButton(), &QPushButton::clicked, this, [this] {
        if (panel_->saveCount()) refreshSheets();
    });
    // The rows shown are those of the current sheet, whether a click or a key moved it.
    connect(sheets_->view(), &QAbstractItemView::clicked, this, [this] { refreshRows(); });
    // Connected to the selection model the view has at this moment. Qt gives a view a new
    // selection model when another model is set on it, and this connection would then no longer
    // fire, so the grid's model has to be in place before this line.
    connect(sheets_->view()->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] {
                if (!loadingSheets_) refreshRows();
            });
    // Activating a sheet opens it in the entry dialog, as the button for adding goods does.
    connect(sheets_, &DataGrid::rowActivated, this, [this] { addGoods(); });
    connect(btnSearch, &QPushButton::clicked, this, &TF_Kcpd::queryHistory);
    connect(btnView2, &QPushButton::clicked, this, [this] {
        if (history_->rowCount() == 0) return;
        // pd_note and a_name are not among the grid's columns but are needed for the printed
        // sheet, so the history query has to deliver them too.
        previewSheetOf(CurrentText(history_, "gl_djh"), CurrentText(history_, "pd_rq"),
                       CurrentText(history_, "ck_name"), CurrentText(history_, "pd_note"),
                       CurrentText(history_, "a_name"));
    });
    connect(history_, &DataGrid::rowActivated, this, [btnView2] { btnView2->click(); });
    connect(btnPrint, &QPushButton::clicked, this, [this] {
        // Headed with the query that listed the rows, whatever the boxes show now.
        PreviewGridList(history_, QStringLiteral("历史盘点查询"),
                        historyHeading_.text(QStringLiteral("ckName")),
                        historyHeading_.text(QStringLiteral("subtitle")), true, this);
    });
    connect(btnExit2, &QPushButton::clicked, this, &QDialog::reject);
    // Index 1 is the history tab. The boxes and dates are set before queryHistory, which reads
    // them. Each change to this tab starts again with the current month, so a period chosen
    // earlier is dropped.
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int index) {
        if (index != 1) return;
        FillWarehouseBox(comCk2_);
        FillOperatorBox(comAdmin2_);
        hdate1_->setDate(firstOfMonth());
        hdate2_->setDate(QDate::currentDate());
        queryHistory();
    });
}

// Starts afresh: forgets the last advanced query, closes the count panel and returns to the first
// tab before loading. The tab handler ignores index 0, so the switch does not run the history
// query.
void TF_Kcpd::Activate() {
    filter_ = {};
    panel_->hide();
    if (tabs_->currentIndex() != 0) tabs_->setCurrentIndex(0);
    refreshSheets();
}

// Reloads the list while keeping the user's place. The current number is noted before the query
// replaces the rows and is looked up afterwards; if that sheet was deleted or filtered out, the
// first row becomes current.
void TF_Kcpd::refreshSheets() {
    const QString current = CurrentText(sheets_, "gl_djh");
    Params p;
    // Loading and selecting can move the current row, and each move would make the connected
    // handler query the rows again. The flag holds that back, and refreshRows runs once at the
    // end. A DbError is shown and the method goes on, so the flag is cleared in that case too.
    loadingSheets_ = true;
    try {
        OpenStockQuery("Q_Kcpd", KcpdSheetsSql(filter_, &p), p);
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
    }
    if (current.isEmpty() || !sheets_->locate(QStringLiteral("gl_djh"), current))
        SelectFirstRow(sheets_);
    loadingSheets_ = false;
    refreshRows();
}

// Brings the number label and the lower grid in line with the current sheet. Without a sheet the
// grid is emptied, so rows of a deleted sheet do not remain on screen. The panel is tested last,
// because it must be compared with the rows just loaded.
void TF_Kcpd::refreshRows() {
    const QString sheet = CurrentText(sheets_, "gl_djh");
    sheetNo_->setText(sheet);
    if (sheet.isEmpty()) {
        StockQueryModel("Q_Kcpd1")->clear();
    } else {
        try {
            OpenStockQuery("Q_Kcpd1", KcpdSheetRowsSql(), {sheet});
            SelectFirstRow(rows_);
        } catch (const DbError& e) {
            Prompt::Error(e.message(), this);
        }
    }
    panel_->closeUnlessListed(rows_);
}

// Runs the entry dialog, which is created once and then reused. openMode is set before the dialog
// opens and emptied after it closes. For "modi" the current sheet is read by its number; any other
// mode hands over an empty KcpdSheet, so nothing of the sheet handed over last time is left in it.
void TF_Kcpd::openEntry(const QString& mode, bool whole) {
    if (!F_Kcpd_Add) F_Kcpd_Add = new TF_Kcpd_Add;
    openMode = mode;
    F_Kcpd_Add->sheet =
        mode == QLatin1String("modi") ? ReadKcpdSheet(CurrentText(sheets_, "gl_djh")) : KcpdSheet{};
    ShowModal(F_Kcpd_Add);
    openMode.clear();
    if (whole) {
        // Show the sheet just entered or changed.
        const QString entered = F_Kcpd_Add->sheetNo();
        refreshSheets();
        // The sheet is not found when the filter in force leaves it out; the selection made by
        // refreshSheets then stays.
        if (sheets_->locate(QStringLiteral("gl_djh"), entered)) refreshRows();
    } else {
        refreshRows();
    }
}

void TF_Kcpd::addSheet() {
    openEntry(QStringLiteral("add"), true);
}

void TF_Kcpd::modifySheet() {
    if (sheets_->rowCount() == 0) return;
    openEntry(QStringLiteral("modi"), true);
}

// Goods are added by opening the current sheet in the entry dialog, the same way modifySheet does.
// The number must be present as well, so nothing opens while no sheet is current.
void TF_Kcpd::addGoods() {
    if (sheets_->rowCount() == 0 || sheetNo_->text().isEmpty()) return;
    openEntry(QStringLiteral("modi"), true);
}

// Opens the panel for the current row instead of the entry dialog. Number, name and stock are only
// displayed; the id decides which row is written.
void TF_Kcpd::modifyGoods() {
    if (rows_->rowCount() == 0) return;
    panel_->open(CurrentText(rows_, "g_sn"), CurrentText(rows_, "g_name"),
                 CurrentText(rows_, "kc_sl"), CurrentText(rows_, "pd_sl"),
                 CurrentText(rows_, "id").toLongLong());
}

// Removes one row by its id. The lists are reloaded even after an error, so the screen shows what
// is stored rather than what was attempted.
void TF_Kcpd::deleteGoods() {
    if (rows_->rowCount() == 0) return;
    if (!Prompt::Ask(QStringLiteral("是否要删除该商品？"), this)) return;
    try {
        DeleteKcpdRow(CurrentText(rows_, "id").toLongLong());
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
    }
    refreshSheets();
}

void TF_Kcpd::deleteSheet() {
    // The sheet whose number and rows are shown.
    const QString sheet = sheetNo_->text();
    if (sheets_->rowCount() == 0 || sheet.isEmpty()) return;
    if (!Prompt::Ask(QStringLiteral("是否要删除该盘点单据？"), this)) return;
    try {
        // After this the reload no longer finds the number, so refreshSheets moves on to the first
        // sheet left, or to an empty lower grid if there is none.
        DeleteKcpdSheet(sheet);
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
    }
    refreshSheets();
}

void TF_Kcpd::advancedQuery() {
    if (!F_Kcpd_Cx) F_Kcpd_Cx = new TF_Kcpd_Cx;
    ShowModal(F_Kcpd_Cx);
    // However the dialog was closed, its choice narrows the list.
    filter_ = F_Kcpd_Cx->filter();
    refreshSheets();
}

// Runs the count dialog and then releases the marker, however the dialog was closed. An error
// while releasing is shown but does not stop the reload, which picks up whatever the count
// changed.
void TF_Kcpd::startCount() {
    if (!F_Kcpd_Pd) F_Kcpd_Pd = new TF_Kcpd_Pd;
    ShowModal(F_Kcpd_Pd);
    try {
        ReleaseKcpdMarker();
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
    }
    refreshSheets();
}

void TF_Kcpd::previewSheet() {
    if (sheets_->rowCount() == 0) return;
    previewSheetOf(CurrentText(sheets_, "gl_djh"), CurrentText(sheets_, "pd_rq"),
                   CurrentText(sheets_, "ck_name"), CurrentText(sheets_, "pd_note"),
                   CurrentText(sheets_, "a_name"));
}

// Prints one sheet for either tab. The heading is made from the values passed, as the caller's
// list shows them, while the rows are read by the sheet number at the time of printing.
void TF_Kcpd::previewSheetOf(const QString& sheetNo, const QString& date, const QString& ckName,
                             const QString& note, const QString& aName) {
    try {
        Report r(QStringLiteral("stocktaking_sheet"));
        r.setVariable(QStringLiteral("title"), ReportText(QStringLiteral("库存盘点单")));
        r.setVariable(QStringLiteral("comName"), ReportText(companyName));
        r.setVariable(QStringLiteral("billNo"), ReportText(sheetNo));
        r.setVariable(QStringLiteral("jhDate"), ReportText(date));
        r.setVariable(QStringLiteral("ckName"), ReportText(ckName));
        r.setVariable(QStringLiteral("dNote"), ReportText(note));
        r.setVariable(QStringLiteral("aName"), ReportText(aName));
        ReportDataset lines;
        // Columns and captions belong together by position, eight of each, so a column added or
        // moved here needs the same change in the captions.
        lines.columns = QStringList{"g_sn",    "g_name", "dw_name", "gg_name",
                                    "gc_name", "g_sccs", "kc_sl",   "pd_sl"};
        lines.captions = QStringList{"商品编号", "商品名称", "单位",     "规格型号",
                                     "商品类别", "生产厂商", "库存数量", "盘点数量"};
        // Both quantities are totalled, and the same two names are marked as quantity columns.
        lines.sumColumns = QStringList{"kc_sl", "pd_sl"};
        lines.quantityColumns = lines.sumColumns;
        lines.rows = KcpdReportRows(sheetNo);
        r.addDataset(QStringLiteral("lines"), lines);
        r.preview(this);
    } catch (const std::exception& e) {
        Prompt::Error(QString::fromUtf8(e.what()), this);
    }
}

// Takes the filter and the heading from the boxes in one go, so the two describe the same query.
// Index 0 of the operator box adds no restriction, yet its text still appears in the heading as
// all operators.
void TF_Kcpd::queryHistory() {
    KcpdFilter f;
    f.date1 = hdate1_->date().toString(kDateFormat);
    f.date2 = hdate2_->date().toString(kDateFormat);
    f.ckSn = WarehouseKey(comCk2_);
    f.aName = OperatorName(comAdmin2_);
    Params p;
    ReportHeading taken = ReportHeading::OfPeriod(
        f.date1, f.date2, {{QStringLiteral("ckName"), comCk2_->currentText()}});
    taken.set(QStringLiteral("subtitle"),
              QStringLiteral("查询日期：") + taken.period(QStringLiteral(" 至 ")) +
                  QStringLiteral("    操作员：") + comAdmin2_->currentText());
    taken.warehouse = comCk2_->currentText();
    taken.warehouseCode = f.ckSn;
    try {
        // The query runs inside record, which gets the matching heading along with it. Printing
        // reads historyHeading_ and not the boxes, so queries for this grid have to pass through
        // here.
        historyHeading_.record(taken, [&] { OpenStockQuery("Q_Kcpd2", KcpdHistorySql(f, &p), p); });
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
    }
}

}  // namespace jxc
