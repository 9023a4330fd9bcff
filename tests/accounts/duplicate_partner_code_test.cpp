// A partner code stored twice (an import or older data; the schema keeps no unique key on
// it): every statement that joins partners by code lists each bill, goods item or partner
// once and sums as if the code were stored once.

#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <functional>

#include "accounts_fixture.h"
#include "books.h"
#include "payables_fixture.h"
#include "wlzwghs_logic.h"
#include "wlzwghs_tabs_logic.h"
#include "wlzwkh_logic.h"
#include "wlzwkh_tabs_logic.h"
#include "zmhz_logic.h"

using namespace jxc;
using namespace jxc::test;

namespace {

// The range is wide enough to take in the bills the tests post, so a total that is off points to
// the joins and not to the dates.
const QString kFrom = QStringLiteral("2000-01-01");
const QString kTo = QStringLiteral("2099-12-31");

// One statement under test. The sql function builds the text and fills the Params it is handed in
// the same call, so every case starts from an empty set of bound values.
struct Listing {
    const char* name;
    std::function<QString(Params*)> sql;
    const char* key;  // the column that names one listed thing
    const char* sum;  // the amount column summed
    double total;
};

// Each statement lists every key once and sums to the total.
void expectListedOnce(const std::vector<Listing>& cases) {
    for (const Listing& c : cases) {
        SCOPED_TRACE(c.name);
        Params p;
        QSqlQuery& q = OpenSelect(c.sql(&p), p);
        QStringList keys;
        double sum = 0;
        while (q.next()) {
            keys << q.record().value(QLatin1String(c.key)).toString();
            sum += q.record().value(QLatin1String(c.sum)).toDouble();
        }
        // Ends this select before the next case opens its own through OpenSelect.
        q.finish();
        // An empty list equals its own distinct copy, so the comparison below would accept a
        // statement that lists nothing.
        EXPECT_FALSE(keys.isEmpty());
        QStringList distinct = keys;
        distinct.removeDuplicates();
        // removeDuplicates keeps first occurrences in their order, so the two lists are equal only
        // if no key came up twice.
        EXPECT_EQ(keys, distinct);
        // The tolerance absorbs rounding of the doubles, while a bill of 50 counted twice would
        // move the sum by 50.
        EXPECT_NEAR(sum, c.total, 0.00005);
    }
}

// A second row under the partner's code, named apart, holding no balance.
void storeCodeTwice(const QString& table, const QString& prefix, const QString& code) {
    // Table and column names cannot be bound as values, so they are put in as text and only the
    // code is bound. The balance of 0 leaves a sum over the partner rows unchanged.
    ExecSql(QStringLiteral("insert into %1 (%2_sn,%2_name,%2_jm,%2_forbid,z_name,%2_lwje) "
                           "select %2_sn,%2_name||'(旧)',%2_jm,%2_forbid,z_name,0 from %1 "
                           "where %2_sn=?")
                .arg(table, prefix),
            {code});
    // Exactly two rows means the code had one row before. An unknown code would copy nothing and
    // give 0, and the listings would then prove nothing.
    ASSERT_EQ(
        GetFirstValue(QStringLiteral("select count(*) from %1 where %2_sn=?").arg(table, prefix),
                      {code}),
        "2");
}

// Separate fixture classes let both tests below carry the same name.
class CustomerCodeTwiceTest : public AccountsTest {};
class SupplierCodeTwiceTest : public PayablesTest {};

}  // namespace

TEST_F(CustomerCodeTwiceTest, EachBillListedOnceAndSummedOnce) {
    const BooksBaseline seeded = BooksBaseline::Take();
    // S1 owes 100 and receives 30 by a collection; S2 owes 50: 120 open.
    postSale(kS1, seed::kGoodsA, 10, 10, 0);
    postSale(kS2, seed::kGoodsB, 10, 5, 0);
    collect(kS1, 30, QStringLiteral("qk"));
    // Checked before the second partner row goes in, so this judges the postings alone.
    EXPECT_BOOKS_BALANCED(seeded);
    storeCodeTwice(QStringLiteral("jxc_khxx"), QStringLiteral("kh"), seed::kCustomer);

    const QString k = seed::kCustomer;
    // S1 is open with 100 - 30 = 70 and S2 with 50, hence 120. The goods summary stays at 100 + 50
    // = 150, since a collection does not change what was sold. With every row doubled, these would
    // be 240 and 300.
    expectListedOnce({
        {"open items of the collection dialog",
         [&](Params* p) { return OpenItemsSql(CustomerSide(), p, k); }, "djh", "wfje", 120},
        {"account window, all documents", [](Params* p) { return KhDjSql({}, kFrom, kTo, p); },
         "djh", "wfje", 120},
        {"account window, money of a sale", [](Params* p) { return KhDjFkSql(kS1, p); }, "djh",
         "sfje", 30},
        {"goods summary", [](Params* p) { return CustomerGoodsSummarySql({}, kFrom, kTo, p); },
         "g_sn", "zje", 150},
        {"account per customer",
         [](Params* p) { return CustomerAccountTab4Sql({}, kFrom, kTo, p); }, "kh_sn", "qkje", 120},
        {"collections", [](Params* p) { return CustomerCollectionsSql({}, kFrom, kTo, p); }, "djh",
         "sfje", 30},
        {"event log", [](Params* p) { return CustomerEventsSql({}, kFrom, kTo, p); }, "djh", "wfje",
         120},
        {"account summary",
         [](Params* p) {
             ZmhzFilter f;
             f.node = ZmhzNode::Customers;
             return ZmhzSql(f, p);
         },
         "gksn", "wfje", 120},
    });
}

TEST_F(SupplierCodeTwiceTest, EachBillListedOnceAndSummedOnce) {
    const BooksBaseline seeded = BooksBaseline::Take();
    // R1 owes 100 and is paid 30; R2 owes 50: 120 open.
    postReceipt(kR1, seed::kGoodsA, 10, 10, 0);
    postReceipt(kR2, seed::kGoodsB, 10, 5, 0);
    pay(kR1, 30, QStringLiteral("qk"));
    EXPECT_BOOKS_BALANCED(seeded);
    storeCodeTwice(QStringLiteral("jxc_ghsxx"), QStringLiteral("ghs"), seed::kSupplier);

    const QString k = seed::kSupplier;
    // The supply list is keyed by id instead of a bill or goods code, and its two amounts, 100 and
    // 50, must still add up to 150.
    expectListedOnce({
        {"open items of the payment dialog",
         [&](Params* p) { return OpenItemsSql(SupplierSide(), p, k); }, "djh", "wfje", 120},
        {"account window, all documents", [](Params* p) { return GhsDjSql({}, kFrom, kTo, p); },
         "djh", "wfje", 120},
        {"account window, money of a receipt", [](Params* p) { return GhsDjFkSql(kR1, p); }, "djh",
         "sfje", 30},
        {"supply summary", [](Params* p) { return SupplierSupplySummarySql({}, kFrom, kTo, p); },
         "g_sn", "zje", 150},
        {"supply list", [](Params* p) { return SupplierSupplyListSql({}, kFrom, kTo, p); }, "id",
         "gl_zje", 150},
        {"account per supplier",
         [](Params* p) { return SupplierAccountTab4Sql({}, kFrom, kTo, p); }, "ghs_sn", "qkje",
         120},
        {"account summary",
         [](Params* p) {
             ZmhzFilter f;
             // Only the node is set, and the other filter fields keep their initial values.
             f.node = ZmhzNode::Suppliers;
             return ZmhzSql(f, p);
         },
         "gksn", "wfje", 120},
    });
}
