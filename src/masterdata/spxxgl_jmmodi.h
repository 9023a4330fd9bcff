#pragma once
// "简码修改": changes the short code of the catalogue's current goods item.

#include "basewindow.h"

class QLabel;
class QLineEdit;

namespace jxc {

class TF_Spxxgl_JmModi : public BaseWindow {
    Q_OBJECT
public:
    explicit TF_Spxxgl_JmModi(QWidget* parent = nullptr);
    qint64 goodsId = 0;  // set by the opener
    void save();

protected:
    void Activate() override;

private:
    QLabel* name_;
    QLineEdit* jm_;
};

extern TF_Spxxgl_JmModi* F_Spxxgl_JmModi;

}  // namespace jxc
