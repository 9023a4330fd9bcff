/*
 * Binds the shared attribute list window and add dialog to the colour table; the behaviour itself
 * comes from GoodsAttrWindow and GoodsAttrAddDialog.
 */
#include "color.h"

namespace jxc {

TF_Color* F_Color = nullptr;
TF_Color_Add* F_Color_Add = nullptr;

TF_Color::TF_Color(QWidget* parent)
    : GoodsAttrWindow(GoodsAttr::Colour, QStringLiteral("颜色管理"), parent) {
    setObjectName(QStringLiteral("F_Color"));
}

BaseWindow* TF_Color::addDialog() {
    // Created on the first add and reused; the first argument is the list that save() refreshes,
    // the second the Qt parent.
    if (!F_Color_Add) F_Color_Add = new TF_Color_Add(this, this);
    return F_Color_Add;
}

TF_Color_Add::TF_Color_Add(TF_Color* list, QWidget* parent)
    : GoodsAttrAddDialog(GoodsAttr::Colour, QStringLiteral("颜色"), QStringLiteral("颜色名称："),
                         list, parent) {
    setObjectName(QStringLiteral("F_Color_Add"));
}

}  // namespace jxc
