/*
 * Binds the shared attribute list window and add dialog to the unit table; the behaviour itself
 * comes from GoodsAttrWindow and GoodsAttrAddDialog.
 */
#include "dwgl.h"

namespace jxc {

TF_Dwgl* F_Dwgl = nullptr;
TF_Dwgl_Add* F_Dwgl_Add = nullptr;

TF_Dwgl::TF_Dwgl(QWidget* parent)
    : GoodsAttrWindow(GoodsAttr::Unit, QStringLiteral("单位管理"), parent) {
    setObjectName(QStringLiteral("F_Dwgl"));
}

BaseWindow* TF_Dwgl::addDialog() {
    // Created on the first add and reused; it receives this window as the list to refresh and as
    // its parent.
    if (!F_Dwgl_Add) F_Dwgl_Add = new TF_Dwgl_Add(this, this);
    return F_Dwgl_Add;
}

TF_Dwgl_Add::TF_Dwgl_Add(TF_Dwgl* list, QWidget* parent)
    : GoodsAttrAddDialog(GoodsAttr::Unit, QStringLiteral("增加单位"), QStringLiteral("单位名称："),
                         list, parent) {
    setObjectName(QStringLiteral("F_Dwgl_Add"));
}

}  // namespace jxc
