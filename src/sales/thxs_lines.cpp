/*
 * Lets the user build a transfer sale line by line: goods are picked, given a sale price, transfer
 * price, quantity and supplier, and written to the open bill or to a scratch list. The bill window
 * opens these dialogs through ThxsDoors and passes its context in globals such as openMode,
 * currentGoodsCode and dialogResult, which must be set before ShowModal because Activate reads
 * them. The entry and the edit share one checking path that ends in their own write. In mode
 * "thxsadd" lines go to the scratch list, which the picker later copies to the bill in one step.
 * After a bill write the host is told through linesChanged.
 */
#include "thxs_lines.h"

#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QVBoxLayout>

#include "bill_window_logic.h"
#include "bill_window_support.h"
#include "cgjh_goods_add.h"
#include "datagrid.h"
#include "ghsgl.h"
#include "globals.h"
#include "line_logic.h"
#include "line_picker_support.h"
#include "lookups.h"
#include "modal.h"
#include "numbers_logic.h"
#include "partner_kind.h"
#include "partner_logic.h"
#include "prompt.h"
#include "settings.h"
#include "spxs_lines_logic.h"
#include "spxs_logic.h"
#include "spxs_sele.h"
#include "taken_box_choice.h"
#include "thxs_host.h"

namespace jxc {

// Each dialog is created on first use and the same instance is shown again on later openings.
// Fields that Activate does not reset therefore keep their value from the previous opening.
TF_Thxs_Sele* F_Thxs_Sele = nullptr;
TF_Thxs_Modi* F_Thxs_Modi = nullptr;
TF_Thxs_Add* F_Thxs_Add = nullptr;

TF_Thxs_Sele* EnsureThxsSele() {
    if (!F_Thxs_Sele) F_Thxs_Sele = new TF_Thxs_Sele;
    return F_Thxs_Sele;
}
TF_Thxs_Modi* EnsureThxsModi() {
    if (!F_Thxs_Modi) F_Thxs_Modi = new TF_Thxs_Modi;
    return F_Thxs_Modi;
}
TF_Thxs_Add* EnsureThxsAdd() {
    if (!F_Thxs_Add) F_Thxs_Add = new TF_Thxs_Add;
    return F_Thxs_Add;
}

// Fills the doors, so it has to run before the bill window uses one of them. The line edit door
// sets openMode itself and puts the caller's value back. The price door does not, so its caller
// chooses the mode first, for example "thxstm" for the barcode box.
void RegisterThxsLineDialogs() {
    ThxsDoors::picker = [] { ShowModal(EnsureThxsAdd()); };
    ThxsDoors::lineEdit = [] {
        const QString saved = openMode;
        openMode = QStringLiteral("thxs");
        ShowModal(EnsureThxsModi());
        openMode = saved;
    };
    ThxsDoors::priceDialog = [] { ShowModal(EnsureThxsSele()); };
    ThxsDoors::quickGoods = [] { ShowModal(EnsureCgjhGoodsAdd()); };
    const auto entry = [] { ShowModal(EnsureThxsSele()); };
    // Goods added by the quick goods window continue into the same entry dialog in both modes. The
    // dialog tells them apart by openMode when it activates: "thxs" writes to the bill, "thxsadd"
    // to the scratch list.
    RegisterQuickGoodsFollowUp(QStringLiteral("thxs"), entry);
    RegisterQuickGoodsFollowUp(QStringLiteral("thxsadd"), entry);
}

// --- the supplier chooser ------------------------------------------------------------------

namespace {

// The chooser's dialog: the list with its search box, "添加供货商(F8)" and "修改(F9)"
// through the supplier windows of the master data, "确定(F5)" and "退出(Esc)". The list is
// its own query: the supplier query Q_Ghsxx, which other windows show and run again, keeps
// every supplier whatever was searched here.
class SupplierChooserDialog : public QDialog {
public:
    SupplierChooserDialog(QWidget* parent, const QString& text) : QDialog(parent) {
        setObjectName(QStringLiteral("pnlGhs"));
        setWindowTitle(QStringLiteral("查找供货商"));
        search_ = new QLineEdit(this);
        search_->setObjectName(QStringLiteral("tGhsSearch"));
        // The text is set before textChanged is connected, so it starts no query of its own. The
        // list is first read by the reload at the end of the constructor, when the grid and its
        // columns exist.
        search_->setText(text.trimmed());
        grid_ = new DataGrid(this);
        grid_->setObjectName(QStringLiteral("GridGhs"));
        grid_->addColumn(QStringLiteral("ghs_sn"), QStringLiteral("供货商编号"), 80);
        grid_->addColumn(QStringLiteral("ghs_name"), QStringLiteral("供货商名称"), 150);
        grid_->addColumn(QStringLiteral("ghs_lxr"), QStringLiteral("联系人"), 70);
        grid_->addColumn(QStringLiteral("ghs_tele"), QStringLiteral("联系电话"), 100);
        grid_->addColumn(QStringLiteral("ghs_address"), QStringLiteral("联系地址"), 150);
        grid_->addColumn(QStringLiteral("gt_name"), QStringLiteral("供货商类型"), 90);
        grid_->addColumn(QStringLiteral("z_name"), QStringLiteral("所属地区"), 80);
        grid_->addColumn(QStringLiteral("ghs_lwje2"), QStringLiteral("我方应付金额"), 100,
                         ColumnKind::Money(2));
        const auto button = [this](const char* name, const QString& caption) {
            auto* b = new QPushButton(caption, this);
            b->setObjectName(QLatin1String(name));
            // Qt makes push buttons inside a dialog auto-default, and Enter in the search box
            // would then click one of them. Turning this off keeps Enter from opening the add
            // window or closing the chooser.
            b->setAutoDefault(false);
            return b;
        };
        QPushButton* add = button("btnGhsAdd", QStringLiteral("添加供货商(F8)"));
        modify_ = button("btnGhsModi", QStringLiteral("修改(F9)"));
        QPushButton* ok = button("btnGhsOk", QStringLiteral("确定(F5)"));
        QPushButton* quit = button("btnGhsClose", QStringLiteral("退出(Esc)"));
        auto* layout = new QVBoxLayout(this);
        auto* row = new QHBoxLayout;
        row->addWidget(new QLabel(QStringLiteral("查找供货商(F2)："), this));
        row->addWidget(search_, 1);
        layout->addLayout(row);
        layout->addWidget(grid_, 1);
        auto* buttons = new QHBoxLayout;
        buttons->addWidget(add);
        buttons->addWidget(modify_);
        buttons->addStretch();
        buttons->addWidget(ok);
        buttons->addWidget(quit);
        layout->addLayout(buttons);
        connect(search_, &QLineEdit::textChanged, this, [this] { reload(); });
        connect(add, &QPushButton::clicked, this, &SupplierChooserDialog::addSupplier);
        connect(modify_, &QPushButton::clicked, this, &SupplierChooserDialog::modifySupplier);
        connect(ok, &QPushButton::clicked, this, &QDialog::accept);
        connect(quit, &QPushButton::clicked, this, &QDialog::reject);
        connect(grid_, &DataGrid::rowActivated, this, &QDialog::accept);
        // The shortcuts are children of the dialog, so they go away with it and hold no stale
        // pointer to it.
        const auto key = [this](Qt::Key k, const std::function<void()>& run) {
            new QShortcut(QKeySequence(k), this, run);
        };
        key(Qt::Key_F2, [this] { search_->setFocus(); });
        key(Qt::Key_F5, [this] { accept(); });
        key(Qt::Key_F8, [this] { addSupplier(); });
        key(Qt::Key_F9, [this] { modifySupplier(); });
        reload();
    }

