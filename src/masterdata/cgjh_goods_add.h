#pragma once
// "增加商品" opened from a bill window: creates a goods item (with an optional opening
// stock) as the goods add window does, then closes and goes straight on to the line
// dialog of the bill window that opened it, with the new item preselected. The bill
// subsystems register those line dialogs by the openMode their windows set.

#include <functional>

#include "spxxgl_add.h"

namespace jxc {

class TF_Cgjh_Goods_Add : public GoodsEditWindow {
    Q_OBJECT
public:
    explicit TF_Cgjh_Goods_Add(QWidget* parent = nullptr);
    // "保存(F5)": checks, saves in one transaction, hands the new code (currentGoodsCode)
    // and the opening-quantity text (dialogResult) on, closes and opens the line dialog
    // registered for openMode.
    void save();
    void openCopy();
    QLineEdit* openingQtyBox() const { return openingQty_; }
    void done(int result) override;

protected:
    void Activate() override;
    void closeEvent(QCloseEvent* event) override;
    QString priceFormFlag() const override { return QStringLiteral("cgjh_goods_add"); }
    QString attrCallerTag() const override { return QStringLiteral("cgjh_goods_add"); }
};

extern TF_Cgjh_Goods_Add* F_Cgjh_Goods_Add;
// F_Cgjh_Goods_Add, created on first use.
TF_Cgjh_Goods_Add* EnsureCgjhGoodsAdd();

// The line dialog a saved quick goods item continues to, by the openMode of the window
// that opened it ("cgjh", "cgjh_add", "spxs", ...). Registering again replaces it; an
// empty function removes it.
void RegisterQuickGoodsFollowUp(const QString& openMode, std::function<void()> followUp);
// Runs the follow-up of the mode; false when none is registered.
bool RunQuickGoodsFollowUp(const QString& openMode);

}  // namespace jxc
