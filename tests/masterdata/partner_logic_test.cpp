/*
 * Tests adding, modifying, deleting and copying partners, where a PartnerKind supplies the table
 * and column names so that the same functions serve suppliers and customers. AddPartner hands back
 * the new code, which the later calls and the SQL checks use. An opening balance other than zero
 * also writes a payment row, and that row alone makes the partner count as having business, which
 * blocks deletion. Balances, names and codes are therefore checked in the tables themselves, and
 * many tests end with a comparison of the books. The last test follows the open partner query that
 * adding and reloading move about.
 */
#include "partner_logic.h"

#include <QSqlQueryModel>

#include "books.h"
#include "datamodule.h"
#include "fixture.h"
#include "globals.h"

using namespace jxc;

namespace {

class PartnerLogicTest : public test::AccountSetTest {
protected:
    // Both globals are set after the base fixture: the operator's name ends up in a_name of the
    // payment rows, and callerParam is emptied so that a value found later must come from the call
    // under test.
    void SetUp() override {
        AccountSetTest::SetUp();
        curAdminName = QStringLiteral("admin");
        callerParam.clear();
    }
    QString value(const QString& sql, const Params& p = {}) { return GetFirstValue(sql, p); }

    // The smallest input for a partner; a balance of 0 means that no opening payment row is
    // written.
    static PartnerInput named(const QString& name, double balance = 0) {
        PartnerInput in;
        in.name = name;
        in.balance = balance;
        return in;
    }
};

struct BalanceCase {
    double entered;  // P as typed in the window
    bool openingRow;
};

// The balance column and the opening payment row for a positive, negative and zero P.
TEST_F(PartnerLogicTest, SupplierOpeningPayableIsStoredTwice) {
    const BalanceCase cases[] = {{500, true}, {-120.5, true}, {0, false}};
    int i = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entered);
        QString code;
        // The counter makes the names differ, since a repeated name would be refused.
        ASSERT_EQ(AddPartner(PartnerKind::Supplier(),
                             named(QStringLiteral("供%1").arg(i++), c.entered), &code),
                  PartnerSaveResult::Saved);
        // Suppliers are stored with the sign turned: 500 entered gives -500 in ghs_lwje and +500
        // in ghs_lwje2, and -120.5 gives 120.5 and -120.5.
        EXPECT_DOUBLE_EQ(value("select ghs_lwje from jxc_ghsxx where ghs_sn=?", {code}).toDouble(),
                         -c.entered);
        EXPECT_DOUBLE_EQ(value("select ghs_lwje2 from jxc_ghsxx where ghs_sn=?", {code}).toDouble(),
                         c.entered);
        EXPECT_EQ(count("jxc_ghsfk", "ghs_sn=?", {code}), c.openingRow ? 1 : 0);
        if (c.openingRow) {
            EXPECT_EQ(value("select gf_fkfs from jxc_ghsfk where ghs_sn=?", {code}), "期初应付");
            // The payment row carries the amount as a negative payment, -500 for 500, and leaves
            // gf_je at 0.
            EXPECT_DOUBLE_EQ(
                value("select gf_fkje from jxc_ghsfk where ghs_sn=?", {code}).toDouble(),
                -c.entered);
            EXPECT_DOUBLE_EQ(value("select gf_je from jxc_ghsfk where ghs_sn=?", {code}).toDouble(),
                             0);
        }
        // The opening row counts as business by itself, so only the partner entered with 0 is
        // still free of it.
        EXPECT_EQ(PartnerHasBusiness(PartnerKind::Supplier(), code), c.openingRow);
    }
    EXPECT_BOOKS_BALANCED();
}

