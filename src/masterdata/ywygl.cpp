/*
 * Shows one employee at a time with his bills, totals, note and diary, and previews a bill from
 * the list for printing. The operator finds him in a chooser panel; btnGhs1OKClick then puts his
 * code in usn_, and bills, totals, note and diary are all read by that code. The grids are views
 * on named queries shared through F_DataModule, which Activate empties and refills and done
 * empties again. The diary dialogs need their context set before they are shown: the one for
 * adding reads currentGoodsCode, the one for changing is given its entry through setEntry.
 */
#include "ywygl.h"

#include <QAction>
#include <QDate>
#include <QDateEdit>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSplitter>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include "capitals.h"
#include "datagrid.h"
#include "datamodule.h"
#include "globals.h"
#include "modal.h"
#include "money_display.h"
#include "panel_over.h"
#include "prompt.h"
#include "skins.h"
#include "user.h"
#include "user_logic.h"
#include "ywygl_logic.h"

namespace jxc {

TF_Ywygl* F_Ywygl = nullptr;
// This dialog and the next are created on first use with the window as their parent, then kept and
// shown again.
TF_Ywyrz_Add* F_Ywyrz_Add = nullptr;
TF_Ywyrz_Modi* F_Ywyrz_Modi = nullptr;

namespace {
// Showing, saving and parsing a diary date share this format, so setEntry can read back what
// dateText wrote.
const QString kDateFormat = QStringLiteral("yyyy-MM-dd");

// The button gets no parent here; Qt gives it one when the layout is installed on a widget, and
// that widget then owns it.
QPushButton* button(QBoxLayout* lay, const char* name, const QString& text) {
    auto* b = new QPushButton(text);
    b->setObjectName(QLatin1String(name));
    lay->addWidget(b);
    return b;
}
QLabel* valueLabel(const char* name) {
    auto* l = new QLabel;
    l->setObjectName(QLatin1String(name));
    l->setMinimumWidth(80);
    return l;
}
DataGrid* grid(const char* name, const char* query) {
    auto* g = new DataGrid;
    g->setObjectName(QLatin1String(name));
    // A model left over from an earlier account set must not be read while binding.
    F_DataModule->NamedQuery(QLatin1String(query))->clear();
    // The grid only views the model, which it gets from F_DataModule. Opening or clearing the
    // query by its name is what fills or empties the grid.
    g->setModel(F_DataModule->NamedQuery(QLatin1String(query)));
    return g;
}
// The current row, or the first one when the grid has rows but no current row yet
// (a freshly opened query stands on its first row).
int currentOrFirst(const DataGrid* g) {
    const int row = g->currentRow();
    if (row >= 0) return row;
    const QList<int> rows = g->visibleRows();
    // The -1 means there is nothing to act on: setYwyDetail turns it into an empty bill number,
    // the other callers return at once.
    return rows.isEmpty() ? -1 : rows.first();
}
void selectFirst(DataGrid* g) {
    const QList<int> rows = g->visibleRows();
    if (!rows.isEmpty()) g->setCurrentRow(rows.first());
}
// Each report variable set in this file passes through here, so the value arrives with its quotes:
// 5 is handed over as '5'.
QString quoted(const QString& value) {
    return QStringLiteral("'") + value + QStringLiteral("'");
}
QString figure(double value) {
    return MoneyDisplay(value);
}

// The lines in Q_GoodsPrin as the bill template prints them.
ReportDataset linesDataset(const QSqlQueryModel* model) {
    static const std::pair<const char*, const char*> columns[] = {
        {"g_sn", "商品编号"},    {"g_name", "商品名称"}, {"dw_name", "单位"},
        {"gg_name", "规格型号"}, {"color_name", "颜色"}, {"sl", "数量"},
        {"dj", "单价"},          {"dzl", "折扣"},        {"sj", "折后价"},
        {"zje", "金额"}};
    static const QStringList numeric = {QStringLiteral("sl"), QStringLiteral("dj"),
                                        QStringLiteral("dzl"), QStringLiteral("sj"),
                                        QStringLiteral("zje")};
    ReportDataset data;
    const QSqlRecord rec = model->record();
    // at[k], data.columns[k] and data.captions[k] describe the same column. A field the query does
    // not return is skipped in all three, which keeps them in step and the cells under the right
    // caption.
    QList<int> at;
    for (const auto& [field, caption] : columns) {
        const int i = rec.indexOf(QLatin1String(field));
        if (i < 0) continue;
        at << i;
        data.columns << QLatin1String(field);
        data.captions << QString::fromUtf8(caption);
    }
    for (int r = 0; r < model->rowCount(); ++r) {
        const QSqlRecord row = model->record(r);
        QStringList cells;
        for (int k = 0; k < at.size(); ++k) {
            const QVariant v = row.value(at[k]);
            cells << (numeric.contains(data.columns[k]) ? figure(v.toDouble()) : v.toString());
        }
        data.rows << cells;
    }
    // Only quantity and amount give a meaningful total; adding up unit prices or discounts would
    // not.
    data.sumColumns = {QStringLiteral("sl"), QStringLiteral("zje")};
    return data;
}
}  // namespace

// --- the diary dialogs ----------------------------------------------------------

TF_Ywyrz_Edit::TF_Ywyrz_Edit(QWidget* parent) : BaseWindow(parent) {
    setWindowTitle(QStringLiteral("业务员日志"));
    trq = new QDateEdit;
    trq->setObjectName(QStringLiteral("trq"));
    trq->setDisplayFormat(kDateFormat);
    trq->setCalendarPopup(true);
    tnote = new QPlainTextEdit;
    tnote->setObjectName(QStringLiteral("tnote"));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("日志日期："), trq);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(form);
    lay->addWidget(new QLabel(QStringLiteral("日志内容")));
    lay->addWidget(tnote, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    QPushButton* ok = button(buttons, "btnOK", QStringLiteral("确定(F5)"));
    QPushButton* quit = button(buttons, "btnExit", QStringLiteral("退出(Esc)"));
    setMainButton(ok);
    lay->addLayout(buttons);
    resize(420, 300);
    // saveValue() comes from the derived dialog. The call is made on a click, when construction is
    // over, so the override of the adding or the changing dialog runs.
    connect(ok, &QPushButton::clicked, this, [this] { saveValue(); });
    connect(quit, &QPushButton::clicked, this, &QDialog::reject);
}

QString TF_Ywyrz_Edit::dateText() const {
    return trq->date().toString(kDateFormat);
}

TF_Ywyrz_Add::TF_Ywyrz_Add(QWidget* parent) : TF_Ywyrz_Edit(parent) {
    setObjectName(QStringLiteral("F_Ywyrz_Add"));
}

// The dialog object is kept between uses, so without this the text and date of the last entry
// would still be in the boxes.
void TF_Ywyrz_Add::Activate() {
    trq->setDate(QDate::currentDate());
    tnote->clear();
    tnote->setFocus();
}

// The entry goes to the employee in currentGoodsCode, which btnAddRzClick sets just before it
// shows the dialog. After a refusal the dialog stays open with the text as typed, so the operator
// can correct it; accept() is reached only when AddDiary returns no message.
void TF_Ywyrz_Add::saveValue() {
    if (const QString r = AddDiary(currentGoodsCode, dateText(), tnote->toPlainText());
        !r.isEmpty()) {
        Prompt::Info(r, this);
        return;
    }
    accept();
}

TF_Ywyrz_Modi::TF_Ywyrz_Modi(QWidget* parent) : TF_Ywyrz_Edit(parent) {
    setObjectName(QStringLiteral("F_Ywyrz_Modi"));
}

// Call this before showing the dialog, because saveValue writes to the entry whose id is kept
// here. A date that is not in the form yyyy-MM-dd, such as 2024/3/5, does not parse, and the box
// then stands on today.
void TF_Ywyrz_Modi::setEntry(int id, const QString& date, const QString& content) {
    id_ = id;
    const QDate d = QDate::fromString(date, kDateFormat);
    trq->setDate(d.isValid() ? d : QDate::currentDate());
    tnote->setPlainText(content);
}

void TF_Ywyrz_Modi::saveValue() {
    if (const QString r = ModifyDiary(id_, dateText(), tnote->toPlainText()); !r.isEmpty()) {
        Prompt::Info(r, this);
        return;
    }
    accept();
}

// --- the window -----------------------------------------------------------------

TF_Ywygl::TF_Ywygl(QWidget* parent) : BaseWindow(parent) {
    setObjectName(QStringLiteral("F_Ywygl"));
    setWindowTitle(QStringLiteral("业务员管理"));

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("输入业务员姓名：")));
    search_ = new QLineEdit;
    search_->setObjectName(QStringLiteral("tkey"));
    // Search boxes refuse the characters 33 to 47, "?" and "@".
    search_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^!-/?@]*")), search_));
    top->addWidget(search_);
    QPushButton* query = button(top, "btnQuery", QStringLiteral("查询"));
    QPushButton* users = button(top, "btnUser", QStringLiteral("业务员管理"));
    statsButton_ = button(top, "btnYj", QStringLiteral("业务员业绩"));
    QPushButton* quit = button(top, "btnExit", QStringLiteral("退出"));
    top->addStretch();

    // The chooser: the employees, shown while the operator looks for one.
    chooser_ = new QFrame;
    chooser_->setObjectName(QStringLiteral("PanelUser"));
    chooser_->setFrameShape(QFrame::StyledPanel);
    auto* chooserLay = new QVBoxLayout(chooser_);
    userGrid_ = grid("GridUser", "Q_User");
    userGrid_->addColumn(QStringLiteral("u_name"), QStringLiteral("员工姓名"), 100);
    userGrid_->addColumn(QStringLiteral("u_duty"), QStringLiteral("职务"), 90);
    userGrid_->addColumn(QStringLiteral("u_tele"), QStringLiteral("联系电话"), 110);
    userGrid_->addColumn(QStringLiteral("u_address"), QStringLiteral("联系地址"), 180);
    chooserLay->addWidget(userGrid_, 1);
    auto* chooserButtons = new QHBoxLayout;
    chooserButtons->addStretch();
    QPushButton* ok = button(chooserButtons, "btnGhs1OK", QStringLiteral("确定(F5)"));
    QPushButton* hide = button(chooserButtons, "btnGhs1Exit", QStringLiteral("退出(Esc)"));
    chooserLay->addLayout(chooserButtons);
    chooser_->setMinimumHeight(200);
    chooser_->hide();
    // F5 presses the chooser's button, which is only visible with the chooser.
    setMainButton(ok);

    // The chosen employee and his totals.
    auto* info = new QGroupBox(QStringLiteral("业务员信息"));
    auto* infoLay = new QGridLayout(info);
    uname_ = valueLabel("uname");
    uduty_ = valueLabel("uduty");
    utele_ = valueLabel("utele");
    uaddress_ = valueLabel("uaddress");
    cgje_ = valueLabel("cgje");
    wfyf_ = valueLabel("wfyf");
    xsje_ = valueLabel("xsje");
    khyf_ = valueLabel("khyf");
    const std::pair<const char*, QLabel*> cells[] = {
        {"员工姓名：", uname_},    {"员工职务：", uduty_}, {"联系电话：", utele_},
        {"联系地址：", uaddress_}, {"采购金额：", cgje_},  {"我方已付：", wfyf_},
        {"销售金额：", xsje_},     {"客户已付：", khyf_}};
    // Places the pairs four to a row, each taking two grid columns. Counted from 0, pair 5 goes to
    // row 1 with its caption in column 2 and its value in column 3. The 8 must match the length of
    // cells, whose order decides the places.
    for (int i = 0; i < 8; ++i) {
        infoLay->addWidget(new QLabel(QString::fromUtf8(cells[i].first)), i / 4, (i % 4) * 2);
        infoLay->addWidget(cells[i].second, i / 4, (i % 4) * 2 + 1);
    }
    for (QLabel* l : {cgje_, wfyf_, xsje_, khyf_}) Skins::setTone(l, TextTone::Alert);

    // Page "单据记录": the list and the lines of its current row.
    pages_ = new QTabWidget;
    pages_->setObjectName(QStringLiteral("PageControl"));
    auto* billsPage = new QWidget;
    auto* billsLay = new QVBoxLayout(billsPage);
    list_ = grid("GridList", "Q_Ywygl1");
    // djh is more than a display column: setYwyDetail and btnChaKanClick read it from the row to
    // find the bill's lines and its print data.
    list_->addColumn(QStringLiteral("djh"), QStringLiteral("单据号"), 120);
    list_->addColumn(QStringLiteral("ck_name"), QStringLiteral("仓库名称"), 100);
    list_->addColumn(QStringLiteral("yfje"), QStringLiteral("应付金额"), 90, ColumnKind::Money(2));
    list_->addColumn(QStringLiteral("sfje"), QStringLiteral("实付金额"), 90, ColumnKind::Money(2));
    list_->addColumn(QStringLiteral("u_name"), QStringLiteral("经办人"), 80);
    list_->addColumn(QStringLiteral("zflx"), QStringLiteral("单据类型"), 90);
    list_->setFooter(0, FooterItem::Count(QStringLiteral("记录数：")));
    detail_ = grid("GridDetail", "Q_Ywygl2");
    detail_->addColumn(QStringLiteral("g_sn"), QStringLiteral("商品编号"), 90);
    detail_->addColumn(QStringLiteral("g_name"), QStringLiteral("商品名称"), 140);
    detail_->addColumn(QStringLiteral("dw_name"), QStringLiteral("单位"), 50);
    detail_->addColumn(QStringLiteral("dj"), QStringLiteral("单价"), 80, ColumnKind::Money(2));
    detail_->addColumn(QStringLiteral("sl"), QStringLiteral("数量"), 70, ColumnKind::Quantity(2));
    detail_->addColumn(QStringLiteral("zje"), QStringLiteral("总金额"), 90, ColumnKind::Money(2));
    auto* listBox = new QGroupBox(QStringLiteral("采购/销售情况"));
    (new QVBoxLayout(listBox))->addWidget(list_);
    auto* detailBox = new QGroupBox(QStringLiteral("详细内容"));
    (new QVBoxLayout(detailBox))->addWidget(detail_);
    auto* billsSplit = new QSplitter(Qt::Vertical);
    billsSplit->addWidget(listBox);
    billsSplit->addWidget(detailBox);
    billsLay->addWidget(billsSplit);
    // The bills must stay at index 0 and the note page at index 1, because Activate,
    // btnGhs1OKClick, btnChaKanClick and the currentChanged handler use these numbers.
    pages_->addTab(billsPage, QStringLiteral("单据记录"));

    // Page "备注/日志": the note and the diary.
    auto* notePage = new QWidget;
    auto* noteLay = new QHBoxLayout(notePage);
    auto* memoBox = new QGroupBox(QStringLiteral("备注"));
    auto* memoLay = new QVBoxLayout(memoBox);
    memo_ = new QPlainTextEdit;
    memo_->setObjectName(QStringLiteral("MemoNote"));
    memoLay->addWidget(memo_, 1);
    auto* memoButtons = new QHBoxLayout;
    memoButtons->addStretch();
    QPushButton* save = button(memoButtons, "btnSave", QStringLiteral("保存"));
    memoLay->addLayout(memoButtons);
    auto* diaryBox = new QGroupBox(QStringLiteral("日志"));
    auto* diaryLay = new QVBoxLayout(diaryBox);
    diary_ = grid("GridDiary", "Q_Ywyrz");
    diary_->addColumn(QStringLiteral("rz_rq"), QStringLiteral("日期"), 90);
    diary_->addColumn(QStringLiteral("rz_note"), QStringLiteral("内容"), 260);
    diary_->setFooter(0, FooterItem::Count(QStringLiteral("记录数：")));
    diaryLay->addWidget(diary_, 1);
    auto* diaryButtons = new QHBoxLayout;
    diaryButtons->addStretch();
    QPushButton* addRz = button(diaryButtons, "btnAddRz", QStringLiteral("增加"));
    QPushButton* modiRz = button(diaryButtons, "btnModiRz", QStringLiteral("修改"));
    QPushButton* deleRz = button(diaryButtons, "btnDeleRz", QStringLiteral("删除"));
    diaryLay->addLayout(diaryButtons);
    noteLay->addWidget(memoBox, 1);
    noteLay->addWidget(diaryBox, 2);
    pages_->addTab(notePage, QStringLiteral("备注/日志"));

    auto* lay = new QVBoxLayout(this);
    lay->addLayout(top);
    lay->addWidget(info);
    lay->addWidget(pages_, 1);
    resize(900, 640);
    // The employee list hangs over the window from the search box.
    new PanelOver(chooser_, this, PanelSide::Below, search_);

    statsMenu_ = new QMenu(this);
    statsMenu_->setObjectName(QStringLiteral("PopupYj"));
    // The lambda looks the hook up when the entry is chosen, not when the menu is built, so a hook
    // installed after this window was created still works.
    purchaseAction_ = statsMenu_->addAction(QStringLiteral("采购业绩 (&Y)"), this,
                                            [this] { runStats(YwyglHooks::purchaseStats); });
    salesAction_ = statsMenu_->addAction(QStringLiteral("销售业绩(&Z)"), this,
                                         [this] { runStats(YwyglHooks::salesStats); });
    // Disabled until the statistics windows are there (see YwyglHooks).
    purchaseAction_->setEnabled(static_cast<bool>(YwyglHooks::purchaseStats));
    salesAction_->setEnabled(static_cast<bool>(YwyglHooks::salesStats));
    listMenu_ = new QMenu(this);
    listMenu_->setObjectName(QStringLiteral("PopupList"));
    listMenu_->addAction(QStringLiteral("查看单据(&Z)"), this, &TF_Ywygl::btnChaKanClick);
    list_->setContextMenu(listMenu_);

    // The signals are connected last, when the widgets their handlers touch exist. Adding the
    // first tab, for one, already makes QTabWidget emit currentChanged.
    connect(search_, &QLineEdit::textChanged, this, &TF_Ywygl::searchKeys);
    connect(query, &QPushButton::clicked, this, &TF_Ywygl::btnQueryClick);
    connect(users, &QPushButton::clicked, this, &TF_Ywygl::btnUserClick);
    connect(statsButton_, &QPushButton::clicked, this, &TF_Ywygl::showStatsMenu);
    connect(quit, &QPushButton::clicked, this, &QDialog::reject);
    connect(ok, &QPushButton::clicked, this, &TF_Ywygl::btnGhs1OKClick);
    connect(hide, &QPushButton::clicked, chooser_, &QWidget::hide);
    connect(userGrid_, &DataGrid::rowActivated, this, &TF_Ywygl::btnGhs1OKClick);
    // A click loads the lines of a bill; activating the row goes on to the print preview.
    connect(list_->view(), &QAbstractItemView::clicked, this, &TF_Ywygl::setYwyDetail);
    connect(list_, &DataGrid::rowActivated, this, &TF_Ywygl::btnChaKanClick);
    connect(save, &QPushButton::clicked, this, &TF_Ywygl::btnSaveClick);
    connect(addRz, &QPushButton::clicked, this, &TF_Ywygl::btnAddRzClick);
    connect(modiRz, &QPushButton::clicked, this, &TF_Ywygl::btnModiRzClick);
    connect(deleRz, &QPushButton::clicked, this, &TF_Ywygl::btnDeleRzClick);
    connect(pages_, &QTabWidget::currentChanged, this, [this](int page) {
        // Note and diary are read only when their page is opened, and for the employee in usn_ at
        // that moment. Nothing reloads them while the page stays open, so a change of employee has
        // to leave this page first.
        if (page != 1) return;
        memo_->setPlainText(ReadUserNote(usn_));
        openDiary();
    });
}

