// Members, classes and points on the counter's fixture (王五 8001 with 100 points in 金卡
// 0.9, 赵六 8002 in 银卡 0.8, the disabled 钱七; a rule of 10 per point): a member's
// counter sales and receipts, the member and class refusals as tables, the points rule
// and the exchange as one table with its atomicity, the searches, and the deletion of a
// counter sale from the customer account window.

#include <gtest/gtest.h>

#include <QSqlQueryModel>

#include "account_side_logic.h"
#include "counter_fixture.h"
#include "deletion_logic.h"
#include "hygl_logic.h"
#include "named_query_rows.h"
#include "posxs_receipt_logic.h"

using namespace jxc;
using namespace jxc::test;

namespace {

class MemberTest : public CounterTest {
protected:
    // A counter sale of one line of goods A priced at due, paid in cash.
    QString sale(double due, double paid, double rounding, const QString& card,
                 const QString& date = {}) {
        const QString no = DrawCounterBillNo();
        const qint64 id = line(no, seed::kGoodsA, 1);
        EXPECT_EQ(SetCounterLinePrice(no, id, due), "");
        CounterPayment p = payment(no, CounterPayMode::Cash, paid, rounding, card);
        if (!date.isEmpty()) p.date = date;
        PostCounterSale(p);
        return no;
    }

    // The rows of a named query, the given fields of each joined by "|".
    static QStringList modelRows(const QString& name, const QStringList& fields) {
        QSqlQueryModel* m = F_DataModule->NamedQuery(name);
        while (m->canFetchMore()) m->fetchMore();
        QStringList out;
        for (int r = 0; r < m->rowCount(); ++r) {
            QStringList cells;
            for (const QString& f : fields) {
                const QVariant v = m->record(r).value(f);
                cells << (v.typeId() == QMetaType::Double ? MoneyText(v.toDouble()) : v.toString());
            }
            out << cells.join('|');
        }
        return out;
    }

    static QString points(const QString& card) {
        return GetFirstValue("select hy_jf from jxc_hyxx where hy_bh=?", {card});
    }

