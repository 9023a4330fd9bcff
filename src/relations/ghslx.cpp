/*
 * Enters or edits one contact record with a supplier or a customer. ContactDialog does the work,
 * and its four subclasses just fix the kind, the add or modify mode and the object name. To
 * modify, setEntry() has to be called before the dialog activates, because Activate() fills the
 * widgets from the values it stored. save() passes the input to AddContact or ModifyContact and
 * closes the dialog once neither a refusal nor an error comes back.
 */
#include "ghslx.h"

#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QFormLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "bill_window_support.h"
#include "globals.h"
#include "keyedcombo.h"
#include "prompt.h"
#include "relations_widgets.h"

TF_Ghslx_Add* F_Ghslx_Add = nullptr;
TF_Ghslx_Modi* F_Ghslx_Modi = nullptr;
TF_Khlx_Add* F_Khlx_Add = nullptr;
TF_Khlx_Modi* F_Khlx_Modi = nullptr;

namespace jxc {

// The kind is kept by reference, so it must outlive the dialog; the subclasses pass the static
// objects of SupplierContacts() and CustomerContacts().
ContactDialog::ContactDialog(const ContactKind& kind, bool modify, QWidget* parent)
    : BaseWindow(parent), kind_(kind), modify_(modify) {
    setWindowTitle(kind.caption);
    dateEdit_ = bill_window::billDateEdit("tdate");
    handler_ = new QComboBox;
    handler_->setObjectName(QStringLiteral("comUser"));
    text_ = new QPlainTextEdit;
    text_->setObjectName(QStringLiteral("tnote"));
    auto* content = new QVBoxLayout;
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("联系时间："), dateEdit_);
    form->addRow(QStringLiteral("联系人："), handler_);
    content->addLayout(form);
    content->addWidget(new QLabel(QStringLiteral("联系内容")));
    content->addWidget(text_, 1);
    QPushButton* ok = layOutDialog(content, "btnOK", QStringLiteral("确定(F5)"), "btnExit",
                                   QStringLiteral("退出(Esc)"));
    connect(ok, &QPushButton::clicked, this, &ContactDialog::save);
    resize(420, 300);
}

// Only stores the values; the widgets show them at the next Activate().
void ContactDialog::setEntry(int id, const QString& date, const QString& note,
                             const QString& handlerSn) {
    id_ = id;
    date_ = date;
    note_ = note;
    handlerSn_ = handlerSn;
}

void ContactDialog::Activate() {
    // The list is refilled at each opening and has to be filled before SelectComboKey below can
    // find the handler in it.
    FillHandlerBox(handler_, QStringLiteral("where coalesce(u_name,'')<>''"));
    if (!modify_) {
        partner_ = kind_.supplier ? currentSupplierCode : currentCustomerCode;
        dateEdit_->setDate(QDate::currentDate());
        text_->clear();
    } else {
        // A stored date that does not parse, such as an empty text, is shown as today, and saving
        // then writes today's date into the record.
        const QDate d = QDate::fromString(date_, QStringLiteral("yyyy-MM-dd"));
        dateEdit_->setDate(d.isValid() ? d : QDate::currentDate());
        text_->setPlainText(note_);
        // The record's own handler; none when he is not in the list, so that saving asks
        // for one instead of storing the list's first employee.
        SelectComboKey(handler_, handlerSn_);
    }
    text_->setFocus();
}

void ContactDialog::save() {
    const QString date = dateEdit_->date().toString(QStringLiteral("yyyy-MM-dd"));
    // With no employees in the list the handler is passed as empty, which the save functions
    // refuse.
    const QString handler = handler_->count() > 0 ? SelectedKey(handler_) : QString();
    QString refusal;
    try {
        // Two kinds of failure are kept apart: a returned text means the input was refused, while
        // a DbError means the database failed. Both leave the dialog open with the input intact.
        refusal = modify_ ? ModifyContact(kind_, id_, date, text_->toPlainText(), handler)
                          : AddContact(kind_, partner_, date, text_->toPlainText(), handler);
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
        return;
    }
    if (!refusal.isEmpty()) {
        Prompt::Info(refusal, this);
        text_->setFocus();
        return;
    }
    accept();
}

}  // namespace jxc

TF_Ghslx_Add::TF_Ghslx_Add(QWidget* parent)
    : jxc::ContactDialog(jxc::SupplierContacts(), false, parent) {
    setObjectName(QStringLiteral("F_Ghslx_Add"));
}
TF_Ghslx_Modi::TF_Ghslx_Modi(QWidget* parent)
    : jxc::ContactDialog(jxc::SupplierContacts(), true, parent) {
    setObjectName(QStringLiteral("F_Ghslx_Modi"));
}
TF_Khlx_Add::TF_Khlx_Add(QWidget* parent)
    : jxc::ContactDialog(jxc::CustomerContacts(), false, parent) {
    setObjectName(QStringLiteral("F_Khlx_Add"));
}
TF_Khlx_Modi::TF_Khlx_Modi(QWidget* parent)
    : jxc::ContactDialog(jxc::CustomerContacts(), true, parent) {
    setObjectName(QStringLiteral("F_Khlx_Modi"));
}

// Each dialog is created without a parent and reused for later calls, so fields keep their values
// until setEntry() or Activate() replaces them. Code that deletes one must also null its global
// pointer, or the next call returns a dangling one.
jxc::ContactDialog* EnsureContactDialog(bool supplier, bool modify) {
    if (supplier) {
        if (modify) return F_Ghslx_Modi ? F_Ghslx_Modi : (F_Ghslx_Modi = new TF_Ghslx_Modi);
        return F_Ghslx_Add ? F_Ghslx_Add : (F_Ghslx_Add = new TF_Ghslx_Add);
    }
    if (modify) return F_Khlx_Modi ? F_Khlx_Modi : (F_Khlx_Modi = new TF_Khlx_Modi);
    return F_Khlx_Add ? F_Khlx_Add : (F_Khlx_Add = new TF_Khlx_Add);
}