// The window object can be shown again and again, so all that is left of the last employee is
// cleared before the first one in the list is loaded.
void TF_Ywygl::Activate() {
    pages_->blockSignals(true);
    pages_->setCurrentIndex(0);
    pages_->blockSignals(false);
    // Without the block, clearing a filled box would run searchKeys, which shows the chooser and
    // filters the list before it has been reopened.
    search_->blockSignals(true);
    search_->clear();
    search_->blockSignals(false);
    for (QLabel* l : {uname_, uduty_, utele_, uaddress_, cgje_, wfyf_, xsje_, khyf_}) l->clear();
    memo_->clear();
    // With no employees in the list, btnGhs1OKClick returns early and usn_ stays empty. The
    // buttons for saving the note and adding an entry then do nothing.
    usn_.clear();
    F_DataModule->NamedQuery(QStringLiteral("Q_Ywygl1"))->clear();
    F_DataModule->NamedQuery(QStringLiteral("Q_Ywygl2"))->clear();
    F_DataModule->NamedQuery(QStringLiteral("Q_Ywyrz"))->clear();
    // The order counts: the list must be open and the filter of the last search gone before a
    // first row can be picked. btnGhs1OKClick then loads that employee as if the operator had
    // confirmed him.
    OpenUserList();
    userGrid_->clearFilter();
    selectFirst(userGrid_);
    btnGhs1OKClick();
    // Still needed after the call above, which returns before hiding the chooser when the list has
    // no rows.
    chooser_->hide();
}

