/*
 * Puts sales and collections of one seed customer into the test database, so that tests start from
 * books written by the program's own posting calls. postSale posts the bill that saleOf builds,
 * and saleOf also inserts the goods line that the bill is made from. collect posts an input from
 * collection through CustomerSide. lwje and cash then read the customer's balance and the cash
 * account back as text. A sale must be posted before a collection can credit it.
 */
#pragma once
// The receivables tests' fixture: the posting seed with sales of the seed customer
// posted through the sales posting, and collections through the customer side.

#include <QDate>

#include "collection_logic.h"
#include "datamodule.h"
#include "posting_fixture.h"
#include "spxs_logic.h"

namespace jxc::test {

inline const QString kSaleDate = QStringLiteral("2024-03-15");
inline const QString kS1 = QStringLiteral("XS240315010001");
inline const QString kS2 = QStringLiteral("XS240315010002");
inline const QString kCollectDate = QStringLiteral("2024-03-20");

class AccountsTest : public PostingSeedTest {
protected:
    AccountsTest()
        : PostingSeedTest(seed::kSalesHandlerName,
                          {"jxc_lsxsd", "jxc_khfk", "jxc_fkmx", "jxc_xjyh", "jxc_khxx"}) {}

    // Posts a sale of qty x price of the goods item, received as given ("qk" when less).
    static void postSale(const QString& billNo, const QString& goods, double price, double qty,
                         double received, const QString& choice = QStringLiteral("qk")) {
        PostSale(saleOf(billNo, goods, price, qty, received, choice, kSaleDate));
    }
    // The sale's line stored and the bill as the sales window hands it to its posting.
    static SalesBill saleOf(const QString& billNo, const QString& goods, double price, double qty,
                            double received, const QString& choice, const QString& date) {
        const double amount = RoundMoney(price * qty);
        // The line goes in before the bill is filled, because SalesReceivable below is given
        // nothing but the bill number.
        ExecSql(QStringLiteral("insert into jxc_lsxssp (gl_djh,g_sn,ls_dj,ls_sl,ls_zje,ls_dzl,"
                               "ls_zhje,a_name) values (?,?,?,?,?,1,?,'admin')"),
                {billNo, goods, price, qty, amount, amount});
        SalesBill b;
        b.billNo = billNo;
        b.khSn = seed::kCustomer;
        b.khName = seed::kCustomerName;
        b.ckSn = seed::kWarehouse;
        b.ckName = seed::kWarehouseName;
        b.date = date;
        b.receivable = SalesReceivable(billNo);
        b.received = received;
        b.userSn = seed::kHandler;
        b.userName = seed::kSalesHandlerName;
        b.note = QStringLiteral("送货");
        b.account = seed::kAccount;
        // The choice is kept only where received and amount still differ after rounding: 10 x 10
        // with 60 received keeps "qk", with 100 received it is cleared.
        b.choice = RoundMoney(received) == RoundMoney(amount) ? QString() : choice;
        return b;
    }

    static CollectionInput collection(const QString& billNo, double amount,
                                      const QString& choice = {}, int seq = 1) {
        CollectionInput in;
        in.partnerSn = seed::kCustomer;
        in.billNo = billNo;
        in.amount = amount;
        // Pads seq to two digits: 1 gives KF240320010001, 9 gives KF240320010009. A test that
        // collects twice has to pass different seq values to get different numbers.
        in.number = QStringLiteral("KF2403200100%1").arg(seq, 2, 10, QLatin1Char('0'));
        in.date = kCollectDate;
        in.userSn = seed::kHandler;
        in.userName = seed::kSalesHandlerName;
        in.method = QStringLiteral("现金");
        in.account = seed::kAccount;
        in.note = QStringLiteral("收款");
        in.choice = choice;
        in.reminderDate = QStringLiteral("2024-04-30");
        return in;
    }

    static void collect(const QString& billNo, double amount, const QString& choice = {},
                        int seq = 1) {
        PostCollection(CustomerSide(), collection(billNo, amount, choice, seq));
    }

    static QString lwje() {
        return GetFirstValue(QStringLiteral("select kh_lwje from jxc_khxx where kh_sn=?"),
                             {seed::kCustomer});
    }
    static QString cash() {
        return GetFirstValue(QStringLiteral("select yh_zje from jxc_yhzh where yh_name='现金'"));
    }
    // The real date, for values the program stamps itself; the sale and collection dates above are
    // fixed.
    static QString today() { return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")); }
};

}  // namespace jxc::test
