/*
 * Checks the lookup functions that read one value, or one partner list, out of an account set.
 * Each test writes rows through ExecSql and compares the text that the lookup then returns; where
 * nothing is found, the tests expect an empty text or "0". The tests build on rows the account set
 * already holds, such as warehouse, employee, supplier and customer 100001, so their own rows
 * start at 100002. The partner lists work differently: opening one fills a named query of the data
 * module, and the test reads the rows there.
 */
#include "lookups.h"

#include <QSqlQueryModel>

#include "datamodule.h"
#include "fixture.h"

using namespace jxc;
using jxc::test::AccountSetTest;

class LookupsTest : public AccountSetTest {
protected:
    // The total goes to g_kc on the goods row itself. It is independent of the kc_sl figures that
    // addStock writes, so a test can make the two differ and see which one a lookup reads.
    void addGoods(const char* sn, double total) {
        ExecSql("insert into jxc_goods (g_sn, g_name, g_kc) values (?, ?, ?)",
                {QString::fromLatin1(sn), QString(QStringLiteral("商品") + QString::fromLatin1(sn)),
                 total});
    }
    // The quantity is a QVariant so that a test can pass an empty one, which is bound as null. The
    // unit cost is fixed at 1.
    void addStock(const char* ck, const char* sn, const QVariant& qty) {
        ExecSql("insert into jxc_kcsp (ck_sn, g_sn, kc_sl, kc_cbj) values (?, ?, ?, 1)",
                {QString::fromLatin1(ck), QString::fromLatin1(sn), qty});
    }
};

