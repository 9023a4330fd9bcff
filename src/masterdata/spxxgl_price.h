#pragma once
// "商品售价列表": the named sale prices of one goods item; the chosen amount goes into
// the sale-price box of the window that opened the list. "修改售价" renames and
// re-prices one of them.

#include <QPointer>

#include "basewindow.h"

class QLineEdit;

namespace jxc {

class DataGrid;

class TF_Spxxgl_Price : public BaseWindow {
    Q_OBJECT
public:
    explicit TF_Spxxgl_Price(QWidget* parent = nullptr);

    // Set by the opener before showing: who opens ("spxxgl_add", "spxxgl_modi",
    // "cgjh_goods_add", "spxs_sele"), the goods code and the box the chosen price fills.
    QString formFlag;
    QString goodsCode;
    QPointer<QLineEdit> priceTarget;

    DataGrid* grid() const { return grid_; }
    void reload();
    void confirm();
    void modify();

protected:
    void Activate() override;

private:
    DataGrid* grid_;
};

class TF_Spxxgl_Price_Modi : public BaseWindow {
    Q_OBJECT
public:
    explicit TF_Spxxgl_Price_Modi(QWidget* parent = nullptr);
    qint64 priceId = 0;  // set by the list
    void save();

protected:
    void Activate() override;

private:
    QLineEdit* name_;
    QLineEdit* price_;
};

extern TF_Spxxgl_Price* F_Spxxgl_Price;
extern TF_Spxxgl_Price_Modi* F_Spxxgl_Price_Modi;

}  // namespace jxc
