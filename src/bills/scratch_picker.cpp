#include "scratch_picker.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QSqlQueryModel>
#include <utility>

#include "datagrid.h"
#include "datamodule.h"
#include "line_logic.h"
#include "prompt.h"

namespace jxc {

namespace {
const QString kScratchQuery = QStringLiteral("Q_Tempspxf");
}  // namespace

ScratchPickerDialog::ScratchPickerDialog(ScratchPickerConfig config, QWidget* parent)
    : BaseWindow(parent), config_(std::move(config)) {}

ScratchPanel ScratchPickerDialog::makeScratchPanel(const QString& priceCaption, bool discount,
                                                   bool totals) {
    const ScratchPanel picked = MakeScratchPanel(this, priceCaption, discount, totals);
    scratch_ = picked.grid;
    setMainButton(picked.ok);
    connect(picked.modi, &QPushButton::clicked, this, &ScratchPickerDialog::modifyLine);
    connect(picked.del, &QPushButton::clicked, this, &ScratchPickerDialog::deleteLine);
    connect(picked.ok, &QPushButton::clicked, this, &ScratchPickerDialog::confirm);
    connect(picked.cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(scratch_, &DataGrid::rowActivated, this, &ScratchPickerDialog::modifyLine);
    return picked;
}

void ScratchPickerDialog::reloadScratch() {
    F_DataModule->OpenNamedQuery(kScratchQuery, scratchSql());
    if (config_.selectFirstPicked) SelectFirstRow(scratch_);
}

QString ScratchPickerDialog::scratchSql() const {
    return ScratchListSql();
}

void ScratchPickerDialog::modifyLine() {
    const int row = CurrentOrFirstRow(scratch_);
    if (row < 0) return;
    editScratchLine(scratch_->value(row, QStringLiteral("id")).toLongLong());
    reloadScratch();
}

void ScratchPickerDialog::deleteLine() {
    if (AskDeleteScratchRow(scratch_, this)) reloadScratch();
}

void ScratchPickerDialog::deleteAll() {
    if (AskDeleteAllScratch(scratch_, this)) reloadScratch();
}

bool ScratchPickerDialog::writeScratch() {
    if (writeScratchToBill()) return true;
    Prompt::Info(QStringLiteral("没有可以加入商品的单据！"), this);
    return false;
}

bool ScratchPickerDialog::confirm() {
    if (!writeScratch()) return false;
    confirming_ = true;
    accept();
    confirming_ = false;
    return true;
}

void ScratchPickerDialog::done(int result) {
    if (!SettlePickedOnClose(
            confirming_, config_.closeQuestion, [this] { return writeScratch(); }, &result, this))
        return;
    for (const QString& q : std::as_const(config_.queries)) F_DataModule->NamedQuery(q)->clear();
    F_DataModule->NamedQuery(kScratchQuery)->clear();
    BaseWindow::done(result);
}

void ScratchPickerDialog::keyPressEvent(QKeyEvent* event) {
    std::function<void()> add;
    if (config_.f8Adds) add = [this] { addSelected(); };
    if (HandlePickerKey(
            event, add, [this] { modifyLine(); }, [this] { deleteLine(); }))
        return;
    BaseWindow::keyPressEvent(event);
}

}  // namespace jxc
