/*
 * Collects the conditions for a bill search in one modal window and lets the operator pick a
 * partner in a second one. RunBillSearch shows the search window, whose activation resets the
 * fields. Confirming sets the shared callerParam before closing, and RunBillSearch reads the
 * fields through choice only if that mark is there. The partner button opens the picker, which
 * filters its grid while the key is typed and holds the chosen code and name until the search
 * window takes them over. Captions, columns and the list to open come from the configuration, so
 * the code itself is not tied to one partner kind.
 */
#include "bill_search_dialog.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include "bill_window_support.h"
#include "datagrid.h"
#include "datamodule.h"
#include "datepresets.h"
#include "globals.h"
#include "keyedcombo.h"
#include "modal.h"
#include "partner_kind.h"
#include "partner_logic.h"
#include "prompt.h"

namespace jxc {

using namespace bill_window;

// --- the partner picker -------------------------------------------------------------

BillSearchPartnerPicker::BillSearchPartnerPicker(const BillSearchConfig& config, QWidget* parent)
    : BaseWindow(parent), config_(config) {
    setWindowTitle(config_.pickerCaption);
    const PartnerKind& k = *config_.partner;

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(config_.pickerKeyCaption));
    key_ = keyEdit("tkey", 0);
    top->addWidget(key_, 1);

    grid_ = new DataGrid;
    grid_->setObjectName(QStringLiteral("cxGrid1"));
    // The grid is bound once to the named query of the partner kind. Activate has that query
    // opened again and sets no new model.
    grid_->setModel(F_DataModule->NamedQuery(k.query));
    grid_->addColumn(k.codeColumn(), config_.codeCaption, 70);
    grid_->addColumn(k.nameColumn(), config_.nameCaption, 180);
    grid_->addColumn(k.col("lxr"), QStringLiteral("联系人"), 80);
    grid_->addColumn(k.col("tele"), QStringLiteral("联系电话"), 110);
    grid_->addColumn(k.col("address"), QStringLiteral("联系地址"), 180);

    auto* buttons = new QHBoxLayout;
    QPushButton* modify = button(buttons, "btnModi", QStringLiteral("修改(F9)"));
    buttons->addStretch();
    QPushButton* ok = button(buttons, "btnOk", QStringLiteral("确定(F5)"));
    QPushButton* quit = button(buttons, "btnExit", QStringLiteral("退出(Esc)"));

    auto* lay = new QVBoxLayout(this);
    lay->addLayout(top);
    lay->addWidget(grid_, 1);
    lay->addLayout(buttons);
    resize(640, 400);

    connect(key_, &QLineEdit::textChanged, this, &BillSearchPartnerPicker::filter);
    connect(grid_, &DataGrid::rowActivated, this, [this](int) { choose(); });
    connect(ok, &QPushButton::clicked, this, &BillSearchPartnerPicker::choose);
    connect(modify, &QPushButton::clicked, this, &BillSearchPartnerPicker::modifyCurrent);
    connect(quit, &QPushButton::clicked, this, &QDialog::reject);
    new QShortcut(QKeySequence(Qt::Key_F5), this, [this] { choose(); });
    new QShortcut(QKeySequence(Qt::Key_F9), this, [this] { modifyCurrent(); });
    new QShortcut(QKeySequence(Qt::Key_F2), this, [this] { key_->setFocus(); });
}

void BillSearchPartnerPicker::Activate() {
    // The picker is kept between showings, so the last choice has to be dropped here or it would
    // still be there after a later Esc.
    chosen_.clear();
    chosenCode_.clear();
    try {
        config_.openList();
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
    }
    // The key text is left over from the previous showing, and reopening the list sends no
    // textChanged, so the filter is applied by hand.
    filter(key_->text());
    key_->setFocus();
}

void BillSearchPartnerPicker::filter(const QString& text) {
    const PartnerKind& k = *config_.partner;
    grid_->setFilter(GridFilter::anyContains(
        {k.nameColumn(), k.col("jm"), k.codeColumn(), k.col("tele"), k.col("address")},
        text.trimmed()));
    const QList<int> rows = grid_->visibleRows();
    // A row is selected only when none is current, so typing on does not move a selection that
    // still stands. With no visible row nothing is selected.
    if (grid_->currentRow() < 0 && !rows.isEmpty()) grid_->setCurrentRow(rows.first());
}

void BillSearchPartnerPicker::choose() {
    int row = grid_->currentRow();
    const QList<int> rows = grid_->visibleRows();
    // The current row can be hidden by the filter. With current row 7 and visible rows 2, 5 and 9,
    // row 2 is taken; with no visible rows the result is -1 and the picker stays open.
    if (!rows.contains(row)) row = rows.isEmpty() ? -1 : rows.first();
    if (row < 0) return;
    chosen_ = ValueText(grid_->value(row, config_.partner->nameColumn()));
    chosenCode_ = ValueText(grid_->value(row, config_.partner->codeColumn()));
    accept();
}

void BillSearchPartnerPicker::modifyCurrent() {
    if (grid_->rowCount() == 0 || !config_.modifyWindow) return;
    const int row = grid_->currentRow();
    if (row < 0) return;
    // The partner is handed on by code, not by grid row. The modify window opens only after the
    // partner list has been positioned on that code.
    const QString code = ValueText(grid_->value(row, config_.partner->codeColumn()));
    try {
        // The modify window works on the current row of the partner list.
        if (!PositionPartnerQuery(*config_.partner, code)) return;
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
        return;
    }
    ShowModal(config_.modifyWindow());
}