TEST_F(PartnerLogicTest, CustomerOpeningReceivableIsStoredTwice) {
    const BalanceCase cases[] = {{300, true}, {-80, true}, {0, false}};
    int i = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entered);
        QString code;
        PartnerInput in = named(QStringLiteral("客%1").arg(i++), c.entered);
        in.note = QStringLiteral("  开户欠款  ");
        ASSERT_EQ(AddPartner(PartnerKind::Customer(), in, &code), PartnerSaveResult::Saved);
        // Adding a customer leaves this value in the global, which SetUp had emptied.
        EXPECT_EQ(callerParam, "xs9");
        // Unlike a supplier's, a customer's balance keeps its sign: 300 stays 300 in kh_lwje,
        // while the payment row below holds -300.
        EXPECT_DOUBLE_EQ(value("select kh_lwje from jxc_khxx where kh_sn=?", {code}).toDouble(),
                         c.entered);
        EXPECT_EQ(count("jxc_khfk", "kh_sn=?", {code}), c.openingRow ? 1 : 0);
        if (c.openingRow) {
            EXPECT_EQ(value("select kf_fkfs from jxc_khfk where kh_sn=?", {code}), "期初应收");
            EXPECT_DOUBLE_EQ(value("select kf_fkje from jxc_khfk where kh_sn=?", {code}).toDouble(),
                             -c.entered);
            EXPECT_DOUBLE_EQ(value("select kf_je from jxc_khfk where kh_sn=?", {code}).toDouble(),
                             0);
            // The partner's note is copied into the payment row without the blanks around it.
            EXPECT_EQ(value("select kf_note from jxc_khfk where kh_sn=?", {code}), "开户欠款");
            EXPECT_EQ(value("select a_name from jxc_khfk where kh_sn=?", {code}), "admin");
            EXPECT_TRUE(value("select kf_sn from jxc_khfk where kh_sn=?", {code}).startsWith("KF"));
        }
        EXPECT_EQ(PartnerHasBusiness(PartnerKind::Customer(), code), c.openingRow);
    }
    EXPECT_BOOKS_BALANCED();
}

TEST_F(PartnerLogicTest, ModifyWritesOpeningRowOnlyWhileBalanceIsEditable) {
    const PartnerKind& k = PartnerKind::Supplier();
    QString code;
    ASSERT_EQ(AddPartner(k, named("甲"), &code), PartnerSaveResult::Saved);
    // Added with a balance of 0, so there is no payment row yet and the balance may still be set.
    ASSERT_FALSE(PartnerHasBusiness(k, code));
    PartnerInput in = LoadPartner(k, code);
    in.balance = 200;
    // The last argument says that the balance is editable; with it, the 200 is stored and the
    // missing opening row is written.
    ASSERT_EQ(ModifyPartner(k, code, in, true), PartnerSaveResult::Saved);
    EXPECT_EQ(count("jxc_ghsfk", "ghs_sn=?", {code}), 1);
    EXPECT_TRUE(PartnerHasBusiness(k, code));
    RefreshGhsPayable();
    in = LoadPartner(k, code);
    // Loading turns the supplier's sign back: -200 in the table is 200 in the input, as it was
    // typed.
    EXPECT_DOUBLE_EQ(in.balance, 200);
    // Locked: the stored balance is written back and no second opening row appears.
    ASSERT_EQ(ModifyPartner(k, code, in, false), PartnerSaveResult::Saved);
    EXPECT_EQ(count("jxc_ghsfk", "ghs_sn=?", {code}), 1);
    EXPECT_DOUBLE_EQ(value("select ghs_lwje from jxc_ghsxx where ghs_sn=?", {code}).toDouble(),
                     -200);
    EXPECT_BOOKS_BALANCED();
}

