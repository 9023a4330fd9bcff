/*
 * Holds the two host pointers through which sales parts reach their windows; both start null, and
 * setting one transfers no ownership.
 */
#include "spxs_host.h"

namespace jxc {

namespace {
SalesBillHost* g_billHost = nullptr;
PendingSalesHost* g_pendingHost = nullptr;
}  // namespace

SalesBillHost* SalesHost() {
    return g_billHost;
}

void SetSalesHost(SalesBillHost* host) {
    g_billHost = host;
}

PendingSalesHost* PendingSalesTabHost() {
    return g_pendingHost;
}

void SetPendingSalesHost(PendingSalesHost* host) {
    g_pendingHost = host;
}

}  // namespace jxc
