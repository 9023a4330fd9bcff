/*
 * Holds the current purchase host and pending host as plain pointers that are not owned: null
 * until set, replaced by each later call.
 */
#include "cgjh_host.h"

namespace jxc {

namespace {
PurchaseBillHost* g_billHost = nullptr;
PendingPurchaseHost* g_pendingHost = nullptr;
}  // namespace

PurchaseBillHost* PurchaseHost() {
    return g_billHost;
}

void SetPurchaseHost(PurchaseBillHost* host) {
    g_billHost = host;
}

PendingPurchaseHost* PendingHost() {
    return g_pendingHost;
}

void SetPendingHost(PendingPurchaseHost* host) {
    g_pendingHost = host;
}

}  // namespace jxc
