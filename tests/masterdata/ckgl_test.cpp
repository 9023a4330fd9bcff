/*
 * Exercises adding, changing, deleting and searching warehouses on an account set whose only
 * warehouse at the start is the built-in 100001. A test writes rows through the warehouse
 * functions or plain SQL, then counts rows in the tables. The functions under test answer with a
 * refusal text, and an empty string means the change was made. Adding a warehouse also writes to
 * the monthly settlement table jxc_kcjs, so several tests watch that table beside jxc_ckxx.
 */
#include <QDate>

#include "ckgl_logic.h"
#include "fixture.h"

using namespace jxc;
using jxc::test::AccountSetTest;

namespace {

// The js_rq key of the current month, such as 2024-05. AddWarehouse is given no month, so the
// settlement rows it writes are looked up under today's.
QString month() {
    return QDate::currentDate().toString("yyyy-MM");
}

class WarehouseTest : public AccountSetTest {
protected:
    // Adds a warehouse that is meant to be accepted and hands back its new code. The check is an
    // EXPECT because gtest's ASSERT macros need a function returning void; after a failure the
    // test therefore goes on with whatever code was set.
    QString add(const QString& name, bool isDefault = false, bool isPos = false) {
        CkInput in;
        in.name = name;
        in.isDefault = isDefault;
        in.isPos = isPos;
        QString code;
        EXPECT_EQ(AddWarehouse(in, &code), "");
        return code;
    }
};

TEST_F(WarehouseTest, AddWritesRowShortCodeAndFlags) {
    // A name of blanks counts as empty. The count that follows is 1 for the built-in warehouse, so
    // the refused add wrote nothing.
    EXPECT_EQ(AddWarehouse(CkInput{"  ", "", "", "", "", false, false}), "仓库名称必须填写！");
    EXPECT_EQ(count("jxc_ckxx"), 1);

    const QString a = add(" 东库 ", true, true);
    EXPECT_EQ(a, "100002");
    // The blanks around the name are gone from the stored row, and the short code is made of the
    // pinyin initials: 东库 gives DK.
    EXPECT_EQ(GetFirstValue("select ck_name||'|'||ck_jm from jxc_ckxx where ck_sn=?", {a}),
              "东库|DK");
    // Ticking a flag clears it on every other warehouse.
    EXPECT_EQ(count("jxc_ckxx", "ck_default<>0"), 1);
    EXPECT_EQ(count("jxc_ckxx", "ck_default<>0 and ck_sn=?", {a}), 1);
    EXPECT_EQ(count("jxc_ckxx", "ck_pos<>0 and ck_sn=?", {a}), 1);

    // Unticked: the others keep theirs.
    const QString b = add("北库");
    EXPECT_EQ(count("jxc_ckxx", "ck_default<>0 and ck_sn=?", {a}), 1);

    // Modifying without the box leaves no default at all.
    CkInput in{"东库", "", "", "", "", false, false};
    EXPECT_EQ(ModifyWarehouse(a, in), "");
    EXPECT_EQ(count("jxc_ckxx", "ck_default<>0"), 0);
    // The name is required on modify as well as on add.
    in.name = "";
    EXPECT_EQ(ModifyWarehouse(b, in), "仓库名称必须填写！");
}

// The windows pick a warehouse by the name their lists show and hand it over by code: a
// second warehouse of a name already taken is refused, on add and on modify, and nothing
// is written.
TEST_F(WarehouseTest, NameTakenByAnotherWarehouseIsRefused) {
    // 东库 holds the default flag and 西库 has an empty ck_fzr, so that a refused call which wrote
    // something would show in either row.
    const QString east = add("东库", true);
    const QString west = add("西库");
    struct Case {
        const char* what;
        QString code;  // empty: add
        QString name;
        QString refusal;
    };
    // The order matters: the refused cases stand first. The accepted modify of 东库 passes both
    // flags as false and so takes away its default flag, which the checks after a refusal still
    // expect to find.
    const QList<Case> cases = {
        {"add, same name", {}, "东库", "仓库名称不能重复！"},
        {"add, blanks around the name", {}, "  东库 ", "仓库名称不能重复！"},
        {"add, the built-in warehouse's name", {}, "主仓库", "仓库名称不能重复！"},
        {"modify to another's name", west, "东库", "仓库名称不能重复！"},
        {"modify keeping its own name", east, "东库", ""},
        {"add, a new name", {}, "南库", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int before = count("jxc_ckxx");
        const int settlements = count("jxc_kcjs");
        // 张三 goes to ck_fzr. Had a refused modify of 西库 written its row, the check for ck_fzr=''
        // below would miss it.
        CkInput in{c.name, "张三", "", "", "", false, false};
        const QString got = c.code.isEmpty() ? AddWarehouse(in) : ModifyWarehouse(c.code, in);
        EXPECT_EQ(got, c.refusal);
        if (c.refusal.isEmpty()) continue;
        // Refused: no row, no settlement row, no flag cleared, the other row untouched.
        EXPECT_EQ(count("jxc_ckxx"), before);
        EXPECT_EQ(count("jxc_kcjs"), settlements);
        EXPECT_EQ(count("jxc_ckxx", "ck_default<>0 and ck_sn=?", {east}), 1);
        EXPECT_EQ(count("jxc_ckxx", "ck_name='西库' and ck_fzr=''"), 1);
    }
    // After all the cases 东库 still stands once: the accepted modify kept its row and the refused
    // adds made no second one.
    EXPECT_EQ(count("jxc_ckxx", "ck_name='东库'"), 1);
}

TEST_F(WarehouseTest, NewWarehouseGetsItsSettlementRowWithZeros) {
    const QString code = add("西库");
    // One row must match all the conditions, so a figure left null fails as well: in SQL null is
    // not equal to 0.
    EXPECT_EQ(count("jxc_kcjs",
                    "js_rq=? and ck_sn=? and js_sl=0 and js_zje=0 and js_xssl=0 and "
                    "js_xsje=0 and js_cgsl=0 and js_cgje=0 and js_xslr=0 and js_xscb=0",
                    {month(), code}),
              1);
}

TEST_F(WarehouseTest, AddedMidMonthDoesNotHideTheOtherWarehousesSnapshot) {
    // The month has no settlement rows yet and the main warehouse holds stock.
    ExecSql("delete from jxc_kcjs");
    // Stock of 4 at cost 2.5 is worth 10, which is the js_zje expected for the main warehouse
    // below.
    ExecSql(
        "insert into jxc_kcsp (kc_sl,kc_cbj,kc_xssl,g_sn,ck_sn) values (4,2.5,0,'G1','100001')");
    const QString code = add("新库");
    // One row for the main warehouse and one for the new warehouse. With the new one's row alone,
    // the month would have rows but lack the stock already held.
    EXPECT_EQ(count("jxc_kcjs", "js_rq=?", {month()}), 2);
    // SQLite's || writes a real number with its decimal part, hence 4.0/10.0 and not 4/10.
    EXPECT_EQ(
        GetFirstValue("select js_sl||'/'||js_zje from jxc_kcjs where js_rq=? and ck_sn='100001'",
                      {month()}),
        "4.0/10.0");
    EXPECT_EQ(count("jxc_kcjs", "js_rq=? and ck_sn=? and js_sl=0", {month(), code}), 1);
    // A second warehouse the same month adds only its own row.
    add("又一库");
    EXPECT_EQ(count("jxc_kcjs", "js_rq=?", {month()}), 3);
}

// One way a row can refer to a warehouse: the table WarehouseReferences must name, and a statement
// with a single placeholder that creates the row.
struct RefCase {
    const char* table;
    const char* insert;  // ? is the warehouse code
};

TEST_F(WarehouseTest, EveryReferringRowBlocksTheDeletion) {
    // jxc_kcdbd stands twice because a transfer names two warehouses, and either end has to block.
    // The stock row has quantity 0 and blocks all the same.
    const RefCase cases[] = {
        {"jxc_kcsp", "insert into jxc_kcsp (g_sn,ck_sn,kc_sl) values ('G1',?,0)"},
        {"jxc_goodslist", "insert into jxc_goodslist (gl_flag,g_sn,ck_sn) values ('cj','G1',?)"},
        {"jxc_jhd", "insert into jxc_jhd (j_sn,ck_sn) values ('CJ1',?)"},
        {"jxc_thd", "insert into jxc_thd (gl_djh,ck_sn) values ('CT1',?)"},
        {"jxc_shdj", "insert into jxc_shdj (gl_djh,ck_sn) values ('CJ2',?)"},
        {"jxc_lsxsd", "insert into jxc_lsxsd (gl_djh,ck_sn) values ('XS1',?)"},
        {"jxc_xsthd", "insert into jxc_xsthd (gl_djh,ck_sn) values ('XT1',?)"},
        {"jxc_posxsd", "insert into jxc_posxsd (ck_sn) values (?)"},
        {"jxc_jhgl", "insert into jxc_jhgl (ck_sn) values (?)"},
        {"jxc_kcdbd", "insert into jxc_kcdbd (gl_djh,ck_out,ck_in) values ('DB1',?,'100001')"},
        {"jxc_kcdbd", "insert into jxc_kcdbd (gl_djh,ck_out,ck_in) values ('DB2','100001',?)"},
        {"jxc_bsd", "insert into jxc_bsd (gl_djh,ck_sn) values ('BS1',?)"},
        {"jxc_byd", "insert into jxc_byd (gl_djh,ck_sn) values ('BY1',?)"},
        {"jxc_cfd", "insert into jxc_cfd (gl_djh,ck_sn) values ('CF1',?)"},
        {"jxc_cfsp", "insert into jxc_cfsp (gl_djh,ck_sn) values ('CF1',?)"},
        {"jxc_kbd", "insert into jxc_kbd (gl_djh,ck_sn) values ('KB1',?)"},
        {"jxc_kbsp", "insert into jxc_kbsp (gl_djh,ck_sn) values ('KB1',?)"},
        {"jxc_kcpd", "insert into jxc_kcpd (gl_djh,ck_sn) values ('PD1',?)"},
    };
    int n = 0;
    for (const RefCase& c : cases) {
        SCOPED_TRACE(c.insert);
        // Each its own warehouse, under a name of its own.
        const QString code = add(QStringLiteral("待删仓库%1").arg(++n));
        ExecSql(QString::fromUtf8(c.insert), {code});
        // The whole list is compared. The settlement row that adding the warehouse wrote to
        // jxc_kcjs must not appear as a reference, or no warehouse could be deleted.
        EXPECT_EQ(WarehouseReferences(code), QStringList{QString::fromLatin1(c.table)});
        // A row in jxc_kcsp gives the message about goods in the warehouse; the other tables share
        // the message about past business.
        const QString expected = QString::fromLatin1(c.table) == "jxc_kcsp"
                                     ? QStringLiteral("该仓库中有商品，不能删除！")
                                     : QStringLiteral("该仓库已发生过业务，不能删除！");
        EXPECT_EQ(DeleteWarehouse(code), expected);
        EXPECT_EQ(count("jxc_ckxx", "ck_sn=?", {code}), 1);
    }
}

TEST_F(WarehouseTest, UnusedWarehouseIsDeletedBuiltInIsKept) {
    const QString code = add("空库");
    EXPECT_EQ(DeleteWarehouse(code), "");
    EXPECT_EQ(count("jxc_ckxx", "ck_sn=?", {code}), 0);

    EXPECT_EQ(DeleteWarehouse("100001"), "该该仓库为系统内置仓库，不能删除！");
    // With stock in it, the stock message comes first.
    ExecSql("insert into jxc_kcsp (g_sn,ck_sn,kc_sl) values ('G1','100001',0)");
    EXPECT_EQ(DeleteWarehouse("100001"), "该仓库中有商品，不能删除！");
    EXPECT_EQ(count("jxc_ckxx", "ck_sn='100001'"), 1);
}

TEST_F(WarehouseTest, SearchStatements) {
    add("化肥库");
    CkInput in{"种子库", "王五", "0571-1", "城东路", "", false, false};
    ASSERT_EQ(AddWarehouse(in), "");
    // Runs a statement and collects the names in the order of the rows. The parameters come by
    // reference on purpose: the statement builder in the same call fills p, and a by-value copy
    // might be made before that.
    auto rows = [](const QString& sql, const Params& p) {
        QSqlQuery& q = OpenSelect(sql, p);
        QStringList names;
        while (q.next()) names << q.value("ck_name").toString();
        q.finish();
        return names;
    };
    Params p;
    // A box of blanks filters nothing, and the warehouse added last comes first. The same p serves
    // all the calls, so a builder must replace what the one before left in it.
    EXPECT_EQ(rows(CkxxBoxSql("  ", &p), p), (QStringList{"种子库", "化肥库", "主仓库"}));
    EXPECT_EQ(rows(CkxxBoxSql("hfk", &p), p), QStringList{"化肥库"});  // short code, any case
    // 城东 is in the address of 种子库 and in no name, so the box searches addresses too.
    EXPECT_EQ(rows(CkxxBoxSql("城东", &p), p), QStringList{"种子库"});
    EXPECT_EQ(rows(CkxxSearchSql({"", "王", "", "城东"}, &p), p), QStringList{"种子库"});
    // The filled fields must all match: 化 fits only 化肥库, which has no 王 in charge, so nothing is
    // left. Empty fields do not filter, as the next call shows.
    EXPECT_EQ(rows(CkxxSearchSql({"化", "王", "", ""}, &p), p), QStringList{});
    EXPECT_EQ(rows(CkxxSearchSql({}, &p), p).size(), 3);
}

}  // namespace
