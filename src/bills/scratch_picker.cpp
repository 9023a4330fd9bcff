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
    // The copy onto the bill and the bill's refresh are one step: when either fails the
    // bill gets no line of the picked goods and they stay picked, so that no line is left
    // under the bill's number by a picker that failed.
    bool written = false;
    try {
        Transaction tx;
        written = writeScratchToBill();
        tx.commit();
    } catch (const std::exception& e) {
        Prompt::Error(QString::fromUtf8(e.what()), this);
        try {
            reloadScratch();
        } catch (const std::exception&) {
            // The error above is the one the operator needs to see.
        }
        return false;
    }
    if (written) return true;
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
    bool closes = true;
    try {
        closes = SettlePickedOnClose(
            confirming_, config_.closeQuestion, [this] { return writeScratch(); }, &result, this);
    } catch (const std::exception& e) {
        // The picked goods cannot be read: the picker closes all the same (its next showing
        // empties the list).
        Prompt::Error(QString::fromUtf8(e.what()), this);
    }
    if (!closes) return;
    QStringList queries = config_.queries;
    queries << kScratchQuery;
    ReleaseNamedQueries(queries, this);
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
