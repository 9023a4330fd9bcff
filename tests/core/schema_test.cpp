/*
 * Tests the layout of an account set and the three routines that rebuild it: RecreateAllTables,
 * ResetBusinessData and ResetBusinessDataAndParties. A typical test adds or damages rows, runs a
 * routine and compares the tables with the default rows or with an earlier dump. The helpers turn
 * tables into text through the same connection the routines use, so each ends its read before
 * returning. Other tests cover the triggers behind the kept totals and names, the rollback after a
 * failure, the indexes and the refusal to overwrite a file.
 */
#include "fixture.h"
#include "schema.h"

#include <QSqlQuery>
#include <QSqlRecord>

using namespace jxc;
using jxc::test::AccountSetTest;

namespace {

// Every row of a table as text, in id order: the whole content to compare.
QStringList dump(const QString& table) {
    QStringList rows;
    // The fixed order lets two dumps be compared as lists; a table name cannot be bound as a
    // parameter, so it is joined in.
    QSqlQuery& q = OpenSelect("select * from " + table + " order by id");
    while (q.next()) {
        QStringList cells;
        for (int i = 0; i < q.record().count(); ++i) cells << ValueText(q.value(i));
        rows << cells.join('|');
    }
    // A read left open on a table would make a later drop of it fail, as the half-way test below
    // relies on.
    q.finish();
    return rows;
}

// Equal dumps mean equal rows, ids included; indexes and triggers are not compared.
QMap<QString, QStringList> dumpAll() {
    QMap<QString, QStringList> all;
    for (const QString& t : AllTableNames()) all.insert(t, dump(t));
    return all;
}

QStringList columnsOf(const QString& table) {
    QStringList cols;
    QSqlQuery& q = OpenSelect("select name from pragma_table_info(?) order by cid", {table});
    while (q.next()) cols << q.value(0).toString();
    q.finish();
    return cols;
}

}  // namespace

class SchemaTest : public AccountSetTest {};

TEST_F(SchemaTest, GroupsNameEveryTableOnce) {
    const QStringList all = AllTableNames();
    EXPECT_EQ(all.size(), 96);  // 94 tables plus the two counter-return tables
    // A set drops duplicates, so equal sizes prove that no name is listed twice.
    EXPECT_EQ(QSet<QString>(all.begin(), all.end()).size(), all.size());
    EXPECT_EQ(all.first(), "jxc_skin");
    EXPECT_EQ(BusinessTableNames().size(), 71);
    for (const QString& t : BusinessTableNames() + PartyTableNames()) EXPECT_TRUE(all.contains(t)) << t.toStdString();
    // The tables ResetBusinessData must leave alone. The size check below ties the list to the
    // groups: 96 - 71 = 25 names, so a new table has to be counted as business or added here.
    const QStringList kept = {"jxc_goodsclass", "jxc_goods", "jxc_color", "jxc_dw", "jxc_ggxh",
        "jxc_ckxx", "jxc_kcsp", "jxc_ghsxx", "jxc_ghstype", "jxc_zone", "jxc_khxx", "jxc_khtype",
        "jxc_user", "jxc_admin", "jxc_company", "jxc_hyfl", "jxc_hyxx", "jxc_hyjbxx",
        "jxc_posprint", "jxc_gnb", "jxc_posfont", "jxc_backup", "jxc_role", "jxc_mryt", "jxc_xtcs"};
    for (const QString& t : kept) EXPECT_FALSE(BusinessTableNames().contains(t)) << t.toStdString();
    EXPECT_EQ(all.size() - BusinessTableNames().size(), kept.size());
}

TEST_F(SchemaTest, EveryTableExistsAndStartsWithId) {
    RecreateAllTables();
    for (const QString& t : AllTableNames()) {
        const QStringList cols = columnsOf(t);
        // Stops before first() is called on an empty list.
        ASSERT_FALSE(cols.isEmpty()) << t.toStdString();
        EXPECT_EQ(cols.first(), "id") << t.toStdString();
        // A definition does not list the id column, hence the one extra in the file.
        EXPECT_EQ(cols.size(), int(TableDefinition(t).columns.size()) + 1) << t.toStdString();
    }
}