TEST_F(LookupsTest, RecordExistsNeedsANonEmptyValue) {
    // ck_note is written as empty text while ck_tele is left out, so this one row serves both the
    // empty and the null case.
    ExecSql("insert into jxc_ckxx (ck_sn, ck_name, ck_note) values ('100002', '二号仓库', '')");
    struct Case {
        const char* column;
        const char* condition;
        QVariantList params;
        bool exists;
    };
    const Case cases[] = {
        {"ck_name", "where ck_sn=?", {"100002"}, true},
        {"ck_note", "where ck_sn=?", {"100002"}, false},  // empty column
        {"ck_tele", "where ck_sn=?", {"100002"}, false},  // null column
        {"ck_name", "where ck_sn=?", {"999999"}, false},  // no row
        {"ck_name", "", {}, true},                        // no condition
        {"ck_name", "where ck_name=?", {"二号仓库"}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RecordExists("jxc_ckxx", QString::fromLatin1(c.column),
                               QString::fromLatin1(c.condition), c.params),
                  c.exists)
            << c.column << " " << c.condition;
    // An unknown column must raise an error; a plain false would look the same as a missing
    // record.
    EXPECT_THROW(RecordExists("jxc_ckxx", "no_such_column", ""), DbError);
}

TEST_F(LookupsTest, StockQtyIsTheWarehousesOwnFigure) {
    // The goods total of 30 is there to catch a wrong source: warehouse 100002 holds none of
    // 10000001 and must give 0, not 30.
    addGoods("10000001", 30);
    addStock("100001", "10000001", 30);
    addGoods("10000002", 0);
    ExecSql("insert into jxc_ckxx (ck_sn, ck_name) values ('100002', '二号仓库')");
    addStock("100002", "10000002", QVariant());  // a row without a quantity

    struct Case {
        const char* ck;
        const char* goods;
        const char* qty;
    };
    const Case cases[] = {
        {"100001", "10000001", "30"},
        // Stock in another warehouse only: this warehouse holds none of it.
        {"100002", "10000001", "0"},
        {"100002", "10000002", "0"},  // null quantity
        {"100001", "99999999", "0"},  // unknown goods
        {"", "10000001", "0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetStockQty(QString::fromLatin1(c.ck), QString::fromLatin1(c.goods)),
                  QString::fromLatin1(c.qty))
            << c.ck << " " << c.goods;
}

// The total of 45.5 and the only stock row of 30 disagree on purpose, so each expected figure
// shows where it came from.
TEST_F(LookupsTest, StockQtyScopedAllGivesTheGoodsTotal) {
    addGoods("10000001", 45.5);
    addStock("100001", "10000001", 30);
    // With "all" the warehouse does not matter: 100002 has no stock row, and the answer is still
    // the 45.5 from the goods row.
    EXPECT_EQ(GetStockQtyScoped("100002", "10000001", "all"), "45.5");
    EXPECT_EQ(GetStockQtyScoped("100001", "10000001", "xs"), "30");
    // An empty scope acts like "xs" and stays with the warehouse, so the answer is 0 and not 45.5.
    EXPECT_EQ(GetStockQtyScoped("100002", "10000001", ""), "0");
    EXPECT_EQ(GetStockQtyScoped("100001", "99999999", "all"), "0");
}

// An employee whose name is empty is preferred; only when all have names does the first one count.
// An empty name from GetDefaultUserName is therefore a normal answer and does not mean that no
// employee was found.
TEST_F(LookupsTest, DefaultHandlerIsTheEmployeeWithoutAName) {
    EXPECT_EQ(GetDefaultUserSn(), "100001");
    EXPECT_EQ(GetDefaultUserName(), "");
    ExecSql("update jxc_user set u_name='老王' where u_sn='100001'");
    ExecSql("insert into jxc_user (u_sn, u_name) values ('100002', '张三')");
    // Everyone named: the first employee.
    EXPECT_EQ(GetDefaultUserSn(), "100001");
    EXPECT_EQ(GetDefaultUserName(), "老王");
    // The unnamed employee now has the highest number, so returning 100003 proves that the empty
    // name decides and not the order.
    ExecSql("insert into jxc_user (u_sn, u_name) values ('100003', '')");
    EXPECT_EQ(GetDefaultUserSn(), "100003");
    EXPECT_EQ(GetDefaultUserName(), "");
}

// The choice has three steps: a partner that is marked and not barred, else the first not barred,
// else empty text.
TEST_F(LookupsTest, DefaultPartnerIsMarkedAndNotBarred) {
    EXPECT_EQ(GetDefaultGhsSn(), "100001");
    EXPECT_EQ(GetDefaultGhsName(), "普通供货商");
    EXPECT_EQ(GetDefaultKhSn(), "100001");
    EXPECT_EQ(GetDefaultKhName(), "普通客户");

    ExecSql(
        "insert into jxc_ghsxx (ghs_sn, ghs_name, ghs_default, ghs_forbid) values ('100002', '甲', "
        "0, 0)");
    ExecSql(
        "insert into jxc_ghsxx (ghs_sn, ghs_name, ghs_default, ghs_forbid) values ('100003', '乙', "
        "1, 0)");
    // Until here both 100001 and 100003 are marked. Taking the mark off 100001 leaves 100003 as
    // the only default, although 100001 and 100002 come before it.
    ExecSql("update jxc_ghsxx set ghs_default=0 where ghs_sn='100001'");
    EXPECT_EQ(GetDefaultGhsSn(), "100003");
    // A barred default does not count; with none marked, the first not barred.
    ExecSql("update jxc_ghsxx set ghs_forbid=1 where ghs_sn in ('100001', '100003')");
    EXPECT_EQ(GetDefaultGhsSn(), "100002");
    EXPECT_EQ(GetDefaultGhsName(), "甲");
    // With every supplier barred there is nothing to fall back on, and both lookups give empty
    // text without an error.
    ExecSql("update jxc_ghsxx set ghs_forbid=1");
    EXPECT_EQ(GetDefaultGhsSn(), "");
    EXPECT_EQ(GetDefaultGhsName(), "");

    ExecSql(
        "insert into jxc_khxx (kh_sn, kh_name, kh_default, kh_forbid) values ('100002', '丙', 0, "
        "0)");
    // No customer is marked from here on, so the first one not barred counts: 100001, and after it
    // is barred, 100002.
    ExecSql("update jxc_khxx set kh_default=0 where kh_sn='100001'");
    EXPECT_EQ(GetDefaultKhSn(), "100001");
    ExecSql("update jxc_khxx set kh_forbid=1 where kh_sn='100001'");
    EXPECT_EQ(GetDefaultKhSn(), "100002");
    EXPECT_EQ(GetDefaultKhName(), "丙");
}

TEST_F(LookupsTest, DefaultWarehouseIsMarkedElseTheFirst) {
    ExecSql("insert into jxc_ckxx (ck_sn, ck_name, ck_default) values ('100002', '二号仓库', 1)");
    // The mark has to leave 100001, or the first warehouse could be the answer for either reason.
    ExecSql("update jxc_ckxx set ck_default=0 where ck_sn='100001'");
    EXPECT_EQ(GetDefaultCkName(), "二号仓库");
    ExecSql("update jxc_ckxx set ck_default=0");
    EXPECT_EQ(GetDefaultCkName(), "主仓库");
}

TEST_F(LookupsTest, LastSalePriceIsTheNewestLineOfAnyCustomer) {
    EXPECT_EQ(GetLastSalePrice("10000001"), "");
    ExecSql("insert into jxc_lsxssp (gl_djh, g_sn, ls_dj) values ('XS1', '10000001', 12.5)");
    ExecSql("insert into jxc_lsxssp (gl_djh, g_sn, ls_dj) values ('XS2', '10000002', 99)");
    // The line written last has the lowest bill number. Expecting 11 and not 12.5 shows that
    // newest means last written, not highest gl_djh.
    ExecSql("insert into jxc_lsxssp (gl_djh, g_sn, ls_dj) values ('XS0', '10000001', 11)");
    EXPECT_EQ(GetLastSalePrice("10000001"), "11");
    EXPECT_EQ(GetLastSalePrice("10000002"), "99");
}

TEST_F(LookupsTest, ImportFieldIdByTableAndField) {
    // Empties the table so that the answers depend only on the two rows below. Both carry the same
    // field name, which leaves the table name to tell them apart.
    ExecSql("delete from jxc_import");
    ExecSql(
        "insert into jxc_import (i_fieldid, i_fieldname, i_tablename) values ('g_name', "
        "'商品名称', 'jxc_goods')");
    ExecSql(
        "insert into jxc_import (i_fieldid, i_fieldname, i_tablename) values ('kh_name', "
        "'商品名称', 'jxc_khxx')");
    EXPECT_EQ(GetImportFieldId("商品名称", "jxc_goods"), "g_name");
    EXPECT_EQ(GetImportFieldId("商品名称", "jxc_khxx"), "kh_name");
    EXPECT_EQ(GetImportFieldId("不存在", "jxc_goods"), "");
}

TEST_F(LookupsTest, PartnerListsLeaveOutBarredPartners) {
    ExecSql("insert into jxc_ghsxx (ghs_sn, ghs_name, ghs_forbid) values ('100002', '甲', 1)");
    ExecSql("insert into jxc_ghsxx (ghs_sn, ghs_name, ghs_forbid) values ('100003', '乙', 0)");
    ExecSql("insert into jxc_khxx (kh_sn, kh_name, kh_forbid) values ('100002', '丙', 1)");
    // The lists are opened after the inserts because a query model keeps the result of the moment
    // its query ran.
    OpenGhsList();
    OpenKhList();
    QSqlQueryModel* ghs = F_DataModule->NamedQuery("Q_Ghsxx");
    QSqlQueryModel* kh = F_DataModule->NamedQuery("Q_Khxx");
    // Two rows are left: the supplier that was there from the start and 100003. This is an ASSERT
    // because the next line reads the second row.
    ASSERT_EQ(ghs->rowCount(), 2);
    EXPECT_EQ(ghs->record(1).value("ghs_name").toString(), "乙");
    EXPECT_EQ(kh->rowCount(), 1);
}