// A locked balance is what the books hold: modifying the partner through a window whose
// box shows it at two decimals (or cut to the box's range) leaves it as it is.
TEST_F(PartnerLogicTest, LockedBalanceIsNotWrittenBackFromTheBox) {
    // Pairs a kind with the value a window would show in place of the stored balance.
    struct Case {
        const PartnerKind* kind;
        double shown;
    };
    for (const Case& c :
         {Case{&PartnerKind::Customer(), 1.23}, Case{&PartnerKind::Supplier(), 1.23},
          Case{&PartnerKind::Customer(), 9999999.99}}) {
        PartnerInput in = named(c.kind->supplier ? "乙供" : "乙客");
        // Four decimals, so that the 1.23 shown in the box differs from the books by 0.0045 and a
        // write from the box would be noticed.
        in.balance = 1.2345;
        QString code;
        ASSERT_EQ(AddPartner(*c.kind, in, &code), PartnerSaveResult::Saved);
        ASSERT_TRUE(PartnerHasBusiness(*c.kind, code));
        // Names are built from the kind, so one statement reads the balance of a supplier or a
        // customer.
        const QString balanceSql =
            QStringLiteral("select ") + c.kind->col("lwje") + QStringLiteral(" from ") +
            c.kind->table + QStringLiteral(" where ") + c.kind->codeColumn() + QStringLiteral("=?");
        // Read from the table and not taken from the input, because a supplier's balance is stored
        // with the opposite sign.
        const double before = value(balanceSql, {code}).toDouble();
        in = LoadPartner(*c.kind, code);
        in.balance = c.shown;
        // A second field changes along with the balance, which proves further down that the modify
        // did write and only left the balance alone.
        in.contact = QStringLiteral("王五");
        ASSERT_EQ(ModifyPartner(*c.kind, code, in, false), PartnerSaveResult::Saved);
        EXPECT_DOUBLE_EQ(value(balanceSql, {code}).toDouble(), before);
        EXPECT_EQ(LoadPartner(*c.kind, code).contact, "王五");
        EXPECT_BOOKS_BALANCED();
        // Customers appear twice among the cases, so the name 乙客 has to be free again. The payment
        // rows go too, as they would otherwise be left without their partner.
        ExecSql(QStringLiteral("delete from ") + c.kind->table);
        ExecSql("delete from jxc_ghsfk");
        ExecSql("delete from jxc_khfk");
    }
}

// Names are compared in the form they are stored: trimmed and cleaned.
TEST_F(PartnerLogicTest, DuplicateNamesAreFoundInStoredForm) {
    struct Case {
        QString stored;
        QString typed;
    };
    const Case cases[] = {
        {"张记农资", "  张记农资 "},
        {"O'Brien", "O'Brien"},   // stored as O‘Brien
        {"50%化肥", " 50%化肥"},  // stored with a full-width percent sign
        {"abc农场", "ABC农场"},   // names ignore case
    };
    // Both kinds take the same four names in turn, so a supplier's name does not block a
    // customer's.
    for (const PartnerKind* k : {&PartnerKind::Supplier(), &PartnerKind::Customer()}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(QString(k->table + " " + c.typed).toStdString());
            ASSERT_EQ(AddPartner(*k, named(c.stored)), PartnerSaveResult::Saved);
            const int before = count(k->table);
            EXPECT_EQ(AddPartner(*k, named(c.typed)), PartnerSaveResult::NameTaken);
            // A refusal must not leave a half-added row behind.
            EXPECT_EQ(count(k->table), before);
        }
        // Blanks alone are trimmed to nothing and count as a missing name, not as a name of three
        // characters.
        EXPECT_EQ(AddPartner(*k, named("   ")), PartnerSaveResult::NameMissing);
    }
    EXPECT_EQ(PartnerSaveMessage(PartnerKind::Supplier(), PartnerSaveResult::NameTaken),
              "供货商已经存在！");
    EXPECT_EQ(PartnerSaveMessage(PartnerKind::Customer(), PartnerSaveResult::NameMissing),
              "客户名称必须填写！");
}