TEST_F(SchemaTest, DefaultRowsAfterRecreateAll) {
    // One added row and one deleted default row: the rebuild has to discard the first and bring
    // back the second.
    ExecSql("insert into jxc_goods (g_sn, g_name) values ('10000001', 'x')");
    ExecSql("delete from jxc_admin");
    RecreateAllTables();

    struct Expect { const char* sql; const char* value; };
    // Several columns are joined into one text, so '100001111null' is the code 100001, three flags
    // of 1 and a null name. In SQLite a null operand makes the whole || result null, which is why
    // u_name goes through ifnull and cs_cgyh has its own row.
    const Expect cases[] = {
        {"select count(*) from jxc_admin", "1"},
        {"select a_name||'/'||r_sn||'/'||a_pwd||'/'||id from jxc_admin", "admin/100001//1"},
        {"select ck_sn||ck_name||ck_default from jxc_ckxx", "100001主仓库1"},
        {"select ghs_sn||ghs_name||ghs_default from jxc_ghsxx", "100001普通供货商1"},
        {"select kh_sn||kh_name||kh_default from jxc_khxx", "100001普通客户1"},
        {"select count(*) from jxc_goods", "1"},
        {"select g_sn||g_name||g_jy||gc_cid from jxc_goods", "00000000优惠商品12"},
        {"select gc_name||gc_pid||gc_cid from jxc_goodsclass", "所有类别01"},
        {"select group_concat(yh_name, ',') from (select yh_name from jxc_yhzh order by id)", "现金,工行帐号,建行帐号"},
        {"select yh_type from jxc_yhzh where yh_name='现金'", "现金 "},
        {"select skin_name from jxc_skin", "Blue"},
        {"select cggl from jxc_role where r_sn='100001'", "11111111111111111111111111111111"},
        {"select r_name from jxc_role", "系统管理员"},
        {"select cs_cgdj||cs_xsdj||cs_xgdj||cs_kc||cs_ysdh||cs_spbh||cs_ct||cs_xt||cs_shdj||cs_xjyh||cs_cbjs"
         "||cs_posdj||cs_djzddy||cs_djzddysl||cs_tmzdsc||cs_tmscff from jxc_xtcs", "0011011110000100"},
        {"select cs_cgyh is null from jxc_xtcs", "1"},
        {"select t_mryt||t_sjtx from jxc_txdisp", "11"},
        {"select count(*) from jxc_mryt where mr_state='0' and mr_rq='2011-1-1'", "16"},
        {"select count(*) from jxc_import", "37"},
        {"select i_fieldname from jxc_import where id=37", "数量"},
        {"select count(*) from jxc_gnb", "12"},
        {"select gn_jz from jxc_gnb where gn_name='锁机'", "121"},
        {"select count(*) from jxc_backup", "0"},
        {"select count(*) from jxc_posprint", "0"},
        {"select count(*) from jxc_jfsz", "0"},
        {"select tm_codetype||'/'||tm_title from jxc_tmdy", "14/Tarvex软件标题"},
        {"select fd_sn||fd_name from jxc_fd", "100001Tarvex旗舰店"},
        {"select count(*) from jxc_dw", "5"},
        {"select count(*) from jxc_color", "4"},
        {"select u_sn||u_cg||u_xs||u_kc||ifnull(u_name,'null') from jxc_user", "100001111null"},
        {"select fk_name from jxc_fkfs where fk_sn='100002'", "银行转帐"},
        {"select count(*) from jxc_posthd", "0"},
    };
    for (const Expect& c : cases) EXPECT_EQ(GetFirstValue(c.sql), QString::fromUtf8(c.value)) << c.sql;
}

TEST_F(SchemaTest, RecreateAllRepairsMissingTablesAndRestartsIds) {
    DropTableIfExists("jxc_khxx");
    DropTableIfExists("jxc_posthd");
    // This row uses up an id beyond the five default units. Numbering that carried on would not
    // give the rebuilt rows ids 1 to 5.
    ExecSql("insert into jxc_dw (dw_sn, dw_name) values ('100006', 'x')");
    ExecSql("delete from jxc_dw");
    RecreateAllTables();
    EXPECT_EQ(count("jxc_khxx"), 1);
    EXPECT_EQ(count("jxc_posthd"), 0);
    EXPECT_EQ(GetFirstValue("select min(id)||'-'||max(id) from jxc_dw"), "1-5");
}

TEST_F(SchemaTest, GroupsAreIdempotent) {
    using Group = void (*)();
    for (Group g : {Group(RecreateAllTables), Group(ResetBusinessData), Group(ResetBusinessDataAndParties)}) {
        // jxc_xjyh is a business table, so each routine has a row to clear on its first run; the
        // second run starts from an already reset set and must give the same rows and ids.
        ExecSql("insert into jxc_xjyh (xj_kmmc) values ('现金')");
        g();
        const auto once = dumpAll();
        g();
        EXPECT_EQ(dumpAll(), once);
    }
}

