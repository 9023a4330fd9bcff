/*
 * Enters a new contract or changes a stored one through a single dialog class, with modify_
 * choosing between the two. Activate fills the fields and save hands them to AddContract or
 * ModifyContract; both read currentBillNo, so it must be set before the dialog is shown and left
 * alone until it closes. The two subclasses add just the flag and an object name.
 */
#include "htgl_add.h"

#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

#include "bill_window_support.h"
#include "file_dialogs.h"
#include "globals.h"
#include "htgl_files_logic.h"
#include "keyedcombo.h"
#include "lookups.h"
#include "prompt.h"
#include "relations_widgets.h"

TF_Htgl_Add* F_Htgl_Add = nullptr;
TF_Htgl_Modi* F_Htgl_Modi = nullptr;

namespace jxc {

ContractDialog::ContractDialog(bool modify, QWidget* parent) : BaseWindow(parent), modify_(modify) {
    setWindowTitle(modify ? QStringLiteral("修改合同") : QStringLiteral("增加合同"));
    date_ = bill_window::billDateEdit("tdate");
    name_ = new QLineEdit;
    name_->setObjectName(QStringLiteral("tname"));
    name_->setMaxLength(30);
    bill_window::RefuseKeyCharacters(name_);
    // No length limit: file paths are as long as the file system makes them.
    path_ = new QLineEdit;
    path_->setObjectName(QStringLiteral("tpath"));
    QPushButton* browseButton = bill_window::pickerButton("btnPath");
    handler_ = new QComboBox;
    handler_->setObjectName(QStringLiteral("comUser"));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("加入时间："), date_);
    form->addRow(QStringLiteral("合同名称："), name_);
    form->addRow(QStringLiteral("合同位置："), bill_window::editWithButton(path_, browseButton));
    form->addRow(QStringLiteral("经办人："), handler_);
    QPushButton* ok = layOutDialog(form, "btnOK", QStringLiteral("确定(F5)"), "btnExit",
                                   QStringLiteral("退出(Esc)"));
    connect(ok, &QPushButton::clicked, this, &ContractDialog::save);
    connect(browseButton, &QPushButton::clicked, this, &ContractDialog::browse);
    resize(460, 220);
}

void ContractDialog::Activate() {
    // coalesce turns a null name into an empty one, so employees with either are left out. The box
    // is filled before SelectComboKey below, which needs the entries to be there.
    FillHandlerBox(handler_, QStringLiteral("where coalesce(u_name,'')<>''"));
    if (!modify_) {
        date_->setDate(QDate::currentDate());
        name_->clear();
        path_->clear();
        name_->setFocus();
        return;
    }
    const ContractKind* kind = ContractKindOf(currentBillNo);
    // An unknown prefix gives an empty row, as does a contract that is gone. The name and path
    // then appear blank.
    const ContractRow row = kind ? ReadContract(*kind, currentBillNo.mid(2)) : ContractRow{};
    date_->setDate(QDate::fromString(row.date, QStringLiteral("yyyy-MM-dd")));
    // Stored text that is not in the yyyy-MM-dd form, such as an empty string or "2024/1/5",
    // parses to an invalid date, and today is shown instead.
    if (!date_->date().isValid()) date_->setDate(QDate::currentDate());
    name_->setText(row.name);
    path_->setText(row.path);
    // The contract's own handler; none when he is not in the list (saving then asks for one).
    SelectComboKey(handler_, row.handlerSn);
    name_->setFocus();
}

// An empty result, such as a cancelled choice, leaves the path already entered as it was.
void ContractDialog::browse() {
    const QString file = chooseFile
                             ? chooseFile(this)
                             : ChooseOpenFile(this, FileKind::Contract, QStringLiteral("合同位置"));
    if (!file.isEmpty()) path_->setText(file);
}

void ContractDialog::save() {
    const ContractKind* kind = ContractKindOf(currentBillNo);
    const QString code = currentBillNo.mid(2);
    // With no employees in the box the key is left empty, which the save functions refuse with
    // their own message.
    ContractInput in{date_->date().toString(QStringLiteral("yyyy-MM-dd")), name_->text(),
                     path_->text(), handler_->count() > 0 ? SelectedKey(handler_) : QString()};
    // A contract is added only to a partner that exists (not to the "all" of a search).
    if (!kind || (!modify_ && !RecordExists(kind->partner->table, kind->partner->codeColumn(),
                                            QStringLiteral("where ") + kind->partner->codeColumn() +
                                                QStringLiteral("=?"),
                                            {code}))) {
        Prompt::Info(QStringLiteral("请先打开供货商或客户的合同列表，再增加合同！"), this);
        return;
    }
    QString refusal;
    // The dialog closes through accept alone. After a refusal or a DbError it stays open with the
    // user's entries, so they can be corrected and saved again.
    try {
        refusal = modify_ ? ModifyContract(*kind, code, in) : AddContract(*kind, code, in);
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
        return;
    }
    if (!refusal.isEmpty()) {
        Prompt::Info(refusal, this);
        return;
    }
    accept();
}

}  // namespace jxc

TF_Htgl_Add::TF_Htgl_Add(QWidget* parent) : jxc::ContractDialog(false, parent) {
    setObjectName(QStringLiteral("F_Htgl_Add"));
}

TF_Htgl_Modi::TF_Htgl_Modi(QWidget* parent) : jxc::ContractDialog(true, parent) {
    setObjectName(QStringLiteral("F_Htgl_Modi"));
}

// The dialog is made on the first call, without a parent, and the global keeps it for later calls.
// Fields therefore keep old values until Activate sets them.
TF_Htgl_Add* EnsureHtglAdd() {
    if (!F_Htgl_Add) F_Htgl_Add = new TF_Htgl_Add;
    return F_Htgl_Add;
}

TF_Htgl_Modi* EnsureHtglModi() {
    if (!F_Htgl_Modi) F_Htgl_Modi = new TF_Htgl_Modi;
    return F_Htgl_Modi;
}
