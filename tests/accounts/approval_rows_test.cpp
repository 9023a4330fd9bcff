// A bill that came through 待审核 keeps its approval rows (jxc_shdj, jxc_shsp marked
// approved) while it stands. Deleted where the clerk deletes it, it takes them along in its
// own transaction, so that nothing of it holds its partner, handler or warehouse any more;
// a bill still pending under the same partner keeps its rows and holds them.

#include <QStringList>
#include <functional>

#include "accounts_fixture.h"
#include "cgjh_logic.h"
#include "ckgl_logic.h"
#include "deletion_logic.h"
#include "partner_kind.h"
#include "partner_logic.h"
#include "pending_logic.h"
#include "user_logic.h"

using namespace jxc;
using namespace jxc::test;

namespace {

const QString kReason = QStringLiteral("开错单");

// A receipt of 10 of goods A at 10 from the supplier into warehouse ck, 60 paid, the rest
// owed.
PurchaseReceipt receiptOf(const QString& no, const QString& supplier, const QString& ck) {
    ExecSql(QStringLiteral("insert into jxc_jhsp (j_sn,g_sn,jh_dj,jh_sl,jh_zje,a_name) "
                           "values (?,?,10,10,100,'admin')"),
            {no, seed::kGoodsA});
    PurchaseReceipt b;
    b.billNo = no;
    b.ghsSn = supplier;
    b.ckSn = ck;
    b.date = kSaleDate;
    b.payable = ReceiptPayable(no);
    b.paid = 60;
    b.choice = QStringLiteral("qk");
    b.userSn = seed::kHandler;
    b.userName = seed::kSalesHandlerName;
    b.account = seed::kAccount;
    return b;
}

// A kind of bill that waits in 待审核 before it is posted, with the account window's side
// that deletes it once posted.
struct Route {
    const char* name;
    const AccountSide& (*side)();
    const PartnerKind& (*partner)();
    QString partnerSn;
    QString approved, pending;  // two numbers of the kind
    std::function<void(const QString& no, const QString& ck)> savePending;
    std::function<bool(const QString& no)> approve;
    // What still holds the partner once both bills are gone, and the business that frees it.
    QString heldBy;
    std::function<void()> release;
};

class ApprovalRowsTest : public AccountsTest {
protected:
    // 10 of goods A at 10 into warehouse ck, 60 received, the rest owed.
    static void savePendingSale(const QString& no, const QString& ck) {
        SalesBill b = saleOf(no, seed::kGoodsA, 10, 10, 60, QStringLiteral("qk"), kSaleDate);
        b.ckSn = ck;
        SavePendingSale(b);
    }

    static QStringList approvalRows(const QString& no) {
        return rowOf("select count(*),coalesce(sum(sh_djzt),0) from jxc_shdj where gl_djh=?",
                     {no}) +
               rowOf("select count(*) from jxc_shsp where gl_djh=?", {no});
    }
    static QStringList handlerReferences() {
        return UserReferences(seed::kHandler, seed::kSalesHandlerName);
    }
};

TEST_F(ApprovalRowsTest, ADeletedBillTakesItsApprovalRowsAlong) {
    const Route routes[] = {
        {"sale, deleted in 往来账务(客户)", &CustomerSide, &PartnerKind::Customer, seed::kCustomer,
         QStringLiteral("XS240315010001"), QStringLiteral("XS240315010002"), &savePendingSale,
         [](const QString& no) {
             return ApprovePendingSale(no, 60, QStringLiteral("审核"), QStringLiteral("qk"),
                                       QStringLiteral("2024-04-30"));
         },
         QString(), nullptr},
        {"purchase receipt, deleted in 往来账务(供货商)", &SupplierSide, &PartnerKind::Supplier,
         seed::kSupplier, QStringLiteral("CJ240315010001"), QStringLiteral("CJ240315010002"),
         [](const QString& no, const QString& ck) {
             SavePendingPurchase(receiptOf(no, seed::kSupplier, ck));
         },
         [](const QString& no) {
             return ApprovePendingPurchase(no, 60, QStringLiteral("审核"), QStringLiteral("qk"));
         },
         // A receipt makes its supplier the goods item's last supplier, which no deletion
         // gives back (nor the last purchase price): the item names him until another
         // supplier delivers it.
         QStringLiteral("jxc_goods"),
         [] {
             PostPurchaseReceipt(receiptOf(QStringLiteral("CJ240316010001"),
                                           QStringLiteral("100001"), seed::kWarehouse));
         }},
    };
    for (const Route& r : routes) {
        SCOPED_TRACE(r.name);
        onFreshSet([&] {
            CkInput second;
            second.name = QStringLiteral("二号仓库");
            QString ck;
            ASSERT_EQ(AddWarehouse(second, &ck), QString());
            r.savePending(r.approved, ck);
            ASSERT_TRUE(r.approve(r.approved));
            r.savePending(r.pending, ck);
            ASSERT_EQ(approvalRows(r.approved), QStringList({"1", "1", "1"}));
            EXPECT_BOOKS_BALANCED();

            // The approval rows go in the deletion's own transaction: a failure there takes
            // the whole deletion back.
            ExecSql(
                "create trigger stop_approval before delete on jxc_shsp "
                "begin select raise(abort,'approval rows refused'); end");
            const QMap<QString, QStringList> posted = dumpDatabase();
            EXPECT_THROW(DeleteDocument(r.side(), r.approved, kReason), DbError);
            EXPECT_EQ(dumpDatabase(), posted);
            ExecSql("drop trigger stop_approval");

            DeleteDocument(r.side(), r.approved, kReason);
            EXPECT_EQ(approvalRows(r.approved), QStringList({"0", "0", "0"}));
            // The bill still pending keeps its rows, and they hold what it names.
            EXPECT_EQ(approvalRows(r.pending), QStringList({"1", "0", "1"}));
            EXPECT_EQ(FirstPartnerReference(r.partner(), r.partnerSn), "jxc_shdj");
            EXPECT_EQ(handlerReferences(), QStringList({"jxc_shdj"}));
            EXPECT_TRUE(WarehouseReferences(ck).contains("jxc_shdj"));
            EXPECT_BOOKS_BALANCED();

            DeletePendingBill(r.pending);
            // Nothing of either bill holds the handler or the partner now. The warehouse
            // keeps the stock row the posting made, emptied by the deletion: a stock row
            // holds a warehouse even at 0, whichever way its bill was posted.
            EXPECT_EQ(handlerReferences(), QStringList());
            EXPECT_EQ(WarehouseReferences(ck), QStringList({"jxc_kcsp"}));
            EXPECT_EQ(rowOf("select count(*),sum(abs(kc_sl)+abs(kc_xssl)) from jxc_kcsp where "
                            "ck_sn=?",
                            {ck}),
                      QStringList({"1", "0"}));
            EXPECT_EQ(FirstPartnerReference(r.partner(), r.partnerSn), r.heldBy);
            if (r.release) r.release();
            EXPECT_EQ(FirstPartnerReference(r.partner(), r.partnerSn), QString());
            EXPECT_NO_THROW(DeletePartner(r.partner(), r.partnerSn));
            EXPECT_BOOKS_BALANCED();
        });
    }
}

}  // namespace