// --- the dialog ----------------------------------------------------------------------

BillSearchDialog::BillSearchDialog(const BillSearchConfig& config, QWidget* parent)
    : BaseWindow(parent), config_(config) {
    setWindowTitle(QStringLiteral("查找"));

    date1_ = billDateEdit("dtpDate1");
    date2_ = billDateEdit("dtpDate2");
    // The temporary from toLatin1 lives until the end of this statement, so its bytes are valid
    // for the length of the call but must not be kept.
    partner_ = keyEdit(config_.partnerEditName.toLatin1().constData(), 0);
    partnerBox_.attach(partner_);
    QPushButton* pick = pickerButton("btnPartner");
    warehouse_ = new QComboBox;
    warehouse_->setObjectName(QStringLiteral("comCk"));
    operator_ = new QComboBox;
    operator_->setObjectName(QStringLiteral("comAdmin"));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("开单日期："), date1_);
    form->addRow(QStringLiteral("至："), date2_);
    form->addRow(config_.partnerCaption, editWithButton(partner_, pick));
    form->addRow(QStringLiteral("仓库名称："), warehouse_);
    form->addRow(QStringLiteral("操  作  员："), operator_);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    QPushButton* query = button(buttons, "btnQuery", QStringLiteral("查询(F5)"));
    QPushButton* quit = button(buttons, "btnExit", QStringLiteral("退出(Esc)"));

    auto* lay = new QVBoxLayout(this);
    lay->addLayout(form);
    lay->addLayout(buttons);

    connect(pick, &QPushButton::clicked, this, &BillSearchDialog::pickPartner);
    connect(query, &QPushButton::clicked, this, &BillSearchDialog::confirm);
    connect(quit, &QPushButton::clicked, this, &QDialog::reject);
    new QShortcut(QKeySequence(Qt::Key_F5), this, [this] { confirm(); });
}

void BillSearchDialog::Activate() {
    const DateRange r = OpeningRangeFromPreviousMonth(QDate::currentDate());
    date1_->setDate(r.from);
    date2_->setDate(r.to);
    try {
        // The lists are read at each showing, so additions appear. If this fill throws, the
        // operator list below is not filled either.
        FillKeyedCombo(warehouse_, QStringLiteral("jxc_ckxx"), QStringLiteral("ck_name"),
                       QStringLiteral("ck_sn"), QStringLiteral("id"), QStringLiteral("所有仓库"));
        FillKeyedCombo(operator_, QStringLiteral("jxc_admin"), QStringLiteral("a_name"),
                       QStringLiteral("a_sn"), QStringLiteral("id"), kAllOperators);
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
    }
    // A box that could not be filled may be empty. It then gets index -1, which choice reads as no
    // restriction.
    warehouse_->setCurrentIndex(warehouse_->count() > 0 ? 0 : -1);
    operator_->setCurrentIndex(operator_->count() > 0 ? 0 : -1);
    partnerBox_.clear();
    partner_->setFocus();
    callerParam.clear();
}

BillSearchChoice BillSearchDialog::choice() const {
    BillSearchChoice c;
    c.date1 = date1_->date().toString(QStringLiteral("yyyy-MM-dd"));
    c.date2 = date2_->date().toString(QStringLiteral("yyyy-MM-dd"));
    c.partnerText = partner_->text().trimmed();
    c.partnerSn = partnerBox_.key();
    const int index = warehouse_->currentIndex();
    // Without a selected item the key becomes "-1", which SearchWarehouseFilter turns into an
    // empty filter. The operator below falls back in the same way.
    c.ckSn = index >= 0 ? GetCxComboKey(warehouse_, index) : kAllWarehousesKey;
    c.operatorName = operator_->currentIndex() >= 0 ? operator_->currentText() : kAllOperators;
    return c;
}

void BillSearchDialog::confirm() {
    callerParam = QStringLiteral("1");
    accept();
}

BillSearchPartnerPicker* BillSearchDialog::picker() {
    // Built at first use and owned by this dialog as its child, so one picker serves all later
    // clicks and keeps its key text.
    if (!picker_) picker_ = new BillSearchPartnerPicker(config_, this);
    return picker_;
}

void BillSearchDialog::pickPartner() {
    BillSearchPartnerPicker* p = picker();
    p->move(mapToGlobal(QPoint(80, 45)));
    if (ShowModal(p) == QDialog::Accepted && !p->chosenName().isEmpty())
        partnerBox_.take(p->chosenCode(), p->chosenName());
}

std::optional<BillSearchChoice> RunBillSearch(BillSearchDialog* dialog, const QString& tag) {
    // The tag is set before the dialog opens, so code running while it is shown can tell who
    // asked; both globals are emptied again before returning.
    callerTag = tag;
    callerParam.clear();
    ShowModal(dialog);
    std::optional<BillSearchChoice> result;
    // The dialog is closed but not destroyed at this point, so its fields still hold what the
    // operator entered.
    if (!callerParam.isEmpty()) result = dialog->choice();
    callerParam.clear();
    callerTag.clear();
    return result;
}

}  // namespace jxc
