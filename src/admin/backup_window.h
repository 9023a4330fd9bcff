#pragma once
// "备份/恢复数据库" (TF_Backup): a backup now with the settings of the timed backup and the
// backup on exit, and the restore of the open set; "备份当前数据库" (TF_Backup2), the
// guide's reduced window with the folder and the on-exit flag only.

#include "basewindow.h"

class QCheckBox;
class QFrame;
class QLineEdit;
class QProgressBar;
class QSpinBox;
class QTabWidget;

namespace jxc {

class TF_Backup : public BaseWindow {
    Q_OBJECT
public:
    explicit TF_Backup(QWidget* parent = nullptr);
    QTabWidget* pages;
    QLineEdit* tpath;
    QCheckBox* cbAuto;
    QSpinBox* seHours;
    QCheckBox* cbExit;
    QProgressBar* pbBackup;
    QLineEdit* tfile;
    QProgressBar* pbRestore;
    QFrame* pnlHelp;
    void btnOKClick();

protected:
    void Activate() override;

private:
    void backUp();
    void restore();
};

class TF_Backup2 : public BaseWindow {
    Q_OBJECT
public:
    explicit TF_Backup2(QWidget* parent = nullptr);
    QLineEdit* tpath;
    QCheckBox* cbExit;
    QProgressBar* pbBackup;
    QFrame* pnlHelp;
    void btnOKClick();

protected:
    void Activate() override;
};

extern TF_Backup* F_Backup;
extern TF_Backup2* F_Backup2;

}  // namespace jxc
