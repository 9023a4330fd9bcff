#pragma once
// "借货高级查询": customer (with its panel), handler, warehouse, period and whether
// lend rows with nothing open are shown. "确定(F5)" sets dialogResult "1"; the lending
// management window reads the choices back then, and only then.

#include "basewindow.h"
#include "relations_widgets.h"
#include "taken_box.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace jxc {

class TF_Khjhgl_Cx : public BaseWindow {
    Q_OBJECT
public:
    explicit TF_Khjhgl_Cx(QWidget* parent = nullptr);

    QString customerText() const;
    // The customer taken from the dialog's panel while the box still shows its name; empty
    // for none (a typed name filters by text). Kept with its text between openings.
    QString customerCode() const { return customer_.key(); }
    QString warehouseKey() const;  // empty for "所有仓库"
    QString handlerKey() const;    // empty for "所有员工"
    QString fromText() const;
    QString toText() const;
    bool showReturned() const;

protected:
    void Activate() override;

private:
    QLineEdit* tkh_;
    QComboBox* comUser_;
    QComboBox* comCk_;
    LendPeriod period_;
    QCheckBox* chkShow_;
    CustomerPanel customers_;
    TakenBox customer_;
};

extern TF_Khjhgl_Cx* F_Khjhgl_Cx;

}  // namespace jxc
