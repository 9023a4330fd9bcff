/*
 * Builds the partner windows for suppliers and customers alike: add or modify, search, list and
 * copy, with a PartnerKind choosing captions, columns and tables. The windows share the one query
 * per kind from PartnerQuery. The list moves that query to the grid's row before it opens the
 * modify window, which reads its partner from there. Windows are filled in Activate rather than in
 * the constructor, so they can be shown again, and the list and copy windows close their query in
 * done(). Checks and writes are left to the partner functions; their refusals come back as results
 * or as DbError and are shown as prompts.
 */
#include "partner_window.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableView>
#include <QVBoxLayout>

#include "datagrid.h"
#include "ghsgl.h"
#include "ghstype.h"
#include "globals.h"
#include "keyedcombo.h"
#include "khgl.h"
#include "khtype.h"
#include "lookups.h"
#include "modal.h"
#include "prompt.h"
#include "shortcode.h"
#include "skins.h"
#include "zone.h"

namespace jxc {

// The validator refuses an edit that would bring in one of these characters, so typing a-b leaves
// ab. Letters, digits and blanks pass, and so does an empty box. The edit is the validator's
// parent and deletes it.
void RefuseSearchCharacters(QLineEdit* edit) {
    // Codes 33 to 47 are !"#$%&'()*+,-./; 63 and 64 are ? and @.
    static const QRegularExpression allowed(QStringLiteral("[^!-/?@]*"));
    edit->setValidator(new QRegularExpressionValidator(allowed, edit));
}

namespace {

QPushButton* button(const QString& text, const QString& name, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    return b;
}

// A limit of 0 leaves Qt's own maximum length in force; the search key boxes use that.
QLineEdit* edit(const QString& name, int limit, QWidget* parent) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    if (limit > 0) e->setMaxLength(limit);
    return e;
}

// An empty name, or one the list does not hold, leaves the box without a selection, and input()
// then reads it as empty text. MatchFixedString compares the whole text but ignores case.
void selectByName(QComboBox* box, const QString& name) {
    box->setCurrentIndex(name.isEmpty() ? -1 : box->findText(name, Qt::MatchFixedString));
    if (box->currentIndex() < 0 && name.isEmpty()) box->setCurrentIndex(-1);
}

}  // namespace

// --- add / modify ---------------------------------------------------------------