// accept() and reject() of QDialog both end here, so the shared queries are emptied whichever of
// them closes the window. Activate opens Q_User again the next time.
void TF_Ywygl::done(int r) {
    for (const char* q : {"Q_User", "Q_Ywygl1", "Q_Ywygl2", "Q_Ywyrz"})
        F_DataModule->NamedQuery(QLatin1String(q))->clear();
    BaseWindow::done(r);
}

void TF_Ywygl::keyPressEvent(QKeyEvent* event) {
    // Esc first hides the chooser; with the chooser hidden it closes the window.
    if (event->key() == Qt::Key_Escape && !chooser_->isHidden()) {
        chooser_->hide();
        // Accepting the event and returning keeps it from the base class, where QDialog would
        // answer Esc by closing the window.
        event->accept();
        return;
    }
    BaseWindow::keyPressEvent(event);
}

// Runs on each change of the search text and narrows the rows already loaded, without opening
// Q_User again. u_jm and u_sn are searched although the grid has no column for them. The first hit
// is made current after the filter is set, so F5 takes it straight away.
void TF_Ywygl::searchKeys() {
    chooser_->show();
    userGrid_->setFilter(GridFilter::anyContains(
        {QStringLiteral("u_name"), QStringLiteral("u_jm"), QStringLiteral("u_sn")},
        search_->text().trimmed()));
    selectFirst(userGrid_);
}