// The groups recreate the bill and payment tables, and with them the triggers that keep the
// per-partner totals: after each the totals start from nothing and follow new rows again.
TEST_F(SchemaTest, GroupsLayThePartnerTotalsDownAgain) {
    using Group = void (*)();
    // Rows with three zero amounts are skipped, so a total brought back to zero reads the same as
    // one never made: an empty text. The inner query fixes the order of the joined parts.
    const auto totals = [] {
        return GetFirstValue(
            "select group_concat(hz_bm||':'||hz_sn||':'||hz_yfje||':'||hz_sfje||':'||hz_yhje,"
            "' ') from (select * from jxc_wlhz where hz_yfje<>0 or hz_sfje<>0 or hz_yhje<>0 "
            "order by hz_bm)");
    };
    for (Group g : {Group(RecreateAllTables), Group(ResetBusinessData),
                    Group(ResetBusinessDataAndParties)}) {
        ExecSql("insert into jxc_lsxsd (gl_djh,kh_sn,ls_yfje,ls_sfje,ls_yhje) values "
                "('XS1','100001',10,4,1)");
        // The first figure is the bill's ls_yfje plus its ls_yhje, 10 + 1 = 11; the paid 4 and the
        // 1 follow as they are.
        ASSERT_EQ(totals(), "jxc_lsxsd:100001:11.0:4.0:1.0");
        g();
        EXPECT_EQ(totals(), "");
        ExecSql("insert into jxc_lsxsd (gl_djh,kh_sn,ls_yfje,ls_sfje,ls_yhje) values "
                "('XS1','100001',10,4,1)");
        // A payment to a supplier adds its 6 to the second figure only, under its own table name,
        // which sorts before jxc_lsxsd.
        ExecSql("insert into jxc_ghsfk (gf_sn,ghs_sn,gf_fkje,gf_je) values ('GF1','100001',6,0)");
        EXPECT_EQ(totals(), "jxc_ghsfk:100001:0.0:6.0:0.0 jxc_lsxsd:100001:11.0:4.0:1.0");
        // Deleting the rows must take their amounts off again; it also leaves nothing behind for
        // the next routine's first check.
        ExecSql("delete from jxc_lsxsd");
        ExecSql("delete from jxc_ghsfk");
        EXPECT_EQ(totals(), "");
    }
}

// The groups recreate the movement rows and with them the triggers that keep their partner
// names: after each the names start from nothing and follow new rows again.
TEST_F(SchemaTest, GroupsLayTheMovementNamesDownAgain) {
    using Group = void (*)();
    const auto pairs = [] {
        return GetFirstValue("select group_concat(mc_sn||':'||mc_name,' ') from jxc_wlmc");
    };
    for (Group g :
         {Group(RecreateAllTables), Group(ResetBusinessData), Group(ResetBusinessDataAndParties)}) {
        ExecSql("insert into jxc_goodslist (gl_flag,ghs_sn,ghs_name) values ('xs','100001','甲')");
        ASSERT_EQ(pairs(), "100001:甲");
        g();
        EXPECT_EQ(pairs(), "");
        // The other flag value and another partner show that the new trigger does not depend on
        // the earlier row.
        ExecSql("insert into jxc_goodslist (gl_flag,ghs_sn,ghs_name) values ('cj','100002','乙')");
        EXPECT_EQ(pairs(), "100002:乙");
        ExecSql("delete from jxc_goodslist");
        // A kept pair outlives its movement rows, so it is removed separately; otherwise the next
        // round would start with two pairs.
        ExecSql("delete from jxc_wlmc");
    }
}

TEST_F(SchemaTest, ResetBusinessDataKeepsMasterDataAndResetsTheRest) {
    // Seeds tables on both sides of the split: goods, stock, customers and settings are kept,
    // while prices, bank accounts, jxc_jfsz, the skin and the log are rebuilt.
    ExecSql("insert into jxc_goods (g_sn, g_name, g_kc) values ('10000001', '尿素', 5)");
    ExecSql("insert into jxc_kcsp (g_sn, ck_sn, kc_sl) values ('10000001', '100001', 5)");
    ExecSql("update jxc_khxx set kh_lwje=120 where kh_sn='100001'");
    ExecSql("insert into jxc_goodsprice (gp_name, gp_price, g_sn) values ('售价1', 3, '10000001')");
    ExecSql("update jxc_yhzh set yh_zje=500");
    ExecSql("insert into jxc_jfsz (jf_ksje, jf_mfje) values (10, 1)");
    ExecSql("update jxc_skin set skin_name='Green'");
    ExecSql("update jxc_xtcs set cs_xjyh=1");
    ExecSql("insert into jxc_log (log_time, a_name, log_note) values ('2026-01-01 10:00:00', 'admin', 'x')");

    ResetBusinessData();

    EXPECT_EQ(GetFirstValue("select g_kc from jxc_goods where g_sn='10000001'"), "5");
    EXPECT_EQ(count("jxc_kcsp"), 1);
    EXPECT_EQ(GetFirstValue("select kh_lwje from jxc_khxx"), "120");
    EXPECT_EQ(GetFirstValue("select cs_xjyh from jxc_xtcs"), "1");
    EXPECT_EQ(count("jxc_goodsprice"), 0);
    // The three default accounts come back with 0 in place of 3 × 500 = 1500.
    EXPECT_EQ(GetFirstValue("select sum(yh_zje) from jxc_yhzh"), "0");
    EXPECT_EQ(count("jxc_yhzh"), 3);
    EXPECT_EQ(count("jxc_jfsz"), 0);
    EXPECT_EQ(GetFirstValue("select skin_name from jxc_skin"), "Blue");
    EXPECT_EQ(count("jxc_log"), 0);
}

