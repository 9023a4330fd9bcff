#pragma once
// The pending tab as the dialogs of a pending bill see it: a host of the purchase or the
// sales kind (PendingPurchaseHost, PendingSalesHost) whose selected bill is `no`.

#include <QString>

namespace jxc::test {

template <class Host>
struct FakePending : Host {
    QString no;
    QString pendingBillNo() const override { return no; }
    QString pendingWarehouseKey() const override { return {}; }
    qint64 currentPendingLineId() const override { return 0; }
    void pendingLinesChanged() override {}
    void runSearch() override {}
};

}  // namespace jxc::test
