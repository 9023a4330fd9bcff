/*
 * Creates the customer type window on first demand and keeps it in a global pointer.
 */
#include "khtype.h"

TF_Khgl_Type* F_Khgl_Type = nullptr;

TF_Khgl_Type::TF_Khgl_Type(QWidget* parent)
    : PartnerClassWindow(jxc::PartnerClassKind::KhType(), parent) {
    setObjectName(QStringLiteral("F_Khgl_Type"));
}

TF_Khgl_Type* EnsureKhglType() {
    return F_Khgl_Type ? F_Khgl_Type : (F_Khgl_Type = new TF_Khgl_Type);
}