void TF_Ywygl::btnQueryClick() {
    chooser_->show();
    // A row already chosen stays chosen; the first one is taken only when there is none.
    if (userGrid_->currentRow() < 0) selectFirst(userGrid_);
}

// Makes the row picked in the chooser the window's employee. The chooser's button, the activation
// of a row and Activate all come through here, so whatever must change with the employee belongs
// in this method.
void TF_Ywygl::btnGhs1OKClick() {
    const int row = currentOrFirst(userGrid_);
    if (row < 0) return;
    // Going back to the bills is required, not cosmetic. On the note page the former employee's
    // note would stay in memo_, and saving it would store it under the new code. The signal is
    // blocked because nothing needs loading for page 0.
    pages_->blockSignals(true);
    pages_->setCurrentIndex(0);
    pages_->blockSignals(false);
    usn_ = userGrid_->value(row, QStringLiteral("u_sn")).toString();
    currentGoodsCode = usn_;
    uname_->setText(userGrid_->value(row, QStringLiteral("u_name")).toString());
    uduty_->setText(userGrid_->value(row, QStringLiteral("u_duty")).toString());
    utele_->setText(userGrid_->value(row, QStringLiteral("u_tele")).toString());
    uaddress_->setText(userGrid_->value(row, QStringLiteral("u_address")).toString());
    // getSumLabel runs only when he has bills. Without this reset, an employee with none would
    // show the totals of the one chosen before.
    for (QLabel* l : {cgje_, wfyf_, xsje_, khyf_}) l->setText(QStringLiteral("0"));
    chooser_->hide();

    Params p;
    // YwyBillsSql fills p along with the text, so the two must be handed on as a pair.
    const QString sql = YwyBillsSql(usn_, &p);
    // His bills, the lines of the first and the four totals over all his bills come under
    // one wait.
    F_DataModule->OpenNamedQueryWith(QStringLiteral("Q_Ywygl1"), sql, p, [this](QSqlQueryModel*) {
        // Cleared before the row count is tested, so that an employee without bills does not keep
        // the lines of the former one's bill on view.
        F_DataModule->NamedQuery(QStringLiteral("Q_Ywygl2"))->clear();
        if (list_->rowCount() == 0) return;
        // Must come before setYwyDetail, which loads the lines of whichever row is current.
        selectFirst(list_);
        setYwyDetail();
        getSumLabel();
    });
}

