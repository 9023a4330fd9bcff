/*
 * Configures PartnerClassWindow with the Zone kind; EnsureZone creates it once and reuses it.
 */
#include "zone.h"

TF_Zone* F_Zone = nullptr;

TF_Zone::TF_Zone(QWidget* parent) : PartnerClassWindow(jxc::PartnerClassKind::Zone(), parent) {
    setObjectName(QStringLiteral("F_Zone"));
}

TF_Zone* EnsureZone() {
    return F_Zone ? F_Zone : (F_Zone = new TF_Zone);
}
