/*
 * Binds the shared attribute list window and add dialog to the specification table; the behaviour
 * itself comes from GoodsAttrWindow and GoodsAttrAddDialog.
 */
#include "ggxh.h"

namespace jxc {

TF_Ggxh* F_Ggxh = nullptr;
TF_Ggxh_Add* F_Ggxh_Add = nullptr;

TF_Ggxh::TF_Ggxh(QWidget* parent)
    : GoodsAttrWindow(GoodsAttr::Spec, QStringLiteral("规格型号"), parent) {
    setObjectName(QStringLiteral("F_Ggxh"));
}

BaseWindow* TF_Ggxh::addDialog() {
    // Created on the first add and reused; it receives this window as the list to refresh and as
    // its parent.
    if (!F_Ggxh_Add) F_Ggxh_Add = new TF_Ggxh_Add(this, this);
    return F_Ggxh_Add;
}

TF_Ggxh_Add::TF_Ggxh_Add(TF_Ggxh* list, QWidget* parent)
    : GoodsAttrAddDialog(GoodsAttr::Spec, QStringLiteral("增加规格型号"),
                         QStringLiteral("规格型号名称："), list, parent) {
    setObjectName(QStringLiteral("F_Ggxh_Add"));
}

}  // namespace jxc