    // The supplier of the current row; false when the list is empty.
    bool chosen(QString* ghsSn, QString* ghsName) const {
        // An empty list has no current row. "确定" on it still closes the dialog as accepted, and
        // this false makes ChooseSupplier report that nothing was chosen.
        const int r = grid_->currentRow();
        if (r < 0) return false;
        *ghsSn = grid_->value(r, QStringLiteral("ghs_sn")).toString();
        *ghsName = grid_->value(r, QStringLiteral("ghs_name")).toString();
        return true;
    }

private:
    // Runs the list for the search text and stands on the supplier of that code when it
    // is listed, else on the first row.
    void reload(const QString& code = {}) {
        Params params;
        // The SQL text and its parameters are produced together and must be passed on as a pair.
        // This runs again on each change of the search text.
        const QString sql = SupplierChooserSql(search_->text(), &params);
        try {
            grid_->setModel(
                F_DataModule->OpenNamedQuery(QStringLiteral("Q_GhsxxThxs"), sql, params));
        } catch (const DbError& e) {
            // When the query fails the grid keeps the rows it had, and the selection is not moved.
            Prompt::Error(e.message(), this);
            return;
        }
        if (!code.isEmpty() && grid_->locate(QStringLiteral("ghs_sn"), code)) return;
        if (grid_->rowCount() > 0) grid_->setCurrentRow(grid_->firstRow());
    }

