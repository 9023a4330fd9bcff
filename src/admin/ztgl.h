#pragma once
// "帐套管理" (TF_Ztgl): the account sets of the list database with their dialogs to
// create (TF_Ztgl_Add), change (TF_Ztgl_Modi), back up (TF_Ztgl_BackUp) and restore
// (TF_Ztgl_Restore) a set. The window connects the list while it is shown.

#include "basewindow.h"

class QButtonGroup;
class QLabel;
class QLineEdit;
class QProgressBar;
class QRadioButton;

namespace jxc {

class DataGrid;

class TF_Ztgl : public BaseWindow {
    Q_OBJECT
public:
    explicit TF_Ztgl(QWidget* parent = nullptr);
    DataGrid* cxGrid1;
    // The code of the current row, empty when the list has none.
    QString currentSn() const;
    void reopen();

protected:
    void Activate() override;
    void done(int r) override;

private:
    void add();
    void modify();
    void remove();
    void backUp();
    void restore();
};

// The name, note and the two flags of a set ("建立新帐套", "修改帐套").
class TF_Ztgl_Edit : public BaseWindow {
    Q_OBJECT
public:
    TF_Ztgl_Edit(bool modify, QWidget* parent = nullptr);
    QString sn;  // the set changed (TF_Ztgl_Modi), set by the list before showing
    QLineEdit* tname;
    QLineEdit* tnote;
    QRadioButton* rbDefault;
    QRadioButton* rbForbid;

protected:
    void Activate() override;

private:
    void save();
    bool modify_;
    QButtonGroup* flags_;
};

class TF_Ztgl_Add : public TF_Ztgl_Edit {
    Q_OBJECT
public:
    explicit TF_Ztgl_Add(QWidget* parent = nullptr) : TF_Ztgl_Edit(false, parent) {}
};
class TF_Ztgl_Modi : public TF_Ztgl_Edit {
    Q_OBJECT
public:
    explicit TF_Ztgl_Modi(QWidget* parent = nullptr) : TF_Ztgl_Edit(true, parent) {}
};

// A copy of a set's file to a chosen folder, or a backup file put back over it.
class TF_Ztgl_File : public BaseWindow {
    Q_OBJECT
public:
    TF_Ztgl_File(bool restore, QWidget* parent = nullptr);
    QString sn;  // the set, set by the list before showing
    QLabel* lname;
    QLabel* lnote;
    QLineEdit* tpath;
    QProgressBar* pbCopy;

protected:
    void Activate() override;

private:
    void run();
    bool restore_;
};

class TF_Ztgl_BackUp : public TF_Ztgl_File {
    Q_OBJECT
public:
    explicit TF_Ztgl_BackUp(QWidget* parent = nullptr) : TF_Ztgl_File(false, parent) {}
};
class TF_Ztgl_Restore : public TF_Ztgl_File {
    Q_OBJECT
public:
    explicit TF_Ztgl_Restore(QWidget* parent = nullptr) : TF_Ztgl_File(true, parent) {}
};

extern TF_Ztgl* F_Ztgl;
extern TF_Ztgl_Add* F_Ztgl_Add;
extern TF_Ztgl_Modi* F_Ztgl_Modi;
extern TF_Ztgl_BackUp* F_Ztgl_BackUp;
extern TF_Ztgl_Restore* F_Ztgl_Restore;

}  // namespace jxc