    static MemberInput input(const QString& card, const QString& name, const QString& classSn = {},
                             const QString& pts = "0") {
        MemberInput in;
        in.cardNo = card;
        in.name = name;
        in.classSn = classSn;
        in.points = pts;
        in.tele = "139";
        in.note = "常客";
        return in;
    }
};

// ------------------------------------------------------------ a member's sales and receipts

TEST_F(MemberTest, MemberSalesOverAPeriodWithReceipts) {
    ExecSql("update jxc_admin set a_zreoje=1 where a_name='admin'");
    // 王五: one sale today with 0.3 rounded off and 5 change, one in January 2024 paid
    // exactly; 赵六 one sale today.
    const QString rounded = sale(95.3, 100, 0.3, "8001");
    const QString old = sale(40, 40, 0, "8001", "2024-01-05");
    sale(10, 10, 0, "8002");

    const QStringList fields{"gl_djh", "pos_yfje", "pos_mlje", "pos_zlje",
                             "zje",    "u_name",   "kh_name",  "pos_bcjf"};
    OpenMemberSales("100001", today(), today());
    EXPECT_EQ(modelRows("Q_Posxsd", fields),
              QStringList{rounded + "|95.3|0.3|5|100|李四|普通客户|9"});
    // The last day of the period counts whatever the time of the sale.
    OpenMemberSales("100001", "2024-01-01", "2024-01-05");
    EXPECT_EQ(modelRows("Q_Posxsd", {"gl_djh", "zje"}), QStringList{old + "|40"});
    // All time, newest first.
    OpenMemberSales("100001", "2010-01-01", today());
    EXPECT_EQ(modelRows("Q_Posxsd", {"gl_djh"}), (QStringList{old, rounded}));
    ClearMemberSales();
    EXPECT_TRUE(modelRows("Q_Posxsd", {"gl_djh"}).isEmpty());

    // The receipt: what was tendered is due - rounding + change.
    struct ReceiptCase {
        QString no;
        double fkje, mlje, zlje;
    } receipts[] = {{rounded, 100, 0.3, 5}, {old, 40, 0, 0}};
    for (const ReceiptCase& c : receipts) {
        SCOPED_TRACE(c.no.toStdString());
        CounterReceipt r;
        ASSERT_TRUE(LoadCounterReceipt(c.no, &r));
        EXPECT_DOUBLE_EQ(r.fkje, c.fkje);
        EXPECT_DOUBLE_EQ(r.mlje, c.mlje);
        EXPECT_DOUBLE_EQ(r.zlje, c.zlje);
        EXPECT_EQ(r.hybh, "8001");
    }

    // "积分清零" while the stored points are above 0, fractions included.
    for (const auto& [value, offered] :
         {std::pair{0.0, false}, {0.5, true}, {3.0, true}, {-2.0, false}})
        EXPECT_EQ(PointsResettable(value), offered) << value;
    ResetMemberPoints("100001");
    EXPECT_EQ(points("8001"), "0");
    EXPECT_BOOKS_BALANCED(baseline_);
}

// ------------------------------------------------------------ members and classes

TEST_F(MemberTest, MemberRefusalsAndSaves) {
    struct Case {
        const char* name;
        MemberInput in;
        const char* refusal;
    } cases[] = {
        {"no card", input(" ", "甲"), "会员编号必须填写！"},
        {"letters in the card", input("80a1", "甲"), "会员编号只能是数字！"},
        {"17 digits", input("12345678901234567", "甲"), "会员编号只能是数字！"},
        {"no name", input("9001", "  "), "会员名称必须填写！"},
        {"fractional points", input("9001", "甲", {}, "1.5"), "会员积分必须为非负整数！"},
        {"negative points", input("9001", "甲", {}, "-1"), "会员积分必须为非负整数！"},
        {"a card in use", input(" 8001 ", "甲"), "会员编号不能重复！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto before = dumpTable("jxc_hyxx");
        EXPECT_EQ(AddMember(c.in), QString::fromUtf8(c.refusal));
        EXPECT_EQ(dumpTable("jxc_hyxx"), before);
    }

    // Added with class 银卡: its name and discount, today as join date, no end date.
    QString sn;
    MemberInput in = input(" 9001 ", " 孙'八 ", "100002", "12");
    ASSERT_EQ(AddMember(in, &sn), "");
    EXPECT_EQ(rowOf("select hy_bh,hy_name,hl_name,hl_zk,hy_jf,hy_jrrq,hy_sr,hy_dqrq,hy_qx,"
                    "hy_status,hy_note,hy_zje,hy_cs from jxc_hyxx where hy_sn=?",
                    {sn}),
              (QStringList{"9001", "孙‘八", "银卡", "0.8", "12", today(), today(), "", "0", "1",
                           "常客", "0", "0"}));

    // Modified: the duplicate test leaves him out, the join date stays, a class changed
    // since comes with its current discount, an end date only when asked for.
    ExecSql("update jxc_hyxx set hy_jrrq='2020-02-02' where hy_sn=?", {sn});
    EXPECT_EQ(ModifyMember(sn, input("8002", "孙八", "100002")), "会员编号不能重复！");
    ExecSql("update jxc_hyfl set hl_zk=0.75 where hl_sn='100002'");
    MemberInput changed = input("9001", "孙八", "100002", "20");
    changed.hasEndDate = true;
    changed.endDate = "2030-12-31";
    ASSERT_EQ(ModifyMember(sn, changed), "");
    EXPECT_EQ(
        rowOf("select hy_bh,hl_zk,hy_jf,hy_jrrq,hy_dqrq,hy_qx from jxc_hyxx where hy_sn=?", {sn}),
        (QStringList{"9001", "0.75", "20", "2020-02-02", "2030-12-31", "1"}));

    // A class gone: the member keeps his class name and discount unless another is chosen.
    ExecSql("update jxc_hyxx set hl_name='旧卡',hl_zk=0.7 where hy_sn=?", {sn});
    const std::optional<StoredMember> stored = ReadMember(sn);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->input.classSn, "");
    ASSERT_EQ(ModifyMember(sn, stored->input), "");
    EXPECT_EQ(rowOf("select hl_name,hl_zk from jxc_hyxx where hy_sn=?", {sn}),
              (QStringList{"旧卡", "0.7"}));
    ASSERT_EQ(ModifyMember(sn, input("9001", "孙八", "100001")), "");
    EXPECT_EQ(rowOf("select hl_name,hl_zk from jxc_hyxx where hy_sn=?", {sn}),
              (QStringList{"金卡", "0.9"}));

    // After a counter sale his points are the postings' and he cannot be deleted.
    EXPECT_FALSE(MemberHasCounterSale("100001"));
    sale(95, 95, 0, "8001");
    EXPECT_TRUE(MemberHasCounterSale("100001"));
    ASSERT_EQ(ModifyMember("100001", input("8001", "王五", "100001", "999")), "");
    EXPECT_EQ(points("8001"), "109");
    EXPECT_EQ(DeleteMember("100001"), "该会员已发生过业务，不能删除！");
    EXPECT_EQ(count("jxc_hyxx", "hy_sn='100001'"), 1);
    EXPECT_EQ(DeleteMember(sn), "");
    EXPECT_EQ(count("jxc_hyxx", "hy_sn=?", {sn}), 0);
    EXPECT_EQ(ModifyMember(sn, input("9001", "孙八")), "该会员已经被删除！");
}

TEST_F(MemberTest, ClassRefusalsAndDeleteGuard) {
    struct Case {
        const char* name;
        const char* className;
        const char* discount;
        const char* refusal;
    } cases[] = {
        {"no name", " ", "1", "分类名称必须填写！"},
        {"no discount", "铜卡", " ", "折扣必须填写！"},
        {"not a number", "铜卡", "abc", "折扣必须为数字！"},
        {"negative", "铜卡", "-0.1", "折扣不能为负数！"},
        {"0 is accepted", "免费卡", "0", ""},
        {"above 1 is accepted", "加价卡", "1.2", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int before = count("jxc_hyfl");
        EXPECT_EQ(AddMemberClass(QString::fromUtf8(c.className), QString::fromUtf8(c.discount)),
                  QString::fromUtf8(c.refusal));
        EXPECT_EQ(count("jxc_hyfl"), before + (*c.refusal ? 0 : 1));
    }
    EXPECT_EQ(rowOf("select hl_sn,hl_zk from jxc_hyfl where hl_name='加价卡'"),
              (QStringList{"100004", "1.2"}));

    // 金卡 is carried by 王五; renamed, he carries the new name and the class stays in use.
    EXPECT_EQ(DeleteMemberClass("100001"), "该分类已存在会员信息，不能删除！");
    ASSERT_EQ(ModifyMemberClass("100001", "白金卡", "0.85"), "");
    EXPECT_EQ(GetFirstValue("select hl_name from jxc_hyxx where hy_sn='100001'"), "白金卡");
    EXPECT_EQ(DeleteMemberClass("100001"), "该分类已存在会员信息，不能删除！");
    EXPECT_EQ(DeleteMemberClass("100003"), "");
    EXPECT_EQ(rowsOf("select hl_sn from jxc_hyfl order by id", {}, {"hl_sn"}),
              (QStringList{"100001", "100002", "100004"}));
}

// ------------------------------------------------------------ points

TEST_F(MemberTest, PointsRuleAndExchange) {
    struct RuleCase {
        const char* amount;
        const char* refusal;
        qint64 pointsFor95;  // what a sale of 95 earns afterwards
    } rules[] = {
        {"", "每分消费金额必须填写！", 9},
        {"-5", "每分消费金额不能为负数！", 9},
        {"2.5", "每分消费金额必须为整数！", 9},
        {"abc", "每分消费金额必须为整数！", 9},
        {"123456789", "每分消费金额必须为整数！", 9},
        {"0", "", 0},  // no points
        {" 20 ", "", 4},
    };
    for (const RuleCase& c : rules) {
        SCOPED_TRACE(c.amount);
        EXPECT_EQ(SavePointsRule(QString::fromUtf8(c.amount), true), QString::fromUtf8(c.refusal));
        EXPECT_EQ(CounterPoints(95), c.pointsFor95);
        EXPECT_EQ(count("jxc_jfsz"), 1);
    }
    const PointsRule rule = LoadPointsRule();
    EXPECT_EQ(rule.amountPerPoint, 20);
    EXPECT_TRUE(rule.carry);

    struct ExchangeCase {
        const char* name;
        double stored;
        const char* entry;
        const char* refusal;
        const char* after;
    } cases[] = {
        {"the whole balance", 100, "100", "", "0"},
        {"one more", 100, "101", "消费积分不能大于可用积分！", "100"},
        {"zero", 100, "0", "请输入正确的消费积分！", "100"},
        {"empty", 100, " ", "消费积分必须填写！", "100"},
        {"negative", 100, "-5", "请输入正确的消费积分！", "100"},
        {"a fraction", 100, "2.5", "请输入正确的消费积分！", "100"},
        {"older fractional points used exactly", 5.5, "5", "", "0.5"},
        {"nothing left after a deleted sale", -3, "1", "消费积分不能大于可用积分！", "-3"},
    };
    for (const ExchangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        ExecSql("update jxc_hyxx set hy_jf=? where hy_sn='100001'", {c.stored});
        const int rows = count("jxc_jfdh");
        EXPECT_EQ(ExchangePoints("100001", QString::fromUtf8(c.entry), " 换'化肥 "),
                  QString::fromUtf8(c.refusal));
        EXPECT_EQ(points("8001"), c.after);
        EXPECT_EQ(count("jxc_jfdh"), rows + (*c.refusal ? 0 : 1));
    }
    EXPECT_EQ(rowOf("select hy_sn,jf_xfjf,jf_rq,a_name,jf_note from jxc_jfdh order by id desc"),
              (QStringList{"100001", "5", today(), "admin", "换‘化肥"}));
    EXPECT_EQ(ExchangePoints("999999", "1", ""), "该会员已经被删除！");

    // The exchange row and the points go together or not at all.
    ExecSql("update jxc_hyxx set hy_jf=50 where hy_sn='100001'");
    ExecSql(
        "create trigger no_points before update of hy_jf on jxc_hyxx "
        "begin select raise(abort,'points locked'); end");
    const int rows = count("jxc_jfdh");
    EXPECT_THROW(ExchangePoints("100001", "10", ""), DbError);
    EXPECT_EQ(count("jxc_jfdh"), rows);
    EXPECT_EQ(points("8001"), "50");
}

// ------------------------------------------------------------ searches

TEST_F(MemberTest, SearchesAreBoundAndEscaped) {
    ExecSql(
        "insert into jxc_hyxx (hy_sn,hy_bh,hy_name,hy_status,hl_name,hy_tele,hy_sj,hy_qx,hy_cg) "
        "values ('100004','5501','折扣_5',1,'银卡','0318',0,0,0)");
    struct Case {
        const char* text;
        QStringList cards;
    } cases[] = {
        {"", {"5501", "1234567890123456", "8002", "8001"}},
        {"80", {"8002", "8001"}},  // card numbers containing it
        {"_", {"5501"}},           // as itself, not as a wildcard
        {"银卡", {"5501", "1234567890123456", "8002"}},
        {"031", {"5501"}},  // the telephone
        {"x' or '1'='1", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        OpenMemberList(QString::fromUtf8(c.text));
        EXPECT_EQ(modelRows("Q_Hyxx", {"hy_bh"}), c.cards);
    }
    OpenMemberList("钱七");
    EXPECT_EQ(modelRows("Q_Hyxx", {"status", "qx"}), QStringList{"注销|有期限"});

    // Exchanges: the beginnings of member code, name or card only, dates inclusive.
    ExecSql(
        "insert into jxc_jfdh (hy_sn,jf_xfjf,jf_rq,a_name) values ('100001',5,'2024-03-31','a'),"
        "('100002',6,'2024-03-01','a'),('100004',7,'2024-04-01','a')");
    struct ExchangeCase {
        const char* text;
        const char* from;
        const char* to;
        QStringList points;
    } exchanges[] = {
        {"", "2024-03-01", "2024-03-31", {"6", "5"}},
        {"王", "2024-01-01", "2024-12-31", {"5"}},
        {"五", "2024-01-01", "2024-12-31", {}},  // the middle of a name
        {"800", "2024-01-01", "2024-12-31", {"6", "5"}},
        {"10000", "2024-04-01", "2024-04-01", {"7"}},
        {"_", "2024-01-01", "2024-12-31", {}},
    };
    for (const ExchangeCase& c : exchanges) {
        SCOPED_TRACE(c.text);
        OpenExchanges(QString::fromUtf8(c.text), c.from, c.to);
        EXPECT_EQ(modelRows("Q_Jfdh", {"jf_xfjf"}), c.points);
    }
}

// ------------------------------------------------------------ deleting a counter sale

TEST_F(MemberTest, DeletingACounterSaleFromTheCustomerAccounts) {
    const double cashBefore = cash();
    const auto stockBefore = dumpTable("jxc_kcsp", {"id"});
    // 王五 (100 points) buys for 95.3, 0.3 rounded off: 9 points; then exchanges 105.
    const QString no = sale(95.3, 100, 0.3, "8001");
    EXPECT_EQ(points("8001"), "109");
    ASSERT_EQ(ExchangePoints("100001", "105", ""), "");

    const AccountSide& side = CustomerSide();
    EXPECT_EQ(DeletionRefusal(side, no), "");
    DeleteDocument(side, no, " 录错了 ");

    // Points lowered by what the sale earned, below 0; counter and sale rows gone.
    EXPECT_EQ(points("8001"), "-5");
    for (const char* table :
         {"jxc_posxsd", "jxc_posxssp", "jxc_lsxsd", "jxc_lsxssp", "jxc_goodslist", "jxc_xjyh"})
        EXPECT_EQ(count(table, "gl_djh=?", {no}), 0) << table;
    EXPECT_DOUBLE_EQ(cash(), cashBefore);
    EXPECT_EQ(dumpTable("jxc_kcsp", {"id"}), stockBefore);
    EXPECT_EQ(rowOf("select sum(yy_xssl),sum(yy_xsje),sum(yy_xscb),sum(yy_xslr) from jxc_tempyyfx"),
              (QStringList{"0", "0", "0", "0"}));
    EXPECT_EQ(rowOf("select sum(js_xssl),sum(js_xsje),sum(js_xscb),sum(js_xslr) from jxc_kcjs"),
              (QStringList{"0", "0", "0", "0"}));
    EXPECT_EQ(GetFirstValue("select log_note from jxc_log order by id desc limit 1"),
              "删除零售销售单" + no + ",删除原因为：录错了");
    OpenMemberSales("100001", "2010-01-01", today());
    EXPECT_TRUE(modelRows("Q_Posxsd", {"gl_djh"}).isEmpty());
    EXPECT_EQ(DeletionRefusal(side, no), "该单据已经被删除！");
    EXPECT_BOOKS_BALANCED(baseline_);
}

}  // namespace