    // "添加供货商(F8)": the supplier add window; a supplier added there becomes the current
    // row when the search lists it.
    void addSupplier() {
        const PartnerKind& kind = PartnerKind::Supplier();
        QString before, after;
        try {
            // The add window returns no code, so the newest supplier is read before and after it.
            // If it goes from 0012 to 0013, then 0013 is the new one and is looked for in the
            // list. If the two are equal, nothing was added and the first row is taken.
            if (const auto p = NewestPartner(kind)) before = p->code;
            ShowModal(EnsureGhsglAdd());
            if (const auto p = NewestPartner(kind)) after = p->code;
        } catch (const DbError& e) {
            Prompt::Error(e.message(), this);
        }
        // The list is read again after an error too. The search text still applies, so a new
        // supplier that does not match it is not selected and the first row becomes current.
        reload(after != before ? after : QString());
    }

    // "修改(F9)": the supplier modify window on the current row (when the list has rows),
    // which stays current afterwards.
    void modifySupplier() {
        const int r = grid_->currentRow();
        if (grid_->rowCount() == 0 || r < 0) return;
        const QString code = grid_->value(r, QStringLiteral("ghs_sn")).toString();
        try {
            // The modify window changes the supplier the supplier query stands on.
            const PartnerKind& kind = PartnerKind::Supplier();
            // The supplier query is shared and may not hold this supplier at the moment, for
            // instance after a search in another window. On a miss the supplier list is opened
            // afresh and the position tried once more. If that also fails, the modify window is
            // not opened, since it would work on a different supplier.
            if (!PositionPartnerQuery(kind, code)) {
                OpenGhsList();
                if (!PositionPartnerQuery(kind, code)) return;
            }
            ShowModal(EnsureGhsglModi());
        } catch (const DbError& e) {
            Prompt::Error(e.message(), this);
        }
        reload(code);
    }