PartnerEditWindow::PartnerEditWindow(const PartnerKind& kind, bool modify, const QString& tag,
                                     QWidget* parent)
    : BaseWindow(parent), kind_(kind), modify_(modify), tag_(tag) {
    const bool s = kind.supplier;
    setWindowTitle(s ? (modify ? QStringLiteral("修改供货商") : QStringLiteral("添加供货商"))
                     : (modify ? QStringLiteral("修改客户") : QStringLiteral("增加客户")));
    // The length limits in this constructor (64, 16, 32, 64, 255) repeat the kPartner...MaxLength
    // constants that bound an import into the same columns. Change both together, or an import
    // could bring in text that cannot be typed here.
    name_ = edit(QStringLiteral("tname"), 64, this);
    type_ = new QComboBox(this);
    type_->setObjectName(QStringLiteral("ctype"));
    zone_ = new QComboBox(this);
    zone_->setObjectName(QStringLiteral("czone"));
    contact_ = edit(QStringLiteral("tlxr"), 16, this);
    tele_ = edit(QStringLiteral("ttele"), 32, this);
    balance_ = new QDoubleSpinBox(this);
    balance_->setObjectName(QStringLiteral("tlwje"));
    balance_->setPrefix(QStringLiteral("￥"));
    balance_->setDecimals(2);
    // The spin box keeps typed amounts within this range. AddPartner and ModifyPartner still apply
    // the rule for numbers on their own and may answer BalanceRefused.
    balance_->setRange(-999999.99, 9999999.99);
    balance_->setGroupSeparatorShown(true);
    address_ = edit(QStringLiteral("taddress"), 64, this);
    note_ = edit(QStringLiteral("tnote"), 255, this);
    default_ = new QCheckBox(s ? QStringLiteral("默认供货商") : QStringLiteral("默认客户"), this);
    default_->setObjectName(QStringLiteral("cdefault"));
    forbid_ = new QCheckBox(QStringLiteral("禁用"), this);
    forbid_->setObjectName(QStringLiteral("cforbid"));

    auto* typeBtn = button(QStringLiteral("..."), QStringLiteral("btnType"), this);
    auto* zoneBtn = button(QStringLiteral("..."), QStringLiteral("btnZone"), this);
    // Puts a field and its "..." button on one form line; the stretch of 1 lets the field take the
    // spare width.
    auto row = [this](QWidget* w, QWidget* extra) {
        auto* box = new QWidget(this);
        auto* h = new QHBoxLayout(box);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(w, 1);
        h->addWidget(extra);
        return box;
    };
    auto* form = new QFormLayout;
    form->addRow(s ? QStringLiteral("供货商名称：") : QStringLiteral("客户名称："), name_);
    form->addRow(s ? QStringLiteral("供货商类型：") : QStringLiteral("客户类型："),
                 row(type_, typeBtn));
    form->addRow(QStringLiteral("所属地区："), row(zone_, zoneBtn));
    form->addRow(QStringLiteral("联系人："), contact_);
    form->addRow(QStringLiteral("联系电话："), tele_);
    form->addRow(s ? QStringLiteral("期初应付：") : QStringLiteral("期初应收："), balance_);
    // The explanation of the opening balance is left out in one case only, when a supplier is
    // modified. Both customer windows and the supplier's add window show it.
    if (!s || !modify) {
        auto* hint =
            new QLabel(s ? QStringLiteral("(期初应付:新增此供应商时,我方目前欠此供应商的货款金额.)")
                         : QStringLiteral("(期初应收:新增此客户时,此客户目前欠我方的货款金额.)"),
                       this);
        Skins::setTone(hint, TextTone::Alert);
        hint->setWordWrap(true);
        form->addRow(QString(), hint);
    }
    form->addRow(QStringLiteral("联系地址："), address_);
    form->addRow(QStringLiteral("备        注："), note_);
    auto* flags = new QHBoxLayout;
    flags->addWidget(default_);
    flags->addWidget(forbid_);
    flags->addStretch();
    form->addRow(QString(), flags);

    ok_ = button(QStringLiteral("确定(F5)"), QStringLiteral("btnOK"), this);
    auto* cancel = button(QStringLiteral("取消(Esc)"), QStringLiteral("btnCancel"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel);
    auto* v = new QVBoxLayout(this);
    v->addLayout(form);
    v->addLayout(buttons);
    setMainButton(ok_);
    setMinimumWidth(420);

    connect(ok_, &QPushButton::clicked, this, [this] { save(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(typeBtn, &QPushButton::clicked, this, [this] { openClassWindow(false); });
    connect(zoneBtn, &QPushButton::clicked, this, [this] { openClassWindow(true); });
}

void PartnerEditWindow::fillTypes() {
    FillCxComboItems(type_, kind_.typeTable, kind_.typeColumn, QStringLiteral("id"),
                     QStringLiteral("1"), QString());
}

void PartnerEditWindow::fillZones() {
    FillCxComboItems(zone_, QStringLiteral("jxc_zone"), QStringLiteral("z_name"),
                     QStringLiteral("id"), QStringLiteral("1"), QString());
}

// Prepares the window for each showing. Adding resets every field. Modifying takes the partner on
// the query's current row, so the caller must have placed that row first.
void PartnerEditWindow::Activate() {
    if (!modify_) {
        fillTypes();
        fillZones();
        type_->setCurrentIndex(0);
        zone_->setCurrentIndex(0);
        for (QLineEdit* e : {name_, contact_, tele_, address_, note_}) e->clear();
        balance_->setValue(0);
        default_->setChecked(false);
        forbid_->setChecked(false);
        name_->setFocus();
        return;
    }
    // Kept for save(), which writes to this code even if the query has moved in the meantime.
    code_ = CurrentPartnerCode(kind_);
    const bool business = PartnerHasBusiness(kind_, code_);
    // Must come before LoadPartner: the supplier's balance is read from ghs_lwje2, which this call
    // sets to the negated ghs_lwje. A ghs_lwje of -500 is thus shown as 500 payable.
    if (kind_.supplier) RefreshGhsPayable();
    // The lists are filled before selectByName looks in them, and again at each showing, as types
    // and regions may have changed since.
    fillTypes();
    fillZones();
    const PartnerInput in = LoadPartner(kind_, code_);
    name_->setText(in.name);
    contact_->setText(in.contact);
    tele_->setText(in.tele);
    address_->setText(in.address);
    note_->setText(in.note);
    balance_->setValue(in.balance);
    default_->setChecked(in.isDefault);
    forbid_->setChecked(in.forbid);
    selectByName(type_, in.type);
    selectByName(zone_, in.region);
    // Set in both directions because the window is reused: a partner without business must get
    // back the fields that the previous one had locked.
    name_->setEnabled(!business);
    balance_->setEnabled(!business);
}

// Hands the fields over as typed, without trimming. A box with no selection yields empty text,
// which PartnerInput takes as no type or no region.
PartnerInput PartnerEditWindow::input() const {
    PartnerInput in;
    in.name = name_->text();
    in.type = type_->currentText();
    in.region = zone_->currentText();
    in.contact = contact_->text();
    in.tele = tele_->text();
    in.balance = balance_->value();
    in.address = address_->text();
    in.note = note_->text();
    in.isDefault = default_->isChecked();
    in.forbid = forbid_->isChecked();
    return in;
}

// Closes the window only on Saved. A DbError or a refusal is shown and the window stays open with
// what was typed, so the user can correct it and press OK again.
void PartnerEditWindow::save() {
    PartnerSaveResult r;
    try {
        // The enabled state of the balance box doubles as the balanceEditable argument. With
        // business on the books Activate has disabled it, and ModifyPartner then leaves the stored
        // balance alone. Enabling the box for another reason would therefore also let the balance
        // be written.
        r = modify_ ? ModifyPartner(kind_, code_, input(), balance_->isEnabled())
                    : AddPartner(kind_, input());
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
        return;
    }
    if (r != PartnerSaveResult::Saved) {
        Prompt::Info(PartnerSaveMessage(kind_, r, balance_->value()), this);
        name_->setFocus();
        return;
    }
    accept();
}

// callerTag is a global that names this window while the class window is open;
// PartnerEditWindowByTag turns it back into the window whose list is to be refilled. It has to be
// set before ShowModal and is emptied once that returns, so that a later opening from elsewhere is
// not taken for this one.
void PartnerEditWindow::openClassWindow(bool region) {
    callerTag = tag_;
    BaseWindow* w = nullptr;
    if (region)
        w = EnsureZone();
    else if (kind_.supplier)
        w = EnsureGhsglType();
    else
        w = EnsureKhglType();
    ShowModal(w);
    callerTag.clear();
}

// The four tags are those listed in PartnerClassKind::openerTags. Any other tag, the empty one
// included, gives nullptr, so callers must test the result.
PartnerEditWindow* PartnerEditWindowByTag(const QString& tag) {
    if (tag == QLatin1String("ghsgl_add")) return F_Ghsgl_Add;
    if (tag == QLatin1String("ghsgl_modi")) return F_Ghsgl_Modi;
    if (tag == QLatin1String("khgl_add")) return F_Khgl_Add;
    if (tag == QLatin1String("khgl_modi")) return F_Khgl_Modi;
    return nullptr;
}

// --- search dialog --------------------------------------------------------------

PartnerSearchWindow::PartnerSearchWindow(const PartnerKind& kind, QWidget* parent)
    : BaseWindow(parent) {
    setWindowTitle(kind.supplier ? QStringLiteral("供货商查找") : QStringLiteral("客户查找"));
    name_ = edit(QStringLiteral("tname"), 64, this);
    contact_ = edit(QStringLiteral("tlxr"), 16, this);
    tele_ = edit(QStringLiteral("ttele"), 32, this);
    address_ = edit(QStringLiteral("taddress"), 64, this);
    auto* form = new QFormLayout;
    form->addRow(kind.supplier ? QStringLiteral("供货商名称：") : QStringLiteral("客户名称："),
                 name_);
    form->addRow(QStringLiteral("联系人："), contact_);
    form->addRow(QStringLiteral("联系电话："), tele_);
    form->addRow(QStringLiteral("联系地址："), address_);
    auto* ok = button(QStringLiteral("确定(F5)"), QStringLiteral("btnOK"), this);
    auto* cancel = button(QStringLiteral("取消(Esc)"), QStringLiteral("btnCancel"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* v = new QVBoxLayout(this);
    v->addLayout(form);
    v->addLayout(buttons);
    setMainButton(ok);
    connect(ok, &QPushButton::clicked, this, [this] {
        // The order name, contact, telephone, address is fixed: fieldFilter pairs the texts with
        // its columns by position. Trimming here makes a field holding only blanks count as empty
        // there.
        texts_ = {name_->text().trimmed(), contact_->text().trimmed(), tele_->text().trimmed(),
                  address_->text().trimmed()};
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Starts every search blank and drops the texts of the previous one, so a cancelled dialog holds
// no old criteria.
void PartnerSearchWindow::Activate() {
    for (QLineEdit* e : {name_, contact_, tele_, address_}) e->clear();
    texts_.clear();
    name_->setFocus();
}

// --- list ----------------------------------------------------------------------

PartnerListWindow::PartnerListWindow(const PartnerKind& kind, QWidget* parent)
    : BaseWindow(parent), kind_(kind) {
    const bool s = kind.supplier;
    setWindowTitle(s ? QStringLiteral("供货商信息") : QStringLiteral("客户信息"));
    auto* top = new QHBoxLayout;
    const QList<std::pair<QString, QString>> buttons = {
        {QStringLiteral("增加"), QStringLiteral("btnAdd")},
        {QStringLiteral("修改"), QStringLiteral("btnModi")},
        {QStringLiteral("删除"), QStringLiteral("btnDel")},
        {QStringLiteral("退出"), QStringLiteral("btnExit")},
        {QStringLiteral("打印"), QStringLiteral("btnPrint")},
        {QStringLiteral("导入"), QStringLiteral("btnImport")},
        {QStringLiteral("查找"), QStringLiteral("btnSearch")},
        {QStringLiteral("复制"), QStringLiteral("btnCopy")},
        {QStringLiteral("导出"), QStringLiteral("btnExport")},
    };
    // The buttons are addressed by their position in the list above: b[5] is import, for example.
    // Adding or moving an entry there means renumbering the connections below.
    QList<QPushButton*> b;
    for (const auto& [text, name] : buttons) {
        b << button(text, name, this);
        top->addWidget(b.last());
    }
    top->addStretch();
    import_ = b[5];
    connect(b[0], &QPushButton::clicked, this, [this] { doAdd(); });
    connect(b[1], &QPushButton::clicked, this, [this] { doModify(); });
    connect(b[2], &QPushButton::clicked, this, [this] { doDelete(); });
    connect(b[3], &QPushButton::clicked, this, &QDialog::reject);
    connect(b[4], &QPushButton::clicked, this, [this] { doPrint(); });
    connect(b[5], &QPushButton::clicked, this, [this] { doImport(); });
    connect(b[6], &QPushButton::clicked, this, [this] { doSearchDialog(); });
    connect(b[7], &QPushButton::clicked, this, [this] { doCopy(); });
    connect(b[8], &QPushButton::clicked, this, [this] { doExport(); });

    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(new QLabel(s ? QStringLiteral("请输入供货商的相关信息进行查询：")
                                      : QStringLiteral("请输入客户的相关信息进行查询："),
                                    this));
    key_ = edit(QStringLiteral("tkey"), 0, this);
    RefuseSearchCharacters(key_);
    searchRow->addWidget(key_, 1);
    auto* query = button(QStringLiteral("查询(F2)"), QStringLiteral("btnQuery"), this);
    query->setShortcut(QKeySequence(Qt::Key_F2));
    searchRow->addWidget(query);
    auto* note = new QLabel(s ? QStringLiteral("(被“禁用”的供货商，做采购操作时将不再显示)")
                              : QStringLiteral("(被“禁用”的客户，做销售操作时将不再显示)"),
                            this);
    Skins::setTone(note, TextTone::Alert);
    searchRow->addWidget(note);
    connect(query, &QPushButton::clicked, this, [this] { quickSearch(); });
    connect(key_, &QLineEdit::returnPressed, this, [this] { quickSearch(); });

    grid_ = new DataGrid(this);
    grid_->setObjectName(QStringLiteral("DBGrid"));
    const QString p = kind.prefix;
    const QString money = QStringLiteral("￥,0.00;-￥,0.00");
    // Suppliers show ghs_lwje2, the payable with its sign turned, while customers show kh_lwje as
    // stored. The supplier column is only as fresh as the last RefreshGhsPayable.
    grid_->setColumns({
        {kind.nameColumn(),
         -1,
         s ? QStringLiteral("供货商名称") : QStringLiteral("客户名称"),
         180,
         {}},
        {kind.col("lxr"), -1, QStringLiteral("联系人"), 80, {}},
        {kind.col("tele"), -1, QStringLiteral("联系电话"), 110, {}},
        {kind.typeColumn,
         -1,
         s ? QStringLiteral("供货商类型") : QStringLiteral("客户类型"),
         90,
         {}},
        {QStringLiteral("z_name"), -1, QStringLiteral("所属地区"), 90, {}},
        {s ? QStringLiteral("ghs_lwje2") : QStringLiteral("kh_lwje"), -1,
         s ? QStringLiteral("我方应付金额") : QStringLiteral("我方应收金额"), 110,
         ColumnKind::Money(2, money)},
        {kind.col("address"), -1, QStringLiteral("联系地址"), 160, {}},
        {kind.col("default"), -1, s ? QStringLiteral("默认供货商") : QStringLiteral("默认客户"), 80,
         ColumnKind::Integer()},
        {kind.col("forbid"), -1, QStringLiteral("禁用"), 50, ColumnKind::Integer()},
        {kind.col("note"), -1, QStringLiteral("备注"), 160, {}},
    });
    grid_->setFooter(0,
                     FooterItem::Count(s ? QStringLiteral("合计：  ") : QStringLiteral("合计：")));
    // The grid works on the query shared by the kind, not on a copy, so a refresh or a close made
    // by another window shows here too.
    grid_->setModel(PartnerQuery(kind));
    // Each opening reads the partners again; the last search's filter stays until the next.
    grid_->setFilterKeptOnOpening(true);
    connect(grid_, &DataGrid::rowActivated, this, [this](int) { doModify(); });
    grid_->view()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grid_->view(), &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { showMenu(pos); });

    menu_ = new QMenu(this);
    menu_->addAction(QStringLiteral("增加(&T)"), this, [this] { doAdd(); });
    menu_->addAction(QStringLiteral("修改(&U)"), this, [this] { doModify(); });
    menu_->addAction(QStringLiteral("删除(&V)"), this, [this] { doDelete(); });
    // Connected to triggered and not to toggled: showMenu sets the check mark by program, which
    // does not emit triggered. With toggled, merely opening the menu could write the flag to the
    // database.
    forbidAction_ = menu_->addAction(QStringLiteral("禁用(&W)"));
    forbidAction_->setCheckable(true);
    connect(forbidAction_, &QAction::triggered, this, [this](bool on) { doForbid(on); });
    menu_->addSeparator();
    menu_->addAction(QStringLiteral("查找(&X)"), this, [this] { doSearchDialog(); });
    // Clearing the key box does not search by itself, since only F2, the button and Enter do, so
    // quickSearch is called to replace the filter.
    menu_->addAction(QStringLiteral("全部(&Y)"), this, [this] {
        key_->clear();
        quickSearch();
    });
    menu_->addAction(QStringLiteral("打印(&Z)"), this, [this] { doPrint(); });

    auto* v = new QVBoxLayout(this);
    v->addLayout(top);
    v->addLayout(searchRow);
    v->addWidget(grid_, 1);
    resize(960, 560);
}

// The payables are recalculated before the query is opened, so the rows read already hold the new
// amounts. The import button is usable only while an import hook is set, which is looked up at
// each showing.
void PartnerListWindow::Activate() {
    if (kind_.supplier) RefreshGhsPayable();
    OpenAllPartners(kind_);
    import_->setEnabled(static_cast<bool>(importHook()));
}

// QDialog comes through here for accept, reject and closing alike, so the query is closed
// whichever way the window is left.
void PartnerListWindow::done(int r) {
    ClosePartnerQuery(kind_);
    BaseWindow::done(r);
}

// Carries the grid's current row over to the shared query. CurrentPartnerCode and the modify
// window look at the query and not at the grid, so without this call they would act on another
// partner than the one selected. With no current row the query stays where it is.
void PartnerListWindow::syncRow() {
    const int row = grid_->currentRow();
    if (row >= 0) SetPartnerQueryRow(kind_, row);
}

// A partner stays visible when any one of the six columns contains the key. The key is trimmed and
// cleaned first.
void PartnerListWindow::quickSearch() {
    const QString keyText = SanitizeSqlText(key_->text().trimmed());
    grid_->setFilter(
        GridFilter::anyContains({kind_.codeColumn(), kind_.nameColumn(), kind_.col("jm"),
                                 kind_.col("lxr"), kind_.col("tele"), kind_.col("address")},
                                keyText));
}

// Here all given fields must match, unlike in quickSearch. The texts "abc", "", "138", "" become
// two conditions: the name contains abc and the telephone contains 138. With every text empty it
// clears the key box and runs the quick search on an empty key.
void PartnerListWindow::fieldFilter(const QStringList& texts) {
    const QStringList fields = {kind_.nameColumn(), kind_.col("lxr"), kind_.col("tele"),
                                kind_.col("address")};
    QList<std::pair<QString, QString>> pairs;
    for (int i = 0; i < fields.size() && i < texts.size(); ++i)
        if (!texts[i].isEmpty()) pairs.append({fields[i], texts[i]});
    if (pairs.isEmpty()) {
        key_->clear();
        quickSearch();
        return;
    }
    grid_->setFilter(GridFilter::allContain(pairs));
}

void PartnerListWindow::doAdd() {
    PartnerEditWindow* w = addWindow();
    // A query that is already open is not run again, so its current row stays put while the add
    // window is up.
    if (!PartnerQueryOpen(kind_)) OpenAllPartners(kind_);
    ShowModal(w);
}

// The code is remembered before the window opens because reopening the query puts it back on its
// first row. Afterwards the grid looks the code up again and, if it is found, the query follows.
void PartnerListWindow::doModify() {
    if (grid_->rowCount() == 0) return;
    syncRow();
    const QString code = CurrentPartnerCode(kind_);
    ShowModal(modifyWindow());
    OpenAllPartners(kind_);
    if (grid_->locate(kind_.codeColumn(), code)) syncRow();
}

// CheckPartnerDelete runs before the question, so the user is not asked about a partner that
// cannot go. DeletePartner makes the same check again and throws if business has appeared in
// between. The list is read again in either case and, with no code given, stands on the first row.
void PartnerListWindow::doDelete() {
    if (grid_->rowCount() == 0) return;
    syncRow();
    const QString code = CurrentPartnerCode(kind_);
    switch (CheckPartnerDelete(kind_, code)) {
        case PartnerDeleteCheck::HasBusiness:
            Prompt::Info(kind_.businessRefusal, this);
            return;
        case PartnerDeleteCheck::BuiltIn:
            Prompt::Info(kind_.builtinRefusal, this);
            return;
        case PartnerDeleteCheck::Allowed:
            break;
    }
    if (!Prompt::AskDestructive(kind_.deleteQuestion, this)) return;
    try {
        DeletePartner(kind_, code);
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
    }
    RefreshPartnerQuery(kind_);
}

// The argument is the new state of the menu item, which Qt has already switched when triggered
// arrives, so it is stored as it is. Query and grid are then both put back on the same partner, as
// the refresh reads the rows anew.
void PartnerListWindow::doForbid(bool on) {
    if (grid_->rowCount() == 0) return;
    syncRow();
    const QString code = CurrentPartnerCode(kind_);
    SetPartnerForbid(kind_, code, on);
    RefreshPartnerQuery(kind_, code);
    grid_->locate(kind_.codeColumn(), code);
}

// The check mark is set from the current row just before the menu appears, because the one menu
// serves all rows.
void PartnerListWindow::showMenu(const QPoint& pos) {
    if (grid_->rowCount() > 0) {
        const int row = grid_->currentRow();
        if (row >= 0)
            forbidAction_->setChecked(grid_->value(row, kind_.col("forbid")).toInt() != 0);
    }
    // For a scroll area the position comes in viewport coordinates; mapping it from the view
    // itself would shift the menu by the header.
    menu_->popup(grid_->view()->viewport()->mapToGlobal(pos));
}

// Takes only the rows the grid shows, so a search also narrows the printout. Each row is filled in
// the order of columns, and the captions must be kept in that same order.
ReportDataset PartnerListWindow::printRows() const {
    ReportDataset d;
    d.columns = {kind_.nameColumn(), kind_.col("lxr"), kind_.col("tele"), kind_.col("address"),
                 kind_.col("note")};
    d.captions = {kind_.supplier ? QStringLiteral("供货商名称") : QStringLiteral("客户名称"),
                  QStringLiteral("联系人"), QStringLiteral("联系电话"), QStringLiteral("联系地址"),
                  QStringLiteral("备注")};
    for (int row : grid_->visibleRows()) {
        QStringList values;
        for (const QString& c : d.columns) values << ValueText(grid_->value(row, c));
        d.rows << values;
    }
    return d;
}

Report PartnerListWindow::makeReport() const {
    Report report(QStringLiteral("list"));
    const QString title =
        kind_.supplier ? QStringLiteral("供货商信息") : QStringLiteral("客户信息");
    // The single quotes are part of the value passed on, here and in the subtitle, so a title text
    // must not contain one itself.
    report.setVariable(QStringLiteral("title"), QStringLiteral("'") + title + QStringLiteral("'"));
    report.setVariable(QStringLiteral("subtitle"),
                       QStringLiteral("'打印日期：") +
                           QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) +
                           QStringLiteral("'"));
    report.addDataset(QStringLiteral("rows"), printRows());
    return report;
}

void PartnerListWindow::doPrint() {
    if (grid_->rowCount() == 0) return;
    makeReport().preview(this);
}

void PartnerListWindow::doExport() {
    if (grid_->rowCount() == 0) return;
    grid_->exportToXls();
}

// The texts are applied only on OK; cancelling leaves the list's present filter in place.
void PartnerListWindow::doSearchDialog() {
    PartnerSearchWindow* w = searchWindow();
    if (ShowModal(w) == QDialog::Accepted) fieldFilter(w->texts());
}

void PartnerListWindow::doCopy() {
    ShowModal(copyWindow());
    // The copy window closes the source query, which may be this list's own.
    if (!PartnerQueryOpen(kind_)) OpenAllPartners(kind_);
}

// The hook is asked for again at the click, and without one nothing happens. After it has run, the
// query is reopened so that imported partners appear.
void PartnerListWindow::doImport() {
    if (auto hook = importHook()) {
        hook();
        OpenAllPartners(kind_);
    }
}

// --- copy ----------------------------------------------------------------------

PartnerCopyWindow::PartnerCopyWindow(const PartnerKind& target, QWidget* parent)
    : BaseWindow(parent), target_(target) {
    // The source is always the other kind than the target. The textChanged handler below keeps src
    // by reference after the constructor has returned, so the kind that other() gives must outlive
    // this window.
    const PartnerKind& src = target.other();
    const bool fromCustomers = target.supplier;
    setWindowTitle(fromCustomers ? QStringLiteral("复制客户资料到供货商信息")
                                 : QStringLiteral("复制供货商信息到客户资料"));
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(new QLabel(fromCustomers ? QStringLiteral("输入客户信息查找：")
                                                  : QStringLiteral("输入供货商信息查找："),
                                    this));
    key_ = edit(QStringLiteral("tkey"), 0, this);
    RefuseSearchCharacters(key_);
    searchRow->addWidget(key_, 1);
    grid_ = new DataGrid(this);
    grid_->setObjectName(QStringLiteral("DBGrid"));
    grid_->setColumns({
        {src.nameColumn(),
         -1,
         fromCustomers ? QStringLiteral("客户名称") : QStringLiteral("供货商名称"),
         160,
         {}},
        {src.col("lxr"), -1, QStringLiteral("联系人"), 80, {}},
        {src.col("tele"), -1, QStringLiteral("联系电话"), 110, {}},
        {src.col("address"), -1, QStringLiteral("联系地址"), 160, {}},
        {src.typeColumn,
         -1,
         fromCustomers ? QStringLiteral("客户类型") : QStringLiteral("供货商类型"),
         90,
         {}},
        {QStringLiteral("z_name"), -1, QStringLiteral("所属地区"), 90, {}},
    });
    grid_->setModel(PartnerQuery(src));
    auto* ok = button(QStringLiteral("确定(F5)"), QStringLiteral("btnOK"), this);
    auto* exit = button(QStringLiteral("退出(Esc)"), QStringLiteral("btnExit"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(exit);
    auto* v = new QVBoxLayout(this);
    v->addLayout(searchRow);
    v->addWidget(grid_, 1);
    v->addLayout(buttons);
    setMainButton(ok);
    resize(720, 440);

    connect(ok, &QPushButton::clicked, this, [this] {
        // With no source row the button only closes the window.
        if (grid_->rowCount() == 0) {
            reject();
            return;
        }
        copyCurrent();
    });
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    connect(grid_, &DataGrid::rowActivated, this, [this](int) { copyCurrent(); });
    // Filters at every change of the text, without a search button. The source's address is shown
    // in the grid but not searched.
    connect(key_, &QLineEdit::textChanged, this, [this, &src](const QString& text) {
        grid_->setFilter(GridFilter::anyContains(
            {src.col("jm"), src.nameColumn(), src.col("lxr"), src.col("tele")}, text.trimmed()));
    });
}

// Supplier rows that are already open are merely read again, otherwise the list is opened;
// customers are opened through OpenKhList each time.
void PartnerCopyWindow::Activate() {
    const PartnerKind& src = target_.other();
    key_->clear();
    if (target_.supplier) {
        OpenKhList();
    } else if (PartnerQueryOpen(src)) {
        RefreshPartnerQuery(src);
    } else {
        OpenGhsList();
    }
    // Comes last because key_->clear() may itself have set a filter, through textChanged, when
    // text was left from the previous showing.
    grid_->clearFilter();
}

// Reads the code straight from the grid's row, so the query's own current row plays no part here.
// False means nothing was copied and the window stays open, for instance when the target already
// has the name; true means it has closed with Accepted.
bool PartnerCopyWindow::copyCurrent() {
    const int row = grid_->currentRow();
    if (row < 0) return false;  // nothing to copy
    const QString code = ValueText(grid_->value(row, target_.other().codeColumn()));
    PartnerSaveResult r;
    try {
        r = CopyPartner(target_, code);
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
        return false;
    }
    if (r != PartnerSaveResult::Saved) {
        Prompt::Info(PartnerSaveMessage(target_, r), this);
        return false;
    }
    accept();
    return true;
}

// Closes the source query on every way out. A list window of that kind shares it, so code that
// goes on using the query after this window must test PartnerQueryOpen first.
void PartnerCopyWindow::done(int r) {
    ClosePartnerQuery(target_.other());
    BaseWindow::done(r);
}

}  // namespace jxc
