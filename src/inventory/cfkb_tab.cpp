/*
 * Runs the entry of one split or bundle bill as three stacked pages: the single item, its
 * component lines, and a preview that ends in the save. nextFromStep1() freezes the accepted item
 * in single_, qty_, cost_ and stock_, and entry() joins these with the header widgets for both the
 * preview and the save. The component lines live in the database under the number in number_, so
 * number and stored lines have to change together. The constructor only builds and wires the
 * controls; reset() supplies the number and the combo contents, so it has to run before a bill is
 * entered.
 */
#include "cfkb_tab.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <utility>

#include "bill_window.h"
#include "bill_window_support.h"
#include "cfkb.h"
#include "datagrid.h"
#include "globals.h"
#include "keyedcombo.h"
#include "lookups.h"
#include "prompt.h"
#include "tips.h"

namespace jxc {

using namespace bill_window;

namespace {

// Gives the "yyyy-mm-dd" text the logic functions expect. Qt reads capital MM as the month and
// lower-case mm as minutes, so the case matters.
const QString kDateFormat = QStringLiteral("yyyy-MM-dd");

// Makes an empty value label. The minimum width keeps its column from collapsing while there is no
// text, and the layout it is later added to gives it a parent.
QLabel* Field(const QString& objectName) {
    auto* l = new QLabel;
    l->setObjectName(objectName);
    l->setMinimumWidth(90);
    return l;
}

// Whole quantities of at most 7 characters; costs of at most 8 with two decimals.
QLineEdit* NumberBox(const QString& objectName, bool cost) {
    auto* e = new QLineEdit;
    e->setObjectName(objectName);
    e->setMaxLength(cost ? 8 : 7);
    // The validator only filters typing: both patterns accept an empty box, and the cost pattern
    // also accepts "." or "12.". The text therefore still goes through CheckCfkbStep1() or
    // CfkbLineRefusal(). The point counts towards the length, so 8 characters reach 99999.99, or
    // 99999999 without decimals.
    e->setValidator(new QRegularExpressionValidator(
        QRegularExpression(cost ? QStringLiteral("[0-9]*(\\.[0-9]{0,2})?")
                                : QStringLiteral("[0-9]*")),
        e));
    return e;
}

QPushButton* Button(QBoxLayout* lay, const QString& name, const QString& text) {
    auto* b = new QPushButton(text);
    b->setObjectName(name);
    lay->addWidget(b);
    return b;
}

}  // namespace

QString CfkbTab::name(const char* base) const {
    // The bundle's controls carry "kb"/"Kb" where the split's carry "cf"/"Cf".
    QString n = QLatin1String(base);
    // Both replacements are needed because they are case-sensitive: "comCkCf" becomes "comCkKb"
    // and "tspcf1" becomes "tspkb1". Every occurrence is replaced, so a new base name must not
    // contain these letters by accident.
    if (kind_ == CfkbKind::Bundle)
        n.replace(QLatin1String("Cf"), QLatin1String("Kb"))
            .replace(QLatin1String("cf"), QLatin1String("kb"));
    return n;
}

CfkbTab::CfkbTab(CfkbKind kind, TF_Cfkb* window) : kind_(kind), window_(window) {
    const bool split = kind_ == CfkbKind::Split;
    const QString word = split ? QStringLiteral("拆分") : QStringLiteral("捆绑");
    setObjectName(name("tabCf"));

    // Header.
    auto* head = new QHBoxLayout;
    // This name is written out per kind because "gldjh" holds no "cf" that name() could swap.
    number_ = Field(split ? QStringLiteral("gldjh") : QStringLiteral("gldjhkb"));
    head->addWidget(new QLabel(QStringLiteral("单号：")));
    head->addWidget(number_);
    date_ = billDateEdit("dateCf");
    date_->setObjectName(name("dateCf"));
    head->addWidget(new QLabel(word + QStringLiteral("日期：")));
    head->addWidget(date_);
    comUser_ = new QComboBox;
    comUser_->setObjectName(name("comUserCf"));
    head->addWidget(new QLabel(QStringLiteral("经办人：")));
    head->addWidget(comUser_);
    note_ = keyEdit("tnotecf", 32);
    note_->setObjectName(name("tnotecf"));
    head->addWidget(new QLabel(QStringLiteral("备 注：")));
    head->addWidget(note_, 1);

    steps_ = new QStackedWidget;
    // Gives each page its own cancel button, numbered by step, for example "btnCancelKb2" on the
    // bundle's second page. It rejects the whole window and deletes no stored lines itself;
    // StartCfkbLines() removes leftovers when step 1 is next left under the same number.
    const auto cancel = [this](QBoxLayout* row, int step) {
        QPushButton* b =
            Button(row, name("btnCancelCf") + QString::number(step), QStringLiteral("取消(Esc)"));
        connect(b, &QPushButton::clicked, window_, &QDialog::reject);
    };

    // Step 1: the single item.
    auto* step1 = new QGroupBox(split ? QStringLiteral("选择要拆分的商品")
                                      : QStringLiteral("选择捆绑成的商品"));
    comCk_ = new QComboBox;
    comCk_->setObjectName(name("comCkCf"));
    code_ = keyEdit("tspcf", 32);
    code_->setObjectName(name("tspcf"));
    QPushButton* pick1 = pickerButton("btnSeleCf");
    pick1->setObjectName(name("btnSeleCf"));
    qtyBox_ = NumberBox(name("tslcf"), false);
    lname_ = Field(name("lnamecf"));
    lstock_ = Field(name("lkccf"));
    lmodel_ = Field(name("lggcf"));
    lunit_ = Field(name("ldwcf"));
    lcost_ = Field(name("lcbjcf"));
    lamount_ = Field(name("lzjecf"));
    auto* g1 = new QGridLayout;
    g1->addWidget(new QLabel(split ? QStringLiteral("出库仓库：") : QStringLiteral("入库仓库：")),
                  0, 0);
    g1->addWidget(comCk_, 0, 1);
    g1->addWidget(new QLabel(QStringLiteral("商品编号：")), 1, 0);
    g1->addLayout(editWithButton(code_, pick1), 1, 1);
    g1->addWidget(new QLabel(word + QStringLiteral("数量：")), 2, 0);
    g1->addWidget(qtyBox_, 2, 1);
    g1->addWidget(new QLabel(QStringLiteral("商品名称：")), 0, 2);
    g1->addWidget(lname_, 0, 3);
    g1->addWidget(new QLabel(QStringLiteral("当前库存：")), 1, 2);
    g1->addWidget(lstock_, 1, 3);
    g1->addWidget(new QLabel(QStringLiteral("规格型号：")), 2, 2);
    g1->addWidget(lmodel_, 2, 3);
    g1->addWidget(new QLabel(QStringLiteral("单        位：")), 3, 2);
    g1->addWidget(lunit_, 3, 3);
    g1->addWidget(new QLabel(split ? QStringLiteral("成  本  价：") : QStringLiteral("库存成本：")),
                  4, 2);
    g1->addWidget(lcost_, 4, 3);
    if (split) {
        g1->addWidget(new QLabel(QStringLiteral("拆分总额：")), 5, 2);
        g1->addWidget(lamount_, 5, 3);
    } else {
        // The bundle shows no amount: the field stays hidden, owned by the step.
        lamount_->setParent(step1);
        // The label has to exist for both kinds because recomputeAmount() and reset() write to it
        // without asking for the kind.
        lamount_->hide();
    }
    auto* row1 = new QHBoxLayout;
    row1->addStretch();
    QPushButton* next1 = Button(row1, name("btnNextCf1"), QStringLiteral("下一步(&N)"));
    cancel(row1, 1);
    auto* lay1 = new QVBoxLayout(step1);
    lay1->addLayout(g1);
    lay1->addStretch();
    lay1->addLayout(row1);
    // The order of the three addWidget calls on steps_ fixes the step numbers: step() and
    // showStep() take page index 0 as step 1, so a page inserted in between shifts all later
    // steps.
    steps_->addWidget(step1);

    // Step 2: the single item's summary and the component lines.
    auto* step2 = new QWidget;
    auto* info = new QGroupBox(split ? QStringLiteral("被拆分的商品信息")
                                     : QStringLiteral("捆绑成的商品信息"));
    l2sn_ = Field(name("l2sncf"));
    l2name_ = Field(name("l2namecf"));
    l2ck_ = Field(name("l2ckcf"));
    l2qty_ = Field(name("l2slcf"));
    l2amount_ = Field(name("l2jecf"));
    auto* infoLay = new QHBoxLayout(info);
    const QList<std::pair<QString, QLabel*>> infoFields = {
        {QStringLiteral("商品编号："), l2sn_},
        {QStringLiteral("商品名称："), l2name_},
        {QStringLiteral("仓库名称："), l2ck_},
        {word + QStringLiteral("数量："), l2qty_},
        {split ? QStringLiteral("拆分金额：") : QStringLiteral("库存成本："), l2amount_}};
    for (const auto& [caption, label] : infoFields) {
        infoLay->addWidget(new QLabel(caption));
        infoLay->addWidget(label);
    }
    auto* parts =
        new QGroupBox(split ? QStringLiteral("拆分成的商品") : QStringLiteral("捆绑的商品"));
    component_ = keyEdit("tspcf1", 32);
    component_->setObjectName(name("tspcf1"));
    QPushButton* pick2 = pickerButton("btnSeleCf1");
    pick2->setObjectName(name("btnSeleCf1"));
    auto* partRow = new QHBoxLayout;
    partRow->addWidget(new QLabel(QStringLiteral("商品编号/名称：")));
    partRow->addLayout(editWithButton(component_, pick2), 1);
    QPushButton* add = Button(partRow, name("btnAddCf"), QStringLiteral("新增商品"));
    btnModi_ = Button(partRow, name("btnModiCf"), QStringLiteral("修改商品"));
    btnDele_ = Button(partRow, name("btnDeleCf"), QStringLiteral("删除商品"));
    lines_ = new DataGrid;
    lines_->setObjectName(name("gridCfsp"));
    lines_->addColumn(QStringLiteral("g_sn"), QStringLiteral("商品编号"), 90);
    lines_->addColumn(QStringLiteral("g_name"), QStringLiteral("商品名称"), 140);
    lines_->addColumn(QStringLiteral("sl"), word + QStringLiteral("数量"), 70,
                      BillQuantityColumn());
    lines_->addColumn(QStringLiteral("dj"), word + QStringLiteral("单价"), 70, BillMoneyColumn());
    lines_->addColumn(QStringLiteral("dw_name"), QStringLiteral("单位"), 50);
    lines_->addColumn(QStringLiteral("gg_name"), QStringLiteral("规格型号"), 80);
    lines_->addColumn(QStringLiteral("color_name"), QStringLiteral("颜色"), 50);
    lines_->addColumn(QStringLiteral("zje"), QStringLiteral("总金额"), 90, BillMoneyColumn());
    lines_->addColumn(QStringLiteral("ck_name"),
                      split ? QStringLiteral("入库仓库") : QStringLiteral("出库仓库"), 90);
    lines_->setFooter(
        0, FooterItem::Caption(split ? QStringLiteral("商品数：") : QStringLiteral("合计：")));
    lines_->setFooter(1, FooterItem::Count());
    lines_->setFooter(QStringLiteral("sl"), FooterItem::Sum());
    lines_->setFooter(QStringLiteral("zje"), FooterItem::Sum());
    const QString linesQuery = split ? QStringLiteral("Q_Cfsp") : QStringLiteral("Q_Kbsp");
    // The named query belongs to the data module and can still hold rows from an earlier use, so
    // it is emptied before the grid shows it. Split and bundle use different names, which lets
    // each tab keep its own lines.
    F_DataModule->NamedQuery(linesQuery)->clear();
    lines_->setModel(F_DataModule->NamedQuery(linesQuery));

    linePanel_ = new QFrame;
    linePanel_->setObjectName(name("panelLineCf"));
    linePanel_->setFrameShape(QFrame::StyledPanel);
    l3sn_ = Field(name("l3sncf"));
    l3name_ = Field(name("l3namecf"));
    comCk2_ = new QComboBox;
    comCk2_->setObjectName(name("comCkCf2"));
    lineQty_ = NumberBox(name("tcfsl"), false);
    lineCost_ = NumberBox(name("tcfcb"), true);
    auto* panelLay = new QHBoxLayout(linePanel_);
    const QList<std::pair<QString, QWidget*>> panelFields = {
        {QStringLiteral("商品编号："), l3sn_},
        {QStringLiteral("商品名称："), l3name_},
        {split ? QStringLiteral("入库仓库：") : QStringLiteral("出库仓库："), comCk2_},
        {word + QStringLiteral("数量："), lineQty_},
        {word + QStringLiteral("成本："), lineCost_}};
    for (const auto& [caption, w] : panelFields) {
        panelLay->addWidget(new QLabel(caption));
        panelLay->addWidget(w);
    }
    QPushButton* lineOk = Button(panelLay, name("btnLineOkCf"), QStringLiteral("确定"));
    QPushButton* lineCancel = Button(panelLay, name("btnLineCancelCf"), QStringLiteral("取消"));
    linePanel_->hide();

    auto* partsLay = new QVBoxLayout(parts);
    partsLay->addLayout(partRow);
    partsLay->addWidget(lines_, 1);
    partsLay->addWidget(linePanel_);
    auto* row2 = new QHBoxLayout;
    row2->addStretch();
    QPushButton* prev2 = Button(row2, name("btnPrevCf2"), QStringLiteral("上一步(&P)"));
    btnNext2_ = Button(row2, name("btnNextCf2"), QStringLiteral("下一步(&N)"));
    cancel(row2, 2);
    auto* lay2 = new QVBoxLayout(step2);
    lay2->setContentsMargins(0, 0, 0, 0);
    lay2->addWidget(info);
    lay2->addWidget(parts, 1);
    lay2->addLayout(row2);
    steps_->addWidget(step2);

    // Step 3: the preview.
    auto* step3 = new QGroupBox(QStringLiteral("拆分结果"));
    preview_ = new DataGrid;
    preview_->setObjectName(name("gridCfspTmp"));
    preview_->addColumn(QStringLiteral("g_sn"), QStringLiteral("商品编号"), 90);
    preview_->addColumn(QStringLiteral("g_name"), QStringLiteral("商品名称"), 140);
    for (const auto& [field, caption] : QList<std::pair<QString, QString>>{
             {QStringLiteral("tmp_cksl"), QStringLiteral("出库数量")},
             {QStringLiteral("tmp_ckje"), QStringLiteral("出库金额")},
             {QStringLiteral("tmp_rksl"), QStringLiteral("入库数量")},
             {QStringLiteral("tmp_rkje"), QStringLiteral("入库金额")}}) {
        // The field name decides the format: "tmp_ckje" ends in "je" and is shown as money,
        // "tmp_cksl" does not and is shown as a quantity. A field added to this list has to follow
        // that ending.
        const bool money = field.endsWith(QLatin1String("je"));
        preview_->addColumn(field, caption, 80, money ? BillMoneyColumn() : BillQuantityColumn());
        preview_->setFooter(field, FooterItem::Sum());
    }
    preview_->addColumn(QStringLiteral("tmp_currkc"), QStringLiteral("当前库存数量"), 90,
                        BillQuantityColumn());
    preview_->addColumn(QStringLiteral("tmp_kc"), word + QStringLiteral("后库存数量"), 100,
                        BillQuantityColumn());
    preview_->setFooter(0, FooterItem::Caption(QStringLiteral("合计：")));
    preview_->setFooter(1, FooterItem::Count());
    // Both kinds preview from the same SQL, which takes no kind, but through separate named
    // queries, so each grid is bound to its own result.
    const QString previewQuery = split ? QStringLiteral("Q_CfspTmp") : QStringLiteral("Q_CfspTmp1");
    F_DataModule->NamedQuery(previewQuery)->clear();
    preview_->setModel(F_DataModule->NamedQuery(previewQuery));
    auto* row3 = new QHBoxLayout;
    row3->addStretch();
    QPushButton* prev3 = Button(row3, name("btnPrevCf3"), QStringLiteral("上一步(&P)"));
    QPushButton* saveButton = Button(row3, name("btnSaveCf"), QStringLiteral("确定(F5)"));
    cancel(row3, 3);
    auto* lay3 = new QVBoxLayout(step3);
    lay3->addWidget(preview_, 1);
    lay3->addLayout(row3);
    steps_->addWidget(step3);

    auto* lay = new QVBoxLayout(this);
    lay->addLayout(head);
    lay->addWidget(steps_, 1);

    connect(date_, &QDateEdit::dateChanged, this, &CfkbTab::dateChanged);
    // currentIndexChanged also fires when code fills the combo or sets its index, as date_'s
    // dateChanged does for setDate(). Both slots therefore return early while initialising_ is
    // set.
    connect(comCk_, &QComboBox::currentIndexChanged, this, &CfkbTab::warehouseChanged);
    connect(qtyBox_, &QLineEdit::textEdited, this, &CfkbTab::quantityChanged);
    // textEdited fires for typing only, not for setText(). That is why showSingle() and
    // takeComponent() can write a code into its box without opening the goods list again, and why
    // code that sets the quantity box does not reach quantityChanged().
    connect(code_, &QLineEdit::textEdited, this,
            [this](const QString& t) { window_->openGoods(this, false, t); });
    connect(pick1, &QPushButton::clicked, this,
            [this] { window_->openGoods(this, false, code_->text()); });
    connect(next1, &QPushButton::clicked, this, &CfkbTab::nextFromStep1);
    // Typing a component starts a new line: a panel still open for another line closes.
    connect(component_, &QLineEdit::textEdited, this, [this](const QString& t) {
        closeLinePanel();
        window_->openGoods(this, true, t);
    });
    connect(pick2, &QPushButton::clicked, this, &CfkbTab::addLine);
    connect(add, &QPushButton::clicked, this, &CfkbTab::addLine);
    connect(btnModi_, &QPushButton::clicked, this, &CfkbTab::modifyLine);
    connect(btnDele_, &QPushButton::clicked, this, &CfkbTab::deleteLine);
    connect(lineOk, &QPushButton::clicked, this, &CfkbTab::confirmLine);
    connect(lineCancel, &QPushButton::clicked, this, &CfkbTab::closeLinePanel);
    connect(prev2, &QPushButton::clicked, this, &CfkbTab::back);
    connect(btnNext2_, &QPushButton::clicked, this, &CfkbTab::nextFromStep2);
    connect(prev3, &QPushButton::clicked, this, &CfkbTab::back);
    connect(saveButton, &QPushButton::clicked, this, [this] { save(); });
}

int CfkbTab::step() const {
    return steps_->currentIndex() + 1;
}

QString CfkbTab::billNo() const {
    return number_->text();
}

// Gives an empty code when no warehouse is selected, which the step 1 check answers with its own
// refusal.
QString CfkbTab::warehouseKey() const {
    return comCk_->currentIndex() < 0 ? QString() : ComboKey(comCk_);
}

// From step 2 on the code accepted by nextFromStep1() counts; on step 1 it is whatever stands in
// the box, trimmed. After going back to step 1 the box counts again, even if it differs from
// single_.
QString CfkbTab::singleCode() const {
    return step() > 1 ? single_ : code_->text().trimmed();
}

void CfkbTab::showStep(int step) {
    steps_->setCurrentIndex(step - 1);
}

// Selects the warehouse with this code, or falls back to the default warehouse when the code is
// empty or not in the list. The flag keeps warehouseChanged() from running, so the item's stock
// and cost are not read again here. Restoring the previous flag value, not false, keeps the call
// usable while another initialisation is under way.
void CfkbTab::selectWarehouse(const QString& ckSn) {
    const bool was = std::exchange(initialising_, true);
    const int i = ckSn.isEmpty() ? -1 : comCk_->findData(ckSn);
    if (i >= 0)
        comCk_->setCurrentIndex(i);
    else
        SelectComboKeyOrFirst(comCk_, GetDefaultCkSn());
    initialising_ = was;
}

// Starts a fresh bill on step 1. The flag stays up for the whole method, because setDate() would
// otherwise reach dateChanged() and move the lines of the number still on screen. A database error
// is caught inside, so the text fields are still cleared and the flag is lowered again. The line
// grid keeps its rows until step 2 is entered and linesChanged() reads it anew.
void CfkbTab::reset() {
    initialising_ = true;
    window_->hideGoods();
    showStep(1);
    closeLinePanel();
    try {
        date_->setDate(QDate::currentDate());
        // Remembers the date the shown number belongs to; dateChanged() compares against it to
        // tell a real change from a repeat.
        numberDate_ = date_->date().toString(kDateFormat);
        number_->setText(NextStockBillNo(CfkbBillKind(kind_)));
        FillKeyedComboWhere(comUser_, QStringLiteral("jxc_user"), QStringLiteral("u_name"),
                            QStringLiteral("u_sn"), QStringLiteral("id"), CfkbHandlerWhere(),
                            QString());
        comUser_->setCurrentIndex(comUser_->count() > 0 ? 0 : -1);
        FillKeyedCombo(comCk_, QStringLiteral("jxc_ckxx"), QStringLiteral("ck_name"),
                       QStringLiteral("ck_sn"), QStringLiteral("id"), QString());
        comCk_->setCurrentIndex(comCk_->count() > 0 ? 0 : -1);
        FillKeyedCombo(comCk2_, QStringLiteral("jxc_ckxx"), QStringLiteral("ck_name"),
                       QStringLiteral("ck_sn"), QStringLiteral("id"), QString());
        comCk2_->setCurrentIndex(comCk2_->count() > 0 ? 0 : -1);
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
    }
    note_->clear();
    code_->clear();
    component_->clear();
    for (QLabel* l : {lname_, lstock_, lmodel_, lunit_, lcost_, lamount_}) l->clear();
    qtyBox_->setText(QStringLiteral("1"));
    single_.clear();
    initialising_ = false;
}

void CfkbTab::showSingle(const CfkbItem& item, bool found) {
    code_->setText(item.goodsSn);
    lname_->setText(item.name);
    lmodel_->setText(item.model);
    lunit_->setText(item.unit);
    // For a split, blank stock and cost mean that no item is shown, and recomputeAmount() then
    // leaves the amount blank too. A bundle shows its figures in either case, so a target without
    // stock appears with 0.
    lstock_->setText(found || kind_ == CfkbKind::Bundle ? MoneyText(item.stock) : QString());
    lcost_->setText(found || kind_ == CfkbKind::Bundle ? MoneyText(item.cost) : QString());
    recomputeAmount();
}

// Uses the two labels as the sign that an item is shown. Quantity 3 at cost 12.5 gives 37.5, and
// an empty quantity box counts as 0. The cost is parsed back from the label's text, whereas the
// step 2 summary uses the value as read from the database.
void CfkbTab::recomputeAmount() {
    if (lcost_->text().isEmpty() || lstock_->text().isEmpty()) {
        lamount_->clear();
        return;
    }
    lamount_->setText(MoneyText(CfkbValue(qtyBox_->text().toDouble(), lcost_->text().toDouble())));
}

void CfkbTab::takeSingle(const CfkbGoodsRow& row) {
    try {
        // Only the code is taken from the picked row; stock and cost are read again for the
        // warehouse selected now.
        showSingle(ReadCfkbItem(kind_, warehouseKey(), row.goodsSn), true);
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
    }
}

void CfkbTab::takeComponent(const CfkbGoodsRow& row) {
    component_->setText(row.goodsSn);
    l3sn_->setText(row.goodsSn);
    l3name_->setText(row.name);
    lineQty_->setText(QStringLiteral("1"));
    lineCost_->setText(MoneyText(row.price));
    try {
        // The list is filled again for each component so that it matches the warehouses stored
        // now. If that fails, the error is shown and the panel still opens with whatever entries
        // the combo holds.
        FillKeyedCombo(comCk2_, QStringLiteral("jxc_ckxx"), QStringLiteral("ck_name"),
                       QStringLiteral("ck_sn"), QStringLiteral("id"), QString());
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
    }
    // Starts from the first warehouse, or none when the list is empty. With the bill's warehouse
    // at index 2, a bundle line preselects 2 while a split line stays at 0; the user can still
    // choose another.
    int at = comCk2_->count() > 0 ? 0 : -1;
    // A bundle component is taken from the bill's warehouse, whose stock the picker showed.
    if (kind_ == CfkbKind::Bundle) {
        const int bill = comCk2_->findData(warehouseKey());
        if (bill >= 0) at = bill;
    }
    comCk2_->setCurrentIndex(at);
    // A goods row taken opens the panel for a new line, whatever the panel showed before.
    lineMode_ = QStringLiteral("add");
    panelLineId_ = 0;
    linePanel_->show();
}

void CfkbTab::warehouseChanged() {
    // Without a code there is nothing to read again, and changes made by code while the tab is
    // being set up do not count as a choice.
    if (initialising_ || code_->text().trimmed().isEmpty()) return;
    try {
        const CfkbItem item = ReadCfkbItem(kind_, warehouseKey(), code_->text().trimmed());
        if (item.found) {
            lstock_->setText(MoneyText(item.stock));
            lcost_->setText(MoneyText(item.cost));
            recomputeAmount();
        } else if (kind_ == CfkbKind::Bundle) {
            // A bundle keeps its target code and shows 0 for a warehouse without a stock row. A
            // split can only take goods that lie in the warehouse, so the branch below drops the
            // item and puts the quantity back to 1.
            lstock_->setText(QStringLiteral("0"));
            lcost_->setText(QStringLiteral("0"));
        } else {
            for (QLabel* l : {lname_, lstock_, lmodel_, lunit_, lcost_, lamount_}) l->clear();
            code_->clear();
            qtyBox_->setText(QStringLiteral("1"));
        }
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
    }
}

void CfkbTab::quantityChanged() {
    if (!lcost_->text().isEmpty() && !lstock_->text().isEmpty()) recomputeAmount();
}

void CfkbTab::dateChanged() {
    if (initialising_) return;
    const QString date = date_->date().toString(kDateFormat);
    // A signal for the date the number already has must not ask for another number.
    if (date == numberDate_) return;
    try {
        // The lines already stored move with the number, so header and lines keep one.
        number_->setText(CarryCfkbLines(kind_, billNo(), date));
        // If the carry throws, this stays at the old date, so choosing that date again returns
        // early and the number shown still fits it.
        numberDate_ = date;
    } catch (const DbError&) {
        // A date that gives no number keeps the number shown.
    }
    // The line query is bound to the bill number, so the open grid has to be read again under the
    // new one.
    if (step() == 2) linesChanged();
}

void CfkbTab::nextFromStep1() {
    CfkbStepCheck check;
    try {
        check = CheckCfkbStep1(kind_, comCk_->count() == 0 ? QString() : warehouseKey(),
                               code_->text(), qtyBox_->text());
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
        return;
    }
    // The typed code's own stock and cost are shown, whatever was picked before.
    if (check.item.found) showSingle(check.item, true);
    if (!check.refusal.isEmpty()) {
        Prompt::Info(check.refusal, this);
        return;
    }
    // From here on the bill uses these copies and not the step 1 widgets. They change only when
    // this method passes its check again.
    single_ = check.item.goodsSn;
    qty_ = check.qty;
    cost_ = check.item.cost;
    stock_ = check.item.stock;
    l2sn_->setText(single_);
    l2name_->setText(check.item.name);
    l2ck_->setText(comCk_->currentText());
    l2qty_->setText(MoneyText(qty_));
    // A split shows the whole amount, 5 at 12.5 giving 62.5, while a bundle shows the cost of one
    // unit, 12.5.
    l2amount_->setText(kind_ == CfkbKind::Split ? MoneyText(CfkbValue(qty_, cost_))
                                                : MoneyText(cost_));
    try {
        // This deletes every line stored under the number, including those entered before the user
        // went back to step 1, so passing step 1 again always starts with an empty list. On an
        // error the tab stays on step 1.
        StartCfkbLines(kind_, billNo());
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
        return;
    }
    component_->clear();
    closeLinePanel();
    showStep(2);
    linesChanged();
}

// Reads the stored lines again and brings the panel and the buttons into line with them. It has to
// follow each change of the lines or of the number, because the grid shows the query's result and
// not a list kept here.
void CfkbTab::linesChanged() {
    try {
        F_DataModule->OpenNamedQuery(
            kind_ == CfkbKind::Split ? QStringLiteral("Q_Cfsp") : QStringLiteral("Q_Kbsp"),
            CfkbLinesSql(kind_), {billNo()});
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
    }
    // A panel open for a line that is gone has nothing left to change.
    if (lineMode_ == QLatin1String("modi") && !lines_->shows(QStringLiteral("id"), panelLineId_))
        closeLinePanel();
    const bool has = lines_->rowCount() > 0;
    btnNext2_->setEnabled(has);
    btnModi_->setEnabled(has);
    btnDele_->setEnabled(has);
}

// Falls back to the first row when the grid has no current one, so modify and delete act on that
// row. 0 stands for no line, and both callers stop on it.
qint64 CfkbTab::currentLineId() const {
    if (lines_->rowCount() == 0) return 0;
    const int row = lines_->currentRow() >= 0 ? lines_->currentRow() : 0;
    return lines_->value(row, QStringLiteral("id")).toLongLong();
}

void CfkbTab::addLine() {
    // The panel opens for the new line when a goods row is taken; until then none is open.
    closeLinePanel();
    window_->openGoods(this, true, component_->text());
}

void CfkbTab::modifyLine() {
    const qint64 id = currentLineId();
    if (id == 0) return;
    closeLinePanel();
    try {
        // The line is read from the database by its id, not from the grid's cells, and a line that
        // no longer exists leaves the panel closed.
        const CfkbLine line = ReadCfkbLine(kind_, id);
        if (!line.found) return;
        FillKeyedCombo(comCk2_, QStringLiteral("jxc_ckxx"), QStringLiteral("ck_name"),
                       QStringLiteral("ck_sn"), QStringLiteral("id"), QString());
        l3sn_->setText(line.goodsSn);
        l3name_->setText(line.name);
        lineQty_->setText(MoneyText(line.qty));
        lineCost_->setText(MoneyText(line.cost));
        // findData() gives -1 for a warehouse no longer in the list. The combo then shows no
        // selection, and confirmLine() passes an empty code to the check.
        comCk2_->setCurrentIndex(comCk2_->findData(line.ckSn));
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
        return;
    }
    // Mode and id are set only after the read has succeeded, so a failed read cannot leave
    // confirmLine() with a half-filled line to write.
    lineMode_ = QStringLiteral("modi");
    panelLineId_ = id;
    linePanel_->show();
}

// Forgets the mode and the line id together with hiding the panel, so nothing entered for an
// earlier line can be confirmed later. Methods that open the panel set both again.
void CfkbTab::closeLinePanel() {
    linePanel_->hide();
    lineMode_.clear();
    panelLineId_ = 0;
}

void CfkbTab::deleteLine() {
    const qint64 id = currentLineId();
    if (id == 0) return;
    if (!Prompt::AskDestructive(QStringLiteral("您确定要删除该商品信息吗！"), this)) return;
    try {
        // The id was taken before the question was asked, so the line deleted is the one chosen
        // then, even if the current row has moved. The lines are read again after a failure too,
        // which also closes a panel left open for the deleted line.
        DeleteStockBillLine(CfkbBillKind(kind_), id);
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
    }
    linesChanged();
}

void CfkbTab::confirmLine() {
    // isHidden() asks about the panel's own state. isVisible() would also be false whenever a
    // parent page is not shown.
    if (lineMode_.isEmpty() || linePanel_->isHidden()) return;
    CfkbLine line;
    line.goodsSn = l3sn_->text();
    line.ckSn = comCk2_->currentIndex() < 0 ? QString() : ComboKey(comCk2_);
    try {
        // Besides judging the input, this call fills line.qty and line.cost from the two texts, so
        // it has to come before the write. On a refusal the panel stays open with what was typed.
        const QString refusal = CfkbLineRefusal(kind_, line.goodsSn, line.ckSn, lineQty_->text(),
                                                lineCost_->text(), &line.qty, &line.cost);
        if (!refusal.isEmpty()) {
            Prompt::Info(refusal, this);
            return;
        }
        // The line the panel was opened for, wherever the grid's current row is now.
        if (lineMode_ == QLatin1String("modi"))
            UpdateCfkbLine(kind_, panelLineId_, line);
        else
            AddCfkbLine(kind_, billNo(), line);
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
        return;
    }
    linesChanged();
    closeLinePanel();
}

void CfkbTab::nextFromStep2() {
    if (lines_->rowCount() == 0) return;
    try {
        // The preview table has to be filled before the query is opened, or the grid would show
        // the rows of an earlier preview. Each pass from step 2 builds it again, so changes made
        // after going back are included.
        FillCfkbPreview(entry());
        F_DataModule->OpenNamedQuery(
            kind_ == CfkbKind::Split ? QStringLiteral("Q_CfspTmp") : QStringLiteral("Q_CfspTmp1"),
            CfkbPreviewSql());
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
        return;
    }
    showStep(3);
}

// Only turns the page back; stored lines and the frozen item stay. Going from 3 to 2 therefore
// keeps the lines, but leaving step 1 again clears them.
void CfkbTab::back() {
    if (step() > 1) showStep(step() - 1);
}

// Collects the bill for the preview and the save. Code, quantity, cost and stock are those
// accepted at step 1, while date, warehouse, handler and note are read from their widgets at the
// moment of the call, so a note typed on step 3 still counts.
CfkbEntry CfkbTab::entry() const {
    CfkbEntry e;
    e.kind = kind_;
    e.billNo = billNo();
    e.date = date_->date().toString(kDateFormat);
    e.ckSn = warehouseKey();
    e.goodsSn = single_;
    e.qty = qty_;
    e.cost = cost_;
    e.stock = stock_;
    e.userSn = comUser_->currentIndex() < 0 ? QString() : ComboKey(comUser_);
    e.note = note_->text();
    return e;
}

// Saves from the preview page only and returns true only when the bill was posted; a wrong step, a
// refusal and a database error all give false and keep the entry.
bool CfkbTab::save() {
    if (step() != 3) return false;
    // One copy serves both the check and the posting, so what is written is exactly what was
    // checked.
    const CfkbEntry e = entry();
    try {
        const QString refusal = CfkbSaveRefusal(e);
        if (!refusal.isEmpty()) {
            Prompt::Info(refusal, this);
            return false;
        }
        PostCfkb(e);
    } catch (const DbError& err) {
        // Nothing was written: the bill stays on screen.
        Prompt::Error(err.message(), this);
        return false;
    }
    ShowTip(QStringLiteral("信息已成功保存！"));
    // Runs only after a successful posting, because it clears the entry and fetches the number for
    // the next bill.
    reset();
    return true;
}

}  // namespace jxc
