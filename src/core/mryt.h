#pragma once
// The tip of the day "每日一贴": shows one tip from jxc_mryt, moves to the next or the
// previous one, and keeps the switch that shows it at start-up.

#include "basewindow.h"

class QCheckBox;
class QLabel;
class QPushButton;

class TF_Mryt : public jxc::BaseWindow {
    Q_OBJECT
public:
    explicit TF_Mryt(QWidget* parent = nullptr);

    // The id of the tip on show ("0" before any).
    QString currentId() const { return currentId_; }

    void ShowNext();
    void ShowPrevious();

protected:
    void Activate() override;
    void reject() override;  // "退出", Esc and the close box store the switch first

private:
    void showTip(const QString& id, const QString& text);

    QLabel* lMsg;
    QCheckBox* chkDisp;
    QPushButton* btnPrev;
    QPushButton* btnNext;
    QPushButton* btnExit;
    QString currentId_ = QStringLiteral("0");
};

extern TF_Mryt* F_Mryt;