TEST_F(PartnerLogicTest, StoredColumnsFollowTheirRules) {
    PartnerInput in = named(" 复合肥厂 ");
    // 100 characters are more than a supplier's note keeps but not more than a customer's: the
    // lengths read below are 64 and 100.
    in.note = QString(100, QChar('n'));
    in.address = QStringLiteral(" 路'1号 ");
    in.isDefault = true;
    in.type = QStringLiteral("A级供货商");
    in.region = QStringLiteral("省会地区");
    QString s, c;
    ASSERT_EQ(AddPartner(PartnerKind::Supplier(), in, &s), PartnerSaveResult::Saved);
    ASSERT_EQ(AddPartner(PartnerKind::Customer(), in, &c), PartnerSaveResult::Saved);
    // The account set starts with partner 100001, so the first one added gets the next code.
    EXPECT_EQ(s, "100002");
    // The short code FHFC is made from the initials of 复合肥厂, after the blanks around the name have
    // been dropped.
    EXPECT_EQ(value("select ghs_name||'|'||ghs_jm||'|'||gt_name||'|'||z_name||'|'||ghs_pl from "
                    "jxc_ghsxx where ghs_sn=?",
                    {s}),
              "复合肥厂|FHFC|A级供货商|省会地区|0");
    EXPECT_EQ(value("select length(ghs_note) from jxc_ghsxx where ghs_sn=?", {s}), "64");
    EXPECT_EQ(value("select length(kh_note) from jxc_khxx where kh_sn=?", {c}), "100");
    // The add keeps the address as typed (trimmed); the modify cleans it.
    EXPECT_EQ(value("select ghs_address from jxc_ghsxx where ghs_sn=?", {s}), "路'1号");
    // Only the new partner keeps the default flag.
    EXPECT_EQ(count("jxc_ghsxx", "ghs_default<>0"), 1);
    EXPECT_EQ(value("select ghs_sn from jxc_ghsxx where ghs_default<>0"), s);
    // The input is loaded and handed back unchanged, so a different address afterwards is due to
    // the modify alone.
    ASSERT_EQ(
        ModifyPartner(PartnerKind::Supplier(), s, LoadPartner(PartnerKind::Supplier(), s), true),
        PartnerSaveResult::Saved);
    EXPECT_NE(value("select ghs_address from jxc_ghsxx where ghs_sn=?", {s}), "路'1号");
    // The modify does not test the name against the other partners.
    PartnerInput rename = LoadPartner(PartnerKind::Customer(), c);
    rename.name = QStringLiteral("普通客户");
    EXPECT_EQ(ModifyPartner(PartnerKind::Customer(), c, rename, true), PartnerSaveResult::Saved);
    EXPECT_BOOKS_BALANCED();
}

// Every table that can refer to a partner blocks its deletion.
TEST_F(PartnerLogicTest, AnyReferringRowBlocksDeletion) {
    // Binds one insert to the kind it refers to. Some tables serve both kinds through the column
    // ghs_sn; there the document prefix (CJ or XS), gl_flag or xj_dlx tells whose code it is.
    struct Ref {
        const PartnerKind* kind;
        const char* insert;  // one ? for the partner code
    };
    const Ref refs[] = {
        {&PartnerKind::Supplier(), "insert into jxc_jhd (ghs_sn) values (?)"},
        {&PartnerKind::Supplier(), "insert into jxc_thd (ghs_sn) values (?)"},
        {&PartnerKind::Supplier(), "insert into jxc_ghsfk (ghs_sn) values (?)"},
        {&PartnerKind::Supplier(), "insert into jxc_shdj (gl_djh,ghs_sn) values ('CJ2',?)"},
        {&PartnerKind::Supplier(), "insert into jxc_goodslist (gl_flag,ghs_sn) values ('ct',?)"},
        {&PartnerKind::Supplier(), "insert into jxc_xjyh (xj_dlx,ghs_sn) values ('付款单付款',?)"},
        {&PartnerKind::Supplier(), "insert into jxc_lsxssp (ls_dhbz,ghs_sn) values (1,?)"},
        {&PartnerKind::Supplier(), "insert into jxc_ghsbj (ghs_sn) values (?)"},
        {&PartnerKind::Supplier(), "insert into jxc_htgl (ghs_sn) values (?)"},
        {&PartnerKind::Supplier(), "insert into jxc_ghslx (ghs_sn) values (?)"},
        {&PartnerKind::Supplier(), "insert into jxc_goods (g_sn,ghs_sn) values ('G1',?)"},
        {&PartnerKind::Customer(), "insert into jxc_lsxsd (kh_sn) values (?)"},
        {&PartnerKind::Customer(), "insert into jxc_posxsd (kh_sn) values (?)"},
        {&PartnerKind::Customer(), "insert into jxc_xsthd (kh_sn) values (?)"},
        {&PartnerKind::Customer(), "insert into jxc_khfk (kh_sn) values (?)"},
        {&PartnerKind::Customer(), "insert into jxc_shdj (gl_djh,ghs_sn) values ('XS3',?)"},
        {&PartnerKind::Customer(), "insert into jxc_goodslist (gl_flag,ghs_sn) values ('xs',?)"},
        {&PartnerKind::Customer(), "insert into jxc_xjyh (xj_dlx,ghs_sn) values ('收款单收款',?)"},
        {&PartnerKind::Customer(), "insert into jxc_khbj (kh_sn) values (?)"},
        {&PartnerKind::Customer(), "insert into jxc_khhtgl (kh_sn) values (?)"},
        {&PartnerKind::Customer(), "insert into jxc_khlx (kh_sn) values (?)"},
        {&PartnerKind::Customer(), "insert into jxc_jhgl (kh_sn) values (?)"},
    };
    int n = 0;
    for (const auto& r : refs) {
        SCOPED_TRACE(r.insert);
        QString code;
        // A fresh partner for each case, with no opening balance, so that the inserted row is the
        // only thing referring to it.
        ASSERT_EQ(AddPartner(*r.kind, named(QStringLiteral("伙伴%1").arg(n++)), &code),
                  PartnerSaveResult::Saved);
        // Checked before the insert as well, to show that the refusal afterwards comes from that
        // row.
        EXPECT_EQ(CheckPartnerDelete(*r.kind, code), PartnerDeleteCheck::Allowed);
        ExecSql(QString::fromUtf8(r.insert), {code});
        EXPECT_EQ(CheckPartnerDelete(*r.kind, code), PartnerDeleteCheck::HasBusiness);
        // DeletePartner does not depend on the caller having asked CheckPartnerDelete: it refuses
        // by itself with an exception, and the partner stays.
        EXPECT_THROW(DeletePartner(*r.kind, code), DbError);
        EXPECT_EQ(count(r.kind->table, r.kind->codeColumn() + "=?", {code}), 1);
    }
}