TEST_F(SchemaTest, ResetWithPartiesEmptiesStockAndPartners) {
    ExecSql("insert into jxc_goods (g_sn, g_name) values ('10000001', '尿素')");
    ExecSql("insert into jxc_kcsp (g_sn, ck_sn, kc_sl) values ('10000001', '100001', 5)");
    ExecSql("insert into jxc_ghsxx (ghs_sn, ghs_name) values ('100002', '化肥厂')");
    ExecSql("insert into jxc_khxx (kh_sn, kh_name) values ('100002', '张三')");
    ExecSql("insert into jxc_zone (z_sn, z_name) values ('100004', '县城')");
    ExecSql("insert into jxc_ckxx (ck_sn, ck_name) values ('100002', '二号库')");

    ResetBusinessDataAndParties();

    // Stock goes although the goods and warehouses it refers to stay.
    EXPECT_EQ(count("jxc_kcsp"), 0);
    EXPECT_EQ(GetFirstValue("select group_concat(ghs_sn) from jxc_ghsxx"), "100001");
    EXPECT_EQ(GetFirstValue("select group_concat(kh_sn) from jxc_khxx"), "100001");
    EXPECT_EQ(count("jxc_zone"), 3);
    // The default article plus the one added above.
    EXPECT_EQ(count("jxc_goods"), 2);   // goods stay
    EXPECT_EQ(count("jxc_ckxx"), 2);    // warehouses stay
}

TEST_F(SchemaTest, AGroupThatFailsHalfWayLeavesEverythingAsBefore) {
    // The price and log rows would be lost to both routines, the added customer only to
    // RecreateAllTables, so a partial run would show in the dump.
    ExecSql("insert into jxc_goodsprice (gp_name, gp_price, g_sn) values ('售价1', 3, '1')");
    ExecSql("insert into jxc_log (log_time, a_name, log_note) values ('2026-01-01 10:00:00', 'admin', 'x')");
    ExecSql("insert into jxc_khxx (kh_sn, kh_name) values ('100002', '张三')");
    const auto before = dumpAll();
    // An open read on a late table of the group makes its drop fail half-way.
    QSqlQuery reader(F_DataModule->ADOConn());
    ASSERT_TRUE(reader.exec("select * from jxc_txdisp"));
    // Stepping onto a row keeps the statement active; SQLite refuses to drop a table while a read
    // on it is pending.
    ASSERT_TRUE(reader.next());
    for (auto group : {ResetBusinessData, RecreateAllTables}) {
        EXPECT_THROW(group(), DbError);
        reader.finish();
        // Tables replaced before the failing drop must be back with their old rows, which takes
        // one transaction around the whole group.
        EXPECT_EQ(dumpAll(), before);
        // Opens the read again so that the next routine meets the same obstacle.
        ASSERT_TRUE(reader.exec("select * from jxc_txdisp"));
        ASSERT_TRUE(reader.next());
    }
    reader.finish();
}

TEST_F(SchemaTest, FilterColumnsAreIndexed) {
    // An index name is ix_, the table, then its columns in order: the first one covers gl_djh and
    // gl_lr together.
    for (const char* ix : {"ix_jxc_goodslist_gl_djh_gl_lr", "ix_jxc_goods_g_sn", "ix_jxc_jhd_j_jhrq",
                           "ix_jxc_log_log_time", "ix_jxc_kcsp_ck_sn"})
        EXPECT_EQ(GetFirstValue("select count(*) from sqlite_master where type='index' and name=?", {ix}), "1") << ix;
}

TEST_F(SchemaTest, CreateAccountSetFileRefusesToOverwrite) {
    // An account set already lies at this path, so creation must throw, and the administrators
    // must still be there afterwards.
    const QString path = programDir() + "/data/jxc.mdb";
    const QString before = GetFirstValue("select count(*) from jxc_admin");
    EXPECT_THROW(CreateAccountSetFile(path), DbError);
    EXPECT_EQ(GetFirstValue("select count(*) from jxc_admin"), before);
}