void TF_Ywygl::setYwyDetail() {
    const int row = currentOrFirst(list_);
    const QString djh = row < 0 ? QString() : list_->value(row, QStringLiteral("djh")).toString();
    Params p;
    const QString sql = YwyDetailSql(djh, &p);
    // When there is no statement for this number, the lines are cleared; otherwise those of the
    // bill looked at before would stay under the wrong row.
    if (sql.isEmpty()) {
        F_DataModule->NamedQuery(QStringLiteral("Q_Ywygl2"))->clear();
        return;
    }
    F_DataModule->OpenNamedQuery(QStringLiteral("Q_Ywygl2"), sql, p);
}

void TF_Ywygl::getSumLabel() {
    const YwyTotals t = GetYwyTotals(usn_);
    cgje_->setText(YwyTotalText(t.cgje));
    wfyf_->setText(YwyTotalText(t.wfyf));
    xsje_->setText(YwyTotalText(t.xsje));
    khyf_->setText(YwyTotalText(t.khyf));
}

// Builds the report for one bill, or returns nullopt when ReadYwyPrintSource finds nothing for the
// number. The company and partner variables are common to both forms. A voucher then gets its
// amount in capitals and digit cells, any other bill its totals and a dataset of goods lines.
std::optional<Report> TF_Ywygl::setPrinPara(const QString& djh, bool positiveReturns) {
    const std::optional<YwyPrintSource> src = ReadYwyPrintSource(djh);
    if (!src) return std::nullopt;
    const YwyPrintKind& kind = src->kind;
    auto field = [&src](const QString& name) { return src->head.value(name); };
    // The partner's columns carry a prefix that depends on the kind: "name" reads ghs_name for a
    // supplier and kh_name otherwise.
    auto partnerText = [&src, &kind](const char* column) {
        return src->partner
            .value((kind.supplier ? QStringLiteral("ghs_") : QStringLiteral("kh_")) +
                   QLatin1String(column))
            .toString();
    };

    // std::in_place builds the Report inside the optional from the template name, so no temporary
    // one has to be moved in.
    std::optional<Report> report(std::in_place, kind.templateName);
    report->clearVariables();
    auto set = [&report](const char* name, const QString& value) {
        report->setVariable(QLatin1String(name), quoted(value));
    };
    const QString p = kind.supplier ? QStringLiteral("ghs") : QStringLiteral("kh");
    // The variable names split in the same way: the suffix "Name" sets ghsName or khName, and a
    // template has to use the names of its own kind.
    auto setPartner = [&](const char* suffix, const char* column) {
        report->setVariable(p + QLatin1String(suffix), quoted(partnerText(column)));
    };
    set("comName", companyName);
    set("comTele", companyTele);
    set("comAddress", companyAddress);
    setPartner("Name", "name");
    setPartner("Tele", "tele");
    setPartner("Address", "address");

    // Vouchers print no goods lines, so this branch returns before Q_GoodsPrin is opened.
    if (kind.isVoucher()) {
        const double amount = field(kind.sfField).toDouble();
        set("bTitle", companyShortName + kind.title);
        set("djh", djh);
        set("aname", field(QStringLiteral("a_name")).toString());
        set("uname", field(QStringLiteral("u_name")).toString());
        set("fkfs", field(kind.payMethodField).toString());
        set("pnote", field(kind.noteField).toString());
        set("sf", AmountToCapitals(amount));
        // Digit cells and party texts are gathered in one map so that a single loop can quote and
        // set them. QMap::insert replaces the value of a key that is already there, so the party
        // texts win if a key occurs in both.
        QMap<QString, QString> cells = VoucherDigitCells(amount);
        // The digit cells and the payer's and payee's columns.
        cells.insert(
            VoucherParties(!kind.supplier, {companyName, companyTele, companyAddress},
                           {partnerText("name"), partnerText("tele"), partnerText("address")}));
        for (auto it = cells.cbegin(); it != cells.cend(); ++it)
            report->setVariable(it.key(), quoted(it.value()));
        return report;
    }

    // Turns the sign of the two totals for the prefixes CT and XT, and only when the caller asks
    // for it: a stored -120 then prints as 120. Bills with another prefix keep their sign.
    const bool negate = positiveReturns &&
                        (kind.prefix == QLatin1String("CT") || kind.prefix == QLatin1String("XT"));
    const double yf = (negate ? -1 : 1) * field(kind.yfField).toDouble();
    const double sf = (negate ? -1 : 1) * field(kind.sfField).toDouble();
    set("title", kind.title);
    set("billNo", djh);
    set("ckName", field(QStringLiteral("ck_name")).toString());
    set("jhDate", field(kind.dateField).toString());
    set("uName", field(QStringLiteral("u_name")).toString());
    set("aName", field(QStringLiteral("a_name")).toString());
    set("Note", field(kind.noteField).toString());
    setPartner("Lxr", "lxr");
    set("yfje", figure(yf));
    set("sfje", figure(sf));
    set("yf", AmountToCapitals(yf));
    set("sf", AmountToCapitals(sf));
    // The lines go through the reports' one dataset, closed again once the report has them.
    Params lineParams;
    const QString linesSql = YwyPrintLinesSql(djh, &lineParams);
    QSqlQueryModel* lines =
        F_DataModule->OpenNamedQuery(QStringLiteral("Q_GoodsPrin"), linesSql, lineParams);
    // linesDataset copies the cells into strings, so the query can be emptied right after without
    // taking the lines from the report.
    report->addDataset(QStringLiteral("lines"), linesDataset(lines));
    F_DataModule->NamedQuery(QStringLiteral("Q_GoodsPrin"))->clear();
    return report;
}

