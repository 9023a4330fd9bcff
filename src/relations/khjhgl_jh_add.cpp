/*
 * Sets up the dialogs that pick goods for a lending bill; the shared stock dialog classes do the
 * work, and the constructors here only give them titles, settings and callbacks. The picker gets
 * the bill number and warehouse as functions rather than values, so it can ask for the current
 * ones when it needs them. Constructing the picker also creates the quantity and line dialogs if
 * they do not exist yet, and both then stay in their globals for reuse.
 */
#include "khjhgl_jh_add.h"

#include "khjhgl_jh_logic.h"

namespace jxc {

TF_Khjhgl_Jh_Sele* F_Khjhgl_Jh_Sele = nullptr;
TF_Khjhgl_Jh_Modi* F_Khjhgl_Jh_Modi = nullptr;
TF_Khjhgl_Jh_Add* F_Khjhgl_Jh_Add = nullptr;

namespace {
const QString kNotPositive = QStringLiteral("数量不能为0或负数，重新输入！");
}

TF_Khjhgl_Jh_Sele::TF_Khjhgl_Jh_Sele(QWidget* parent)
    : StockQtyDialog(QStringLiteral("F_Khjhgl_Jh_Sele"), false, kNotPositive, parent) {
    setWindowTitle(QStringLiteral("商品信息(商品借货)"));
}

TF_Khjhgl_Jh_Modi::TF_Khjhgl_Jh_Modi(QWidget* parent)
    : StockQtyDialog(QStringLiteral("F_Khjhgl_Jh_Modi"), false, kNotPositive, parent) {
    setWindowTitle(QStringLiteral("商品信息"));
}

TF_Khjhgl_Jh_Modi* LendLineDialog() {
    if (!F_Khjhgl_Jh_Modi) F_Khjhgl_Jh_Modi = new TF_Khjhgl_Jh_Modi;
    return F_Khjhgl_Jh_Modi;
}

namespace {
StockPickerTarget lendTarget(std::function<QString()> billNo, std::function<QString()> warehouseKey,
                             std::function<void()> linesChanged) {
    StockPickerTarget t;
    t.billNo = std::move(billNo);
    t.warehouseKey = std::move(warehouseKey);
    t.linesChanged = std::move(linesChanged);
    // The count of added lines is dropped; the DbError for an already saved bill passes on to the
    // caller of copyLines.
    t.copyLines = [](const QString& no) { ConfirmLendPicked(no); };
    return t;
}
TF_Khjhgl_Jh_Sele* pickDialog() {
    if (!F_Khjhgl_Jh_Sele) F_Khjhgl_Jh_Sele = new TF_Khjhgl_Jh_Sele;
    return F_Khjhgl_Jh_Sele;
}
}  // namespace

// The lines go to the lending bill (copyLines), so the stock kind only names the picker's
// scratch list and goods query.
TF_Khjhgl_Jh_Add::TF_Khjhgl_Jh_Add(std::function<QString()> billNo,
                                   std::function<QString()> warehouseKey,
                                   std::function<void()> linesChanged, QWidget* parent)
    : StockPickerDialog(
          QStringLiteral("F_Khjhgl_Jh_Add"),
          lendTarget(std::move(billNo), std::move(warehouseKey), std::move(linesChanged)),
          TransferBillKind(), pickDialog(), LendLineDialog(), false, parent) {
    setWindowTitle(QStringLiteral("增加借货商品"));
}

}  // namespace jxc
