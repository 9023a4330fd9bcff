#pragma once
// The counter's settings dialogs: the hot keys "快捷键设置" (TF_PosKey), which assigns
// keys to the nine configurable functions at once as they are pressed, and the receipt
// settings "打印设置" (TF_PosPrinSet), the one row of jxc_posprint.

#include "basewindow.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace jxc {

class TF_PosKey : public BaseWindow {
    Q_OBJECT
public:
    explicit TF_PosKey(QWidget* parent = nullptr);
    // The entry of each configurable function, in the dialog's order.
    QList<QLineEdit*> entries;
    QPushButton* btnStart;
    // A key pressed in the entry of a function (also for tests).
    void keyInEntry(int entry, int qtKey, Qt::KeyboardModifiers modifiers);

protected:
    void Activate() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

class TF_PosPrinSet : public BaseWindow {
    Q_OBJECT
public:
    explicit TF_PosPrinSet(QWidget* parent = nullptr);
    QCheckBox* chkZjdy;
    QCheckBox* chkDkqx;
    QCheckBox* chkZdqz;
    QComboBox* comDyfs;
    QComboBox* comDyj;
    QLineEdit* edtBt1;
    QLineEdit* edtBt2;
    QLineEdit* edtJz1;
    QLineEdit* edtJz2;
    QCheckBox* chkXfjf;
    QCheckBox* chkFkfs;
    QCheckBox* chkJedx;
    QCheckBox* chkBzxx;
    void save();

protected:
    void Activate() override;
};

extern TF_PosKey* F_PosKey;
extern TF_PosPrinSet* F_PosPrinSet;

}  // namespace jxc
