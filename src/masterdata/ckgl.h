/*
 * Declares a list window and the three dialogs it starts. The add and modify dialogs derive from
 * one form and differ in what Activate puts into the boxes and what saveValue() does with them.
 * The modify dialog also has to be told its warehouse through setCode() before it is shown.
 */
#pragma once
// The warehouse list "仓库管理" with its add, modify and search windows.
#include "basewindow.h"

class QCheckBox;
class QLineEdit;

namespace jxc {

class DataGrid;

// Fields shared by the add and modify windows.
class TF_Ckgl_Edit : public BaseWindow {
    Q_OBJECT
public:
    explicit TF_Ckgl_Edit(QWidget* parent = nullptr);
    QLineEdit *tname, *tfzr, *ttele, *taddress, *tnote;
    QCheckBox *chkDefault, *chkPos;
    // Called by the form's save button. Both versions close the window only after a successful
    // save and keep it open on a refusal.
    virtual void saveValue() = 0;
};

class TF_Ckgl_Add : public TF_Ckgl_Edit {
    Q_OBJECT
public:
    explicit TF_Ckgl_Add(QWidget* parent = nullptr);
    void saveValue() override;

protected:
    void Activate() override;
};

class TF_Ckgl_Modi : public TF_Ckgl_Edit {
    Q_OBJECT
public:
    explicit TF_Ckgl_Modi(QWidget* parent = nullptr);
    void setCode(const QString& code) { code_ = code; }
    void saveValue() override;

protected:
    void Activate() override;

private:
    // The ck_sn of the warehouse being edited; Activate loads by it and saveValue() writes back to
    // it.
    QString code_;
};

class TF_Ckgl_Search : public BaseWindow {
    Q_OBJECT
public:
    explicit TF_Ckgl_Search(QWidget* parent = nullptr);
    QLineEdit *tname, *tfzr, *ttele, *taddress;
};

class TF_Ckgl : public BaseWindow {
    Q_OBJECT
public:
    explicit TF_Ckgl(QWidget* parent = nullptr);
    void btnAddClick();
    void btnModiClick();
    void btnDeleClick();
    void btnSearchClick();
    void btnAllClick();
    void btnPrinClick();
    void searchKeys();
    DataGrid* grid() const { return grid_; }

protected:
    void Activate() override;
    void done(int r) override;

private:
    DataGrid* grid_;
    QLineEdit* search_;
};

extern TF_Ckgl* F_Ckgl;
extern TF_Ckgl_Add* F_Ckgl_Add;
extern TF_Ckgl_Modi* F_Ckgl_Modi;
extern TF_Ckgl_Search* F_Ckgl_Search;

}  // namespace jxc
