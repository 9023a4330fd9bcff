#pragma once
// "条码数量": changes the count of one queued goods item.

#include "basewindow.h"

class QLabel;
class QLineEdit;

namespace jxc {

class TF_Tmdy_Modi : public BaseWindow {
    Q_OBJECT
public:
    explicit TF_Tmdy_Modi(QWidget* parent = nullptr);
    // The queue row shown: its id, goods code and count.
    void setRow(int id, const QString& goodsSn, int count);
    QLabel* lCode;
    QLineEdit* tsl;
    void btnSaveClick();

private:
    int id_ = 0;
};

extern TF_Tmdy_Modi* F_Tmdy_Modi;

// The count fields: whole numbers of up to four digits.
void MakeLabelCountField(QLineEdit* edit);

}  // namespace jxc