TEST_F(PartnerLogicTest, MixedTablesBlockOnlyTheirOwnKind) {
    QString s, c;
    ASSERT_EQ(AddPartner(PartnerKind::Supplier(), named("同号"), &s), PartnerSaveResult::Saved);
    ASSERT_EQ(AddPartner(PartnerKind::Customer(), named("同号"), &c), PartnerSaveResult::Saved);
    // The overlap is what the test rests on: if the codes differed, a check that ignored the kind
    // would pass too.
    ASSERT_EQ(s, c);  // both "100002": codes of the two kinds overlap
    // Both rows hold 100002 in ghs_sn, but XS9 and xt make them customer business, so the supplier
    // with the same code may still be deleted.
    ExecSql("insert into jxc_shdj (gl_djh,ghs_sn) values ('XS9',?)", {c});
    ExecSql("insert into jxc_goodslist (gl_flag,ghs_sn) values ('xt',?)", {c});
    EXPECT_EQ(CheckPartnerDelete(PartnerKind::Supplier(), s), PartnerDeleteCheck::Allowed);
    EXPECT_EQ(CheckPartnerDelete(PartnerKind::Customer(), c), PartnerDeleteCheck::HasBusiness);
}

// 100001 is refused as built in while nothing refers to it. Once a purchase row does, the answer
// becomes HasBusiness, so the order of the two checks decides which reason is given.
TEST_F(PartnerLogicTest, BuiltInPartnerRefusedAfterBusinessCheck) {
    for (const PartnerKind* k : {&PartnerKind::Supplier(), &PartnerKind::Customer()}) {
        EXPECT_EQ(CheckPartnerDelete(*k, "100001"), PartnerDeleteCheck::BuiltIn);
    }
    ExecSql("insert into jxc_jhd (ghs_sn) values ('100001')");
    EXPECT_EQ(CheckPartnerDelete(PartnerKind::Supplier(), "100001"),
              PartnerDeleteCheck::HasBusiness);
}

TEST_F(PartnerLogicTest, DeleteLeavesPaymentRowsAndBarringToggles) {
    const PartnerKind& k = PartnerKind::Customer();
    QString code;
    // Without an opening balance there is no payment row, which is what allows the deletion at the
    // end. Barring and unbarring do not count as business.
    ASSERT_EQ(AddPartner(k, named("乙"), &code), PartnerSaveResult::Saved);
    SetPartnerForbid(k, code, true);
    EXPECT_EQ(value("select kh_forbid from jxc_khxx where kh_sn=?", {code}), "1");
    SetPartnerForbid(k, code, false);
    EXPECT_EQ(value("select kh_forbid from jxc_khxx where kh_sn=?", {code}), "0");
    DeletePartner(k, code);
    EXPECT_EQ(count("jxc_khxx", "kh_sn=?", {code}), 0);
    EXPECT_BOOKS_BALANCED();
}