    QLineEdit* search_;
    DataGrid* grid_;
    QPushButton* modify_;
};

}  // namespace

// Returns true when the dialog was accepted on a current row, and then both outputs are set. On
// false they are left untouched, so callers can keep what they had. The dialog is built anew for
// each call, with the given text as its first search.
bool ChooseSupplier(QWidget* parent, const QString& text, QString* ghsSn, QString* ghsName) {
    SupplierChooserDialog dialog(parent, text);
    if (ShowModal(&dialog) != QDialog::Accepted) return false;
    return dialog.chosen(ghsSn, ghsName);
}

// --- the entry and the edit -----------------------------------------------------------------

ThxsLineDialog::ThxsLineDialog(const QString& objectName, const QString& title, QWidget* parent)
    : LinePriceDialog(SalesPriceConfig(objectName, title, false), parent) {
    transferPrice_ = new QLineEdit(this);
    transferPrice_->setObjectName(QStringLiteral("tdhdj"));
    transferPrice_->setMaxLength(8);
    total_ = fields_.valueLabel("lzje");
    supplier_ = new QLineEdit(this);
    supplier_->setObjectName(QStringLiteral("tghs"));
    supplier_->setMaxLength(32);
    supplierBox_.attach(supplier_);
    // A partner box: the key characters are refused as they are typed.
    bill_window::RefuseKeyCharacters(supplier_);
    supplierButton_ = new QPushButton(QStringLiteral("..."), this);
    supplierButton_->setObjectName(QStringLiteral("btnGhsSele"));
    auto* supplierRow = new QWidget(this);
    auto* h = new QHBoxLayout(supplierRow);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(supplier_, 1);
    h->addWidget(supplierButton_);
    fields_.addRow(fields_.caption(QStringLiteral("调货价：")), transferPrice_,
                   fields_.caption(QStringLiteral("销售价：")), fields_.priceBox());
    fields_.addRow(fields_.caption(QStringLiteral("数量：")), fields_.quantityBox(),
                   fields_.caption(QStringLiteral("总计：")), total_);
    fields_.addRow(fields_.caption(QStringLiteral("供货商：")), supplierRow, nullptr, nullptr);
    // The rows are added before build() lays the dialog out, and the total label and supplier box
    // must exist by then.
    build();
    connect(supplierButton_, &QPushButton::clicked, this, &ThxsLineDialog::openSupplierChooser);
    // The total follows the sale price and the quantity. The transfer price is left out because it
    // has no part in the customer's amount.
    for (QLineEdit* box : {fields_.priceBox(), fields_.quantityBox()})
        connect(box, &QLineEdit::textChanged, this, &ThxsLineDialog::recomputeTotal);
}

void ThxsLineDialog::showLine(const QString& goodsSn, const QString& stock, double price,
                              double transferPrice, double qty) {
    fields_.showGoods(ReadLineGoods(goodsSn), stock);
    fields_.setEntry(price, qty);
    transferPrice_->setText(MoneyText(transferPrice));
    // QLineEdit sends textChanged when its text really changes. If the new line has the same price
    // and quantity as the one shown before, no signal comes, so the total is worked out here
    // explicitly.
    recomputeTotal();
    openRecords(goodsSn);
    fields_.focusQuantity();
}

// Puts the supplier's code and name into the box together, so an unchanged name is resolved on
// confirm to the code it came with. The edit dialog calls this after showLine, which does not
// touch the supplier.
void ThxsLineDialog::showSupplier(const QString& ghsSn) {
    const NameLookup suppliers = PartnerKind::Supplier().lookup();
    supplierBox_.take(ghsSn, KeyedName(suppliers, ghsSn));
}

// Shows price times quantity, for example 12.50 and 3 give 37.50. While one of the boxes holds
// text that cannot be read as a number, such as during typing, the last total stays on screen.
void ThxsLineDialog::recomputeTotal() {
    double price = 0, qty = 0;
    if (fields_.readPrice(&price).isEmpty() &&
        ReadNumber(fields_.quantityBox()->text(), NumberStyle::Money, &qty))
        total_->setText(MoneyText(RoundMoney(price * qty)));
}

// The text in the box becomes the chooser's search, so a partly typed name narrows the list at
// once. Leaving the chooser without a choice keeps the box as it is.
void ThxsLineDialog::openSupplierChooser() {
    QString sn, name;
    if (!ChooseSupplier(this, supplier_->text(), &sn, &name)) return;
    supplierBox_.take(sn, name);
}

// Checks run in a fixed order: quantity zero, supplier missing, supplier unresolved, then prices
// and the remaining line rules. Each failure shows its message and leaves the dialog open with the
// input kept. The dialog is accepted after write has succeeded.
void ThxsLineDialog::confirm() {
    double qty = 0;
    // The rounded value is tested, so a quantity small enough to round to zero is refused like 0
    // itself. Text that is no number passes this test and is left to the line check further down.
    if (ReadNumber(fields_.quantityBox()->text(), NumberStyle::Money, &qty) &&
        RoundMoney(qty) == 0) {
        Prompt::Info(QStringLiteral("数量不能为0，重新输入！"), this);
        return;
    }
    const QString typed = supplier_->text().trimmed();
    if (typed.isEmpty()) {
        Prompt::Info(QStringLiteral("供货商必须输入！"), this);
        // Choosing a supplier here does not finish the confirm. The user sees the choice in the
        // box and has to confirm again.
        openSupplierChooser();
        return;
    }
    // A name typed over the chosen one is resolved to exactly one supplier.
    QString ghsSn;
    if (!ResolveTakenBox(supplierBox_, PartnerKind::Supplier().lookup(), EmptyBox::Refused, this,
                         &ghsSn)) {
        openSupplierChooser();
        return;
    }
    TransferLine line;
    line.goodsSn = fields_.goodsSn();
    double price = 0;
    // readPrice returns an empty string on success and otherwise the message to show. The other
    // numbers are read after it succeeds, so the first problem found is the one reported.
    QString refusal = fields_.readPrice(&price);
    if (refusal.isEmpty()) {
        qty = NumberOrNaN(fields_.quantityBox()->text(), LineQuantityField());
        line.transferPrice = NumberOrNaN(transferPrice_->text(), NumberField{.name = "调货价"});
        line.price = price;
        line.qty = qty;
        // This is the same rounding of the same product as in recomputeTotal, so the stored amount
        // agrees with the total on screen.
        line.amount = RoundMoney(price * qty);
        line.ghsSn = ghsSn;
        refusal = TransferLineRefusal(line);
    }
    if (refusal.isEmpty() && line.goodsSn.isEmpty()) refusal = QStringLiteral("该商品不存在！");
    if (!refusal.isEmpty()) {
        Prompt::Info(refusal, this);
        return;
    }
    try {
        // A write that returns false or throws leaves the dialog open, so the entered values are
        // not lost and the user can try again.
        if (!write(line)) return;
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
        return;
    }
    accept();
}

TF_Thxs_Sele::TF_Thxs_Sele(QWidget* parent)
    : ThxsLineDialog(QStringLiteral("F_Thxs_Sele"), QStringLiteral("调货销售商品信息(调货销售)"),
                     parent) {}

void TF_Thxs_Sele::Activate() {
    takeHandedPartner();
    // The mode is copied because openMode is a global that other windows opened from here may
    // change before the line is confirmed. write goes by the copy.
    mode_ = openMode;
    const QString code = currentGoodsCode;
    const bool picked = mode_ == QLatin1String("thxsadd") || mode_ == QLatin1String("thxstm");
    QString stock;
    // In these two modes the caller leaves the stock quantity in dialogResult, and a blank one is
    // shown as 0. In mode "thxs" no stock is handed over and the text stays empty.
    if (picked) stock = dialogResult.trimmed().isEmpty() ? QStringLiteral("0") : dialogResult;
    showLine(code, stock, ProposedSalePrice(code, salePriceMode),
             ProposedTransferPrice(code, purchasePriceMode), 1);
    // The sale price is locked when the setting has a value that does not count as on. A blank
    // setting leaves the price editable.
    priceBox()->setReadOnly(!FlagOn(salePriceEditable) && !salePriceEditable.trimmed().isEmpty());
    // The handed-over stock is used up here, so the next opening cannot take it for its own goods.
    dialogResult.clear();
}

bool TF_Thxs_Sele::write(const TransferLine& line) {
    if (mode_ == QLatin1String("thxsadd")) {
        // A scratch line does not belong to the bill yet, so the host is not told. It reaches the
        // bill through the picker's writeScratchToBill.
        AddTransferScratchLine(line);
        return true;
    }
    if (mode_ == QLatin1String("thxs") || mode_ == QLatin1String("thxstm")) {
        BillHost* host = TransferHost();
        // Without an open transfer window there is no bill number to write to. Returning false
        // keeps the dialog open.
        if (!host) return false;
        AddTransferLine(host->billNo(), line);
        host->linesChanged();
    }
    return true;
}

TF_Thxs_Modi::TF_Thxs_Modi(QWidget* parent)
    : ThxsLineDialog(QStringLiteral("F_Thxs_Modi"), QStringLiteral("调货销售商品信息"), parent) {}

void TF_Thxs_Modi::Activate() {
    takeHandedPartner();
    mode_ = openMode;
    TransferLine line;
    // The instance is reused, so the id of the previously edited line is cleared first. In an
    // unknown mode it stays 0 and write refuses, instead of overwriting that earlier line.
    lineId_ = 0;
    if (mode_ == QLatin1String("thxsadd")) {
        lineId_ = scratchLineId;
        line = ReadTransferScratchLine(lineId_);
    } else if (mode_ == QLatin1String("thxs")) {
        // For a line of the bill, currentBillNo carries the line's id and not a bill number. Text
        // that is not a whole number gives 0, which write refuses.
        lineId_ = currentBillNo.toLongLong();
        line = ReadTransferLine(lineId_);
    }
    const QString ck = TransferHost() ? TransferHost()->warehouseKey() : QString();
    showLine(line.goodsSn, GetStockQty(ck, line.goodsSn), line.price, line.transferPrice, line.qty);
    showSupplier(line.ghsSn);
    // The setting that can lock the sale price in the entry dialog is not applied to the edit.
    priceBox()->setReadOnly(false);
}

bool TF_Thxs_Modi::write(const TransferLine& line) {
    if (lineId_ == 0) return false;
    if (mode_ == QLatin1String("thxsadd")) {
        UpdateTransferScratchLine(lineId_, line);
    } else if (mode_ == QLatin1String("thxs")) {
        UpdateTransferLine(lineId_, line);
        if (BillHost* host = TransferHost()) host->linesChanged();
    }
    return true;
}

// --- the picker ---------------------------------------------------------------------------

namespace {

GoodsPickerConfig TransferPicker() {
    GoodsPickerConfig c;
    c.objectName = QStringLiteral("F_Thxs_Add");
    c.title = QStringLiteral("添加调货商品(调货销售)");
    c.searchHint = QStringLiteral("输入商品编号或名称查询：");
    c.goodsGridName = QStringLiteral("GridGoodsThxs");
    c.priceColumn = QStringLiteral("g_sj");
    c.priceCaption = QStringLiteral("预设售价");
    c.goodsQuery = QStringLiteral("Q_GoodsThxs");
    c.recentQuery = QStringLiteral("Q_Zjsp");
    c.scratchPriceCaption = QStringLiteral("销售单价");
    // This must be the same text as the follow-up registered in RegisterThxsLineDialogs, so that
    // goods newly created from the picker go on to the entry dialog and into the scratch list.
    c.newGoodsMode = QStringLiteral("thxsadd");
    c.closeQuestion = QStringLiteral("当前单据还未保存，是否保存？");
    // The address is given and not the value, so the picker can read whichever customer is current
    // when it needs one.
    c.partnerCode = &currentCustomerCode;
    return c;
}

}  // namespace

TF_Thxs_Add::TF_Thxs_Add(QWidget* parent) : GoodsPickerDialog(TransferPicker(), parent) {
    // Called here, where virtual calls reach this class's overrides such as addFilters. The
    // scratch grid is adjusted after it.
    build();
    // The picked lines show their 规格 (pack size), supplier and transfer price before the
    // sale price, quantity and amount.
    DataGrid* picked = scratchGrid();
    picked->setColumns({
        {QStringLiteral("g_name"), -1, QStringLiteral("商品名称"), 150, {}},
        {QStringLiteral("dw_name"), -1, QStringLiteral("单位"), 50, {}},
        {QStringLiteral("gg_name"), -1, QStringLiteral("规格"), 80, {}},
        {QStringLiteral("ghs_name"), -1, QStringLiteral("供货商名称"), 110, {}},
        {QStringLiteral("ts_dzl"), -1, QStringLiteral("调货单价"), 80, ColumnKind::Money(2)},
        {QStringLiteral("ts_dj"), -1, QStringLiteral("销售单价"), 80, ColumnKind::Money(2)},
        {QStringLiteral("ts_sl"), -1, QStringLiteral("数量"), 70, ColumnKind::Quantity(2)},
        {QStringLiteral("ts_zje"), -1, QStringLiteral("销售总金额"), 90, ColumnKind::Money(2)},
    });
    // All footers are cleared first and the two sums set afterwards; the other way round the loop
    // would wipe the sums. Unit prices get no footer because adding them up has no meaning.
    for (int c = 0; c < picked->columnCount(); ++c) picked->setFooter(c, FooterItem());
    picked->setFooter(QStringLiteral("ts_sl"), FooterItem::Sum());
    picked->setFooter(QStringLiteral("ts_zje"), FooterItem::Sum());
}

QString TF_Thxs_Add::warehouseKey() const {
    return TransferHost() ? TransferHost()->warehouseKey() : QString();
}

void TF_Thxs_Add::addFilters(QGroupBox* box, QHBoxLayout* row) {
    byFrequency_ = new QCheckBox(QStringLiteral("按商品销售频率排序"), box);
    byFrequency_->setObjectName(QStringLiteral("ChkPl"));
    row->addWidget(byFrequency_);
    reloadWhenToggled(byFrequency_);
}

// The second list shows recent purchases, with the sale price and the purchase date, although the
// picker serves a sale.
GoodsPickerDialog::RecentPage TF_Thxs_Add::makeRecentPage(QTabWidget* tabs) {
    auto* page = new QWidget(tabs);
    DataGrid* recent =
        MakePickerGoodsGrid(page, "GridZjsp", QStringLiteral("g_sj"), QStringLiteral("预设售价"));
    recent->addColumn(QStringLiteral("gl_kdrq"), QStringLiteral("日期"), 90);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(recent, 1);
    return {page, recent, QStringLiteral("最近进货")};
}

void TF_Thxs_Add::addGoodsMenuItems(QMenu* menu) {
    Q_UNUSED(menu);
}

void TF_Thxs_Add::resetFilters() {
    warehouseOnlyBox()->setChecked(true);
    byFrequency_->setChecked(true);
}

QString TF_Thxs_Add::goodsSql(Params* params) const {
    // The search list and the class list take the same three filter values, so switching between
    // them does not change which filters apply. Both checkboxes are read at the time of the query.
    return SalesPickerGoodsSql(
        {warehouseOnlyBox()->isChecked(), warehouseKey(), byFrequency_->isChecked()}, params);
}

QString TF_Thxs_Add::classGoodsSql(const QString& classSn, Params* params) const {
    return SalesPickerClassGoodsSql(
        {warehouseOnlyBox()->isChecked(), warehouseKey(), byFrequency_->isChecked()}, classSn,
        params);
}

QString TF_Thxs_Add::recentSql(Params* params) const {
    // The warehouse is passed on, but neither checkbox affects this list.
    return RecentGoodsSql(false, warehouseKey(), params);
}

bool TF_Thxs_Add::openPriceDialog(const DataGrid* grid, int row) {
    // Every list carries the stock the entry dialog shows: the warehouse's (kc_sl), or the
    // goods' total where the list is not narrowed to the warehouse.
    openMode = QStringLiteral("thxsadd");
    // The entry dialog reads the goods code and the stock when it activates, so all three globals
    // are set before it opens. They are filled from the row passed in, whichever list it belongs
    // to. An empty kc_sl counts as 0.
    currentGoodsCode = grid->value(row, QStringLiteral("g_sn")).toString();
    dialogResult = MoneyText(grid->value(row, QStringLiteral("kc_sl")).toDouble());
    ShowModal(EnsureThxsSele());
    openMode.clear();
    dialogResult.clear();
    return true;
}

void TF_Thxs_Add::editScratchLine(qint64 id) {
    TF_Thxs_Modi* modi = EnsureThxsModi();
    // The id must be set before the dialog is shown, because its Activate loads the scratch line
    // by it. openMode is put back afterwards for whoever opened the picker.
    modi->scratchLineId = id;
    const QString saved = openMode;
    openMode = QStringLiteral("thxsadd");
    ShowModal(modi);
    openMode = saved;
}

bool TF_Thxs_Add::writeScratchToBill() {
    BillHost* host = TransferHost();
    if (!host) return false;
    // The lines are copied before linesChanged, so that the host reads a bill that already
    // contains them. The focus then moves on to the handler field. With no host nothing is copied
    // and false is returned.
    CopyTransferScratchLines(host->billNo());
    host->linesChanged();
    host->focusHandler();
    return true;
}

QString TF_Thxs_Add::scratchSql() const {
    return TransferScratchSql();
}

}  // namespace jxc
