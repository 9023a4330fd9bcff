#pragma once
// "数据导出": the branch's goods, stock and a period's sales and customer returns written
// to a workbook in a folder of the operator's choice.

#include <functional>

#include "basewindow.h"

class QDateEdit;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace jxc {

class TF_FdExport : public BaseWindow {
    Q_OBJECT
public:
    explicit TF_FdExport(QWidget* parent = nullptr);
    QDateEdit* date1;
    QDateEdit* date2;
    QLabel* lLast;
    QLineEdit* tpath;
    QProgressBar* ProgressBar1;
    QPushButton* btnOk;
    QPushButton* btnBrowse;
    void btnOkClick();

    // Asks for a folder (title "选择导出路径"); empty when cancelled. Tests replace it.
    static inline std::function<QString(QWidget* parent, const QString& start)> folderDoor;

protected:
    void Activate() override;
};

extern TF_FdExport* F_FdExport;

}  // namespace jxc
