#pragma once
// "软件数据清理(系统初始化)" (TF_Sjql): the choice between the guide and the manual
// clearing, then the four clearing modes with the date range, after an offered backup.

#include <functional>

#include "basewindow.h"

class QDateEdit;
class QProgressBar;
class QRadioButton;
class QStackedWidget;

namespace jxc {

class TF_Sjql : public BaseWindow {
    Q_OBJECT
public:
    explicit TF_Sjql(QWidget* parent = nullptr);
    // Shows the set-up guide modally (set by the program); while empty the guide option
    // only closes the window.
    static inline std::function<void()> guideDoor;

    QStackedWidget* panels;
    QRadioButton* rbManual;
    QRadioButton* rbGuide;
    QRadioButton* rbMode[4];
    QDateEdit* date1;
    QDateEdit* date2;
    QProgressBar* pbProgress;  // shown while the backup or the clearing runs
    void btnOK1Click();
    void btnOK2Click();

protected:
    void Activate() override;
};

extern TF_Sjql* F_Sjql;

}  // namespace jxc