void TF_Ywygl::btnChaKanClick() {
    // The bill list counts only while its own page is in front.
    if (pages_->currentIndex() != 0) return;
    const int row = currentOrFirst(list_);
    if (row < 0) return;
    const std::optional<Report> report =
        setPrinPara(list_->value(row, QStringLiteral("djh")).toString());
    if (report) report->preview(this);
}

void TF_Ywygl::btnSaveClick() {
    if (usn_.isEmpty()) return;
    SaveUserNote(usn_, memo_->toPlainText());
}

// Reopening the query loses the current row, so the first is selected. A caller that wants another
// row must look for it after this call, as btnModiRzClick does.
void TF_Ywygl::openDiary() {
    F_DataModule->OpenNamedQuery(QStringLiteral("Q_Ywyrz"), DiarySql(), {usn_});
    selectFirst(diary_);
}

void TF_Ywygl::btnAddRzClick() {
    if (usn_.isEmpty()) return;
    // btnGhs1OKClick has set this already, but the value is shared and may have changed since. The
    // dialog stores the new entry under whatever code is here.
    currentGoodsCode = usn_;
    if (!F_Ywyrz_Add) F_Ywyrz_Add = new TF_Ywyrz_Add(this);
    ShowModal(F_Ywyrz_Add);
    openDiary();
}

