/*
 * Creates the supplier type window on first request and returns that same window while the global
 * pointer is set.
 */
#include "ghstype.h"

TF_Ghsgl_Type* F_Ghsgl_Type = nullptr;

TF_Ghsgl_Type::TF_Ghsgl_Type(QWidget* parent)
    : PartnerClassWindow(jxc::PartnerClassKind::GhsType(), parent) {
    setObjectName(QStringLiteral("F_Ghsgl_Type"));
}

TF_Ghsgl_Type* EnsureGhsglType() {
    return F_Ghsgl_Type ? F_Ghsgl_Type : (F_Ghsgl_Type = new TF_Ghsgl_Type);
}
