#pragma once
// The payment methods "付款方式" with the add dialog "增加付款方式"; opened from the method
// boxes of collections and payments, to which a double click hands the method back.
#include "basewindow.h"

class QLineEdit;

namespace jxc {

class DataGrid;

class TF_Fkfs_Add : public BaseWindow {
    Q_OBJECT
public:
    explicit TF_Fkfs_Add(QWidget* parent = nullptr);
    QLineEdit* tname;
};

class TF_Fkfs : public BaseWindow {
    Q_OBJECT
public:
    explicit TF_Fkfs(QWidget* parent = nullptr);
    // The method double-clicked, which the opener selects in its box; empty otherwise.
    QString chosenName;
    DataGrid* grid() const { return grid_; }

protected:
    void Activate() override;
    void done(int r) override;

private:
    DataGrid* grid_;
};

extern TF_Fkfs* F_Fkfs;
extern TF_Fkfs_Add* F_Fkfs_Add;

}  // namespace jxc