void TF_Ywygl::btnModiRzClick() {
    const int row = currentOrFirst(diary_);
    if (row < 0) return;
    // The id is kept across the dialog so that locate() can return to the same entry after the
    // reload, even if a new date has moved it to another row.
    const QVariant id = diary_->value(row, QStringLiteral("id"));
    if (!F_Ywyrz_Modi) F_Ywyrz_Modi = new TF_Ywyrz_Modi(this);
    F_Ywyrz_Modi->setEntry(id.toInt(), diary_->value(row, QStringLiteral("rz_rq")).toString(),
                           diary_->value(row, QStringLiteral("rz_note")).toString());
    ShowModal(F_Ywyrz_Modi);
    openDiary();
    diary_->locate(QStringLiteral("id"), id);
}

void TF_Ywygl::btnDeleRzClick() {
    const int row = currentOrFirst(diary_);
    if (row < 0) return;
    // Read before the question is asked, so the entry deleted is the one that was current when the
    // button was pressed.
    const int id = diary_->value(row, QStringLiteral("id")).toInt();
    if (!Prompt::AskDestructive(QStringLiteral("您确定要删除该日志信息吗！"), this)) return;
    DeleteDiary(id);
    openDiary();
}

void TF_Ywygl::btnUserClick() {
    if (!F_User) F_User = new TF_User();
    ShowModal(F_User);
    // Employees may have been added, changed or deleted in that window, so the chooser's list is
    // read again.
    OpenUserList();
}

// The hooks are tested at each opening because they can be installed after the constructor has
// run.
void TF_Ywygl::showStatsMenu() {
    // Entries whose statistics window is not there stay disabled.
    purchaseAction_->setEnabled(static_cast<bool>(YwyglHooks::purchaseStats));
    salesAction_->setEnabled(static_cast<bool>(YwyglHooks::salesStats));
    // The point (0, height) is the button's lower left corner. popup() expects screen coordinates,
    // hence mapToGlobal.
    statsMenu_->popup(statsButton_->mapToGlobal(QPoint(0, statsButton_->height())));
}

void TF_Ywygl::runStats(const std::function<void()>& hook) {
    // Calling an empty std::function throws std::bad_function_call, so the test is made here as
    // well as through the disabled menu entries.
    if (!hook) return;
    // Hands the employee's name to the statistics window. This relies on hook() not returning
    // before the window has read it, because the text is emptied below so that it does not reach a
    // later window.
    presetText = uname_->text();
    hook();
    OpenUserList();
    presetText.clear();
}

}  // namespace jxc
