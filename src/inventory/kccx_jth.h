#pragma once
// The purchase and return reference lists: TF_Kccx_Jth (both lists on two tabs),
// TF_Kccx_Sele (the quantity of one entry) and addJth, which puts the current goods row of
// another window's list on a list.

#include "basewindow.h"

class QLabel;
class QLineEdit;
class QSpinBox;
class QTabWidget;

namespace jxc {

class DataGrid;

// The quantity dialog; callerTag "jadd"/"tadd" adds currentGoodsCode, "jmodi"/"tmodi"
// changes its entry's quantity.
class TF_Kccx_Sele : public BaseWindow {
    Q_OBJECT
public:
    explicit TF_Kccx_Sele(QWidget* parent = nullptr);
    void confirm();

protected:
    void Activate() override;

private:
    QLabel* info_[8] = {};
    QLabel* caption_ = nullptr;
    QSpinBox* quantity_ = nullptr;
    QString goods_;  // the goods item handed over as the dialog opened
};

class TF_Kccx_Jth : public BaseWindow {
    Q_OBJECT
public:
    explicit TF_Kccx_Jth(QWidget* parent = nullptr);
    // The flag of the tab shown ("j" or "t").
    QString shownFlag() const;
    void reloadShown();
    // "查询添加": the finder adds to the list of the tab shown; that list is reloaded after.
    void findAndAdd();

protected:
    void Activate() override;

private:
    void modifyQuantity();
    void deleteEntry();
    DataGrid* shownGrid() const;

    QTabWidget* tabs_ = nullptr;
    DataGrid* grids_[2] = {};
};

// addJth: puts the grid's current goods item on the list of callerTag ("jadd" or "tadd"),
// asking to change its quantity when it is already there. Nothing for an empty grid.
void addJth(const DataGrid* grid, QWidget* parent);
// Puts the goods item on the purchase or return list through the quantity dialog; when it
// is already there, asks the question first and changes its quantity on Yes.
void AddToReferenceAsking(const QString& goods, bool purchase, const QString& question,
                          QWidget* parent);
// Shows the quantity dialog for currentGoodsCode with the present callerTag.
void ShowReferenceQuantity();
// Shows the lists with callerTag "jh" (purchase tab) or "th" (return tab).
void ShowReferenceLists(const QString& tag);

extern TF_Kccx_Sele* F_Kccx_Sele;
extern TF_Kccx_Jth* F_Kccx_Jth;

}  // namespace jxc