TEST_F(PartnerLogicTest, CopyBetweenLists) {
    // The balance of 300 is there to show what is not copied: the supplier made from this customer
    // starts at 0 and has no opening payment row.
    PartnerInput in = named("两栖农资", 300);
    in.contact = "王";
    in.tele = "123";
    in.address = "东街";
    in.note = "备";
    in.type = "A级客户";
    in.region = "其他区域";
    in.forbid = false;
    QString kh;
    ASSERT_EQ(AddPartner(PartnerKind::Customer(), in, &kh), PartnerSaveResult::Saved);

    QString ghs;
    // The kind names the list copied into, so the code handed over belongs to the other list, here
    // a customer's.
    ASSERT_EQ(CopyPartner(PartnerKind::Supplier(), kh, &ghs), PartnerSaveResult::Saved);
    EXPECT_EQ(
        value("select ghs_name||'|'||ghs_jm||'|'||ghs_lxr||'|'||ghs_tele||'|'||ghs_address||'|'||"
              "ghs_note||'|'||gt_name||'|'||z_name from jxc_ghsxx where ghs_sn=?",
              {ghs}),
        "两栖农资|LQNZ|王|123|东街|备|A级客户|其他区域");
    EXPECT_EQ(
        value("select ghs_lwje||'|'||ghs_lwje2||'|'||ghs_default||'|'||ghs_forbid||'|'||ghs_pl "
              "from jxc_ghsxx where ghs_sn=?",
              {ghs}),
        "0.0|0.0|0|0|0");
    EXPECT_EQ(count("jxc_ghsfk", "ghs_sn=?", {ghs}), 0);

    // A second copy of the same name is refused, in both directions.
    const int suppliers = count("jxc_ghsxx");
    EXPECT_EQ(CopyPartner(PartnerKind::Supplier(), kh), PartnerSaveResult::NameTaken);
    EXPECT_EQ(count("jxc_ghsxx"), suppliers);
    // The supplier copied above has the name of the original customer, so copying it back meets
    // that name again.
    EXPECT_EQ(CopyPartner(PartnerKind::Customer(), ghs), PartnerSaveResult::NameTaken);

    QString back;
    // ghs now holds a supplier that has no namesake among the customers, so this copy can go
    // through.
    ASSERT_EQ(AddPartner(PartnerKind::Supplier(), named("只供货"), &ghs), PartnerSaveResult::Saved);
    ASSERT_EQ(CopyPartner(PartnerKind::Customer(), ghs, &back), PartnerSaveResult::Saved);
    EXPECT_EQ(value("select kh_name||'|'||kh_lwje from jxc_khxx where kh_sn=?", {back}),
              "只供货|0.0");
    EXPECT_BOOKS_BALANCED();
}

TEST_F(PartnerLogicTest, AddAndCopyLandInAnOpenPartnerQuery) {
    const PartnerKind& k = PartnerKind::Supplier();
    OpenAllPartners(k);
    // The open query starts on the partner the account set comes with.
    EXPECT_EQ(CurrentPartnerCode(k), "100001");
    QString code;
    ASSERT_EQ(AddPartner(k, named("新来"), &code), PartnerSaveResult::Saved);
    // The new row is in the open query without a reload by the caller, and the query stands on it
    // afterwards.
    EXPECT_EQ(PartnerQuery(k)->rowCount(), 2);
    EXPECT_EQ(CurrentPartnerCode(k), code);
    ASSERT_TRUE(PositionPartnerQuery(k, "100001"));
    EXPECT_EQ(CurrentPartnerCode(k), "100001");
    RefreshPartnerQuery(k);  // a reopened query stands on its first row
    EXPECT_EQ(PartnerQueryRow(k), 0);
    ClosePartnerQuery(k);
    EXPECT_FALSE(PartnerQueryOpen(k));
    // A closed query yields an empty code, so callers can ask for the current partner without
    // testing for an open query first.
    EXPECT_TRUE(CurrentPartnerCode(k).isEmpty());
}

}  // namespace
