#pragma once
// The expense and income entry dialogs "增加费用" (TF_Fyjsr_Add) and "增加收入"
// (TF_Fyjsr_Add1), and the type list "类型" (TF_Fylx) they open.

#include "basewindow.h"

class QComboBox;
class QLineEdit;

namespace jxc {

class AmountBox;
class DataGrid;

class TF_Fyjsr_Entry : public BaseWindow {
    Q_OBJECT
public:
    TF_Fyjsr_Entry(bool income, QWidget* parent = nullptr);
    QComboBox* comLx;
    AmountBox* tje;
    QComboBox* comUser;
    QComboBox* comYhzh;
    QLineEdit* tnote;
    // Refills the type box with the types of the dialog's kind after "增加新类型" and
    // selects the type of that name, or the first type when the name is empty.
    void fillTypes(const QString& select = {});

protected:
    void Activate() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void btnAddClick();
    void btnPrintClick();
    bool income_;
};

class TF_Fyjsr_Add : public TF_Fyjsr_Entry {
    Q_OBJECT
public:
    explicit TF_Fyjsr_Add(QWidget* parent = nullptr) : TF_Fyjsr_Entry(false, parent) {}
};

class TF_Fyjsr_Add1 : public TF_Fyjsr_Entry {
    Q_OBJECT
public:
    explicit TF_Fyjsr_Add1(QWidget* parent = nullptr) : TF_Fyjsr_Entry(true, parent) {}
};

// "类型": the types of one kind (callerTag "add1" income, else expense); adding or
// deleting one refills the opener's type box.
class TF_Fylx : public BaseWindow {
    Q_OBJECT
public:
    explicit TF_Fylx(QWidget* parent = nullptr);
    DataGrid* grid() const { return grid_; }
    QLineEdit* tlx;
    QLineEdit* tnote;

protected:
    void Activate() override;
    void done(int r) override;

private:
    bool income() const;
    TF_Fyjsr_Entry* opener() const;
    void btnAddClick();
    void btnDeleClick();
    DataGrid* grid_;
};

extern TF_Fyjsr_Add* F_Fyjsr_Add;
extern TF_Fyjsr_Add1* F_Fyjsr_Add1;
extern TF_Fylx* F_Fylx;

}  // namespace jxc
