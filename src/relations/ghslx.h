#pragma once
// The contact record dialogs of the overviews: TF_Ghslx_Add and TF_Ghslx_Modi
// ("供货商联系记录") and their customer twins TF_Khlx_Add and TF_Khlx_Modi ("客户联系记录"),
// one design over the contact kind. The add dialog takes its partner from
// currentSupplierCode or currentCustomerCode as it opens (the overview hands over the
// partner it shows) and keeps it: the record is saved for that partner.

#include "basewindow.h"
#include "ghslx_logic.h"

class QComboBox;
class QDateEdit;
class QPlainTextEdit;

namespace jxc {

class ContactDialog : public BaseWindow {
    Q_OBJECT
public:
    ContactDialog(const ContactKind& kind, bool modify, QWidget* parent = nullptr);

    // The record the modify dialog shows: the list's current row, with its handler's code.
    void setEntry(int id, const QString& date, const QString& note, const QString& handlerSn);
    void save();

protected:
    void Activate() override;

private:
    const ContactKind& kind_;
    bool modify_;
    int id_ = 0;
    QString date_, note_, handlerSn_;
    QString partner_;  // the partner handed over at opening (add dialog)
    QDateEdit* dateEdit_;
    QComboBox* handler_;
    QPlainTextEdit* text_;
};

}  // namespace jxc

class TF_Ghslx_Add : public jxc::ContactDialog {
    Q_OBJECT
public:
    explicit TF_Ghslx_Add(QWidget* parent = nullptr);
};
class TF_Ghslx_Modi : public jxc::ContactDialog {
    Q_OBJECT
public:
    explicit TF_Ghslx_Modi(QWidget* parent = nullptr);
};
class TF_Khlx_Add : public jxc::ContactDialog {
    Q_OBJECT
public:
    explicit TF_Khlx_Add(QWidget* parent = nullptr);
};
class TF_Khlx_Modi : public jxc::ContactDialog {
    Q_OBJECT
public:
    explicit TF_Khlx_Modi(QWidget* parent = nullptr);
};

extern TF_Ghslx_Add* F_Ghslx_Add;
extern TF_Ghslx_Modi* F_Ghslx_Modi;
extern TF_Khlx_Add* F_Khlx_Add;
extern TF_Khlx_Modi* F_Khlx_Modi;
// The add or modify dialog of the kind, created on first use.
jxc::ContactDialog* EnsureContactDialog(bool supplier, bool modify);
