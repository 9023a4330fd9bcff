#pragma once
// The payables tests' fixture: the posting seed with receipts and purchase returns of the
// seed supplier posted through the purchase postings, and payments through the supplier
// side.

#include <QDate>

#include "cgjh_logic.h"
#include "cgth_logic.h"
#include "collection_logic.h"
#include "datamodule.h"
#include "posting_fixture.h"

namespace jxc::test {

inline const QString kReceiptDate = QStringLiteral("2024-03-15");
inline const QString kR1 = QStringLiteral("CJ240315010001");
inline const QString kR2 = QStringLiteral("CJ240315010002");
inline const QString kCt1 = QStringLiteral("CT240315010001");
inline const QString kPayDate = QStringLiteral("2024-03-20");
inline const QString kG1 = QStringLiteral("GF240320010001");

// Posts a receipt of the seed supplier of qty x price of the goods item, paid as given
// ("qk" when less), dated as given.
inline void PostTestReceipt(const QString& billNo, const QString& goods, double price, double qty,
                            double paid, const QString& choice = QStringLiteral("qk"),
                            const QString& date = kReceiptDate) {
    const double amount = RoundMoney(price * qty);
    ExecSql(QStringLiteral("insert into jxc_jhsp (j_sn,g_sn,jh_dj,jh_sl,jh_zje,a_name) "
                           "values (?,?,?,?,?,'admin')"),
            {billNo, goods, price, qty, amount});
    PurchaseReceipt b;
    b.billNo = billNo;
    b.ghsSn = seed::kSupplier;
    b.ghsName = seed::kSupplierName;
    b.ckSn = seed::kWarehouse;
    b.ckName = seed::kWarehouseName;
    b.date = date;
    b.payable = ReceiptPayable(billNo);
    b.paid = paid;
    b.userSn = seed::kHandler;
    b.userName = seed::kPurchaseHandlerName;
    b.note = QStringLiteral("到货");
    b.account = seed::kAccount;
    b.choice = RoundMoney(paid) == RoundMoney(amount) ? QString() : choice;
    PostPurchaseReceipt(b);
}

class PayablesTest : public PostingSeedTest {
protected:
    PayablesTest()
        : PostingSeedTest(seed::kPurchaseHandlerName, {"jxc_jhd", "jxc_thd", "jxc_ghsfk",
                                                       "jxc_fkmx", "jxc_xjyh", "jxc_ghsxx"}) {}

    // Posts a receipt of qty x price of the goods item, paid as given ("qk" when less).
    static void postReceipt(const QString& billNo, const QString& goods, double price, double qty,
                            double paid, const QString& choice = QStringLiteral("qk")) {
        PostTestReceipt(billNo, goods, price, qty, paid, choice);
    }

    // Posts a purchase return of qty x price of the goods item with the refund received.
    static void postReturn(const QString& goods, double price, double qty, double refund) {
        AddBillLine(PurchaseReturnKind(), kCt1, goods, price, 1, qty);
        PurchaseReturn b;
        b.billNo = kCt1;
        b.ghsSn = seed::kSupplier;
        b.ghsName = seed::kSupplierName;
        b.ckSn = seed::kWarehouse;
        b.ckName = seed::kWarehouseName;
        b.date = kReceiptDate;
        b.userSn = seed::kHandler;
        b.userName = seed::kPurchaseHandlerName;
        b.note = QStringLiteral("退回");
        b.account = seed::kAccount;
        b.refund = refund;
        PostPurchaseReturn(b);
    }

    static CollectionInput payment(const QString& billNo, double amount, const QString& choice = {},
                                   int seq = 1) {
        CollectionInput in;
        in.partnerSn = seed::kSupplier;
        in.billNo = billNo;
        in.amount = amount;
        in.number = QStringLiteral("GF2403200100%1").arg(seq, 2, 10, QLatin1Char('0'));
        in.date = kPayDate;
        in.userSn = seed::kHandler;
        in.userName = seed::kPurchaseHandlerName;
        in.method = QStringLiteral("现金");
        in.account = seed::kAccount;
        in.note = QStringLiteral("付款");
        in.choice = choice;
        in.warehouseName = seed::kWarehouseName;
        return in;
    }

    static void pay(const QString& billNo, double amount, const QString& choice = {}, int seq = 1) {
        PostCollection(SupplierSide(), payment(billNo, amount, choice, seq));
    }

    static QString lwje() {
        return GetFirstValue(QStringLiteral("select ghs_lwje from jxc_ghsxx where ghs_sn=?"),
                             {seed::kSupplier});
    }
    static QString cash() {
        return GetFirstValue(QStringLiteral("select yh_zje from jxc_yhzh where yh_name='现金'"));
    }
    // The supplier's open items as the payment window lists them, summed.
    static double openItems() {
        Params p;
        const QString sql = OpenItemsSql(SupplierSide(), &p, seed::kSupplier);
        return RoundMoney(
            GetFirstValue(
                QStringLiteral("select coalesce(sum(wfje),0) from (") + sql + QLatin1Char(')'), p)
                .toDouble());
    }
    static QString today() { return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")); }
    static QString todayNo(const char* prefix, int serial) {
        return QString::fromLatin1(prefix) +
               QDate::currentDate().toString(QStringLiteral("yyMMdd")) +
               QStringLiteral("01%1").arg(serial, 4, 10, QLatin1Char('0'));
    }
};

}  // namespace jxc::test
