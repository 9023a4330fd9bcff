#include "bjgl_logic.h"

#include <QStringList>
#include <cmath>

#include "dberror.h"
#include "line_logic.h"
#include "quote_fixture.h"

using namespace jxc;
using namespace jxc::test;

namespace {

const QString kToday = QStringLiteral("2026-03-10");

// The quotes a list statement finds, as "id" texts in list order.
QStringList found(QuoteSide side, const QuoteSearch& s) {
    Params p;
    const QString sql = QuotesSql(side, s, &p);
    return rowsOf(sql, p, {"id"});
}

qint64 customerQuote(const QString& goods, double price, const QString& kh, const QString& date,
                     const QString& user) {
    ExecSql(
        "insert into jxc_khbj (g_sn,kb_bj,kh_sn,kb_bjrq,u_sn,a_name,kb_note) "
        "values (?,?,?,?,?,'admin','')",
        {goods, price, kh, date, user});
    return GetFirstValue("select max(id) from jxc_khbj").toLongLong();
}

// The search over both sides as one table: dates, partner text or short code, goods text
// ("%" and "_" taken literally), the advanced search's quoter, and rows whose partner,
// goods or employee is gone.
TEST_F(QuoteTest, SearchFindsTheQuotesOfPeriodPartnerGoodsAndQuoter) {
    const QString a = seed::kGoodsA, b = seed::kGoodsB;
    Transaction tx;
    const qint64 q1 = customerQuote(a, 7, "100002", "2026-03-02", "100002");
    const qint64 q2 = customerQuote(b, 11, "100003", "2026-03-10", "100003");
    const qint64 q3 = customerQuote(a, 6.5, "100003", "2026-02-27", "100002");
    const qint64 q4 = customerQuote(b, 10, "100004", "2026-03-05", "100002");  // barred customer
    customerQuote(a, 1, "199999", "2026-03-05", "100002");                     // customer gone
    customerQuote(a, 1, "100002", "2026-03-05", "199999");                     // employee gone
    customerQuote("19999999", 1, "100002", "2026-03-05", "100002");            // goods gone
    ExecSql(
        "insert into jxc_ghsbj (g_sn,gb_bj,ghs_sn,gb_bjrq,u_sn,a_name,gb_note) values "
        "(?,5,'100002','2026-03-03','100001','admin',''),(?,8,'100003','2026-03-09','100001',"
        "'admin','')",
        {a, b});
    tx.commit();
    const qint64 g1 = GetFirstValue("select min(id) from jxc_ghsbj").toLongLong();
    const QString month = QStringLiteral("2026-03-01");
    const auto ids = [](std::initializer_list<qint64> list) {
        QStringList out;
        for (qint64 id : list) out << QString::number(id);
        return out;
    };
    struct Case {
        const char* what;
        QuoteSide side;
        QuoteSearch search;
        QStringList expected;
    };
    const QList<Case> cases = {
        {"this month, everything", QuoteSide::Customer, {month, kToday}, ids({q1, q2, q4})},
        {"all time", QuoteSide::Customer, {"2010-01-01", kToday}, ids({q1, q2, q3, q4})},
        {"one day", QuoteSide::Customer, {kToday, kToday}, ids({q2})},
        {"customer by name", QuoteSide::Customer, {month, kToday, "乙客户"}, ids({q2})},
        {"customer by short code, any case",
         QuoteSide::Customer,
         {month, kToday, " ykh "},
         ids({q2})},
        {"customer part of a name",
         QuoteSide::Customer,
         {month, kToday, "客户"},
         ids({q1, q2, q4})},
        {"全部客户 is everybody",
         QuoteSide::Customer,
         {month, kToday, "全部客户"},
         ids({q1, q2, q4})},
        {"goods by short code", QuoteSide::Customer, {month, kToday, "", "ns"}, ids({q1})},
        {"goods by code", QuoteSide::Customer, {month, kToday, "", "10000002"}, ids({q2, q4})},
        {"a percent sign is no wildcard", QuoteSide::Customer, {month, kToday, "", "%"}, {}},
        {"an underscore is no wildcard", QuoteSide::Customer, {month, kToday, "_"}, {}},
        {"quoter", QuoteSide::Customer, {month, kToday, "", "", "100003"}, ids({q2})},
        {"all quoters", QuoteSide::Customer, {month, kToday, "", "", "-1"}, ids({q1, q2, q4})},
        {"quoter and goods text together",
         QuoteSide::Customer,
         {"2010-01-01", kToday, "", "尿素", "100002"},
         ids({q1, q3})},
        {"supplier quotes", QuoteSide::Supplier, {month, kToday}, ids({g1, g1 + 1})},
        {"supplier by short code", QuoteSide::Supplier, {month, kToday, "yghs"}, ids({g1 + 1})},
        {"全部供货商 is everybody",
         QuoteSide::Supplier,
         {month, kToday, "全部供货商"},
         ids({g1, g1 + 1})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(found(c.side, c.search), c.expected);
    }
    // The quote list reads a period through the date index.
    Params p;
    const QString sql = QuotesSql(QuoteSide::Customer, {month, kToday}, &p);
    EXPECT_TRUE(queryPlan(sql, p).join("\n").contains("kb_bjrq"))
        << queryPlan(sql, p).join("\n").toStdString();
}

// Which partner the quotes are saved for, by the partner text and the code picked from
// the list: the text must name exactly one partner that is not barred.
TEST_F(QuoteTest, SavedPartnerIsTheOneTheTextNames) {
    // A second customer named like the first one.
    ExecSql(
        "insert into jxc_khxx (kh_sn,kh_name,kh_jm,kh_lwje,kh_default,kh_pl,kh_forbid) values "
        "('100005','同名客户','TM',0,0,0,0),('100006','同名客户','TM',0,0,0,0)");
    struct Case {
        const char* what;
        QuoteSide side;
        QString text, picked;
        QString refusal, code;
    };
    const QList<Case> cases = {
        {"picked, text is its name", QuoteSide::Customer, " 甲客户 ", "100002", "", "100002"},
        {"picked, text changed to another's name", QuoteSide::Customer, "乙客户", "100002", "",
         "100003"},
        {"picked, text changed to a part", QuoteSide::Customer, "甲", "100002",
         "客户名称不正确，重新填写！", ""},
        {"nothing picked, exact name", QuoteSide::Customer, "乙客户", "", "", "100003"},
        {"nothing picked, two of that name", QuoteSide::Customer, "同名客户", "",
         "客户名称不正确，重新填写！", ""},
        {"one of two namesakes picked", QuoteSide::Customer, "同名客户", "100006", "", "100006"},
        {"barred customer", QuoteSide::Customer, "丙客户", "100004", "客户名称不正确，重新填写！",
         ""},
        {"empty text", QuoteSide::Customer, "  ", "100002", "客户名称必须填写！", ""},
        {"supplier picked", QuoteSide::Supplier, "甲供货商", "100002", "", "100002"},
        {"supplier unknown", QuoteSide::Supplier, "丁供货商", "100002",
         "供货商名称不正确，重新填写！", ""},
        {"supplier empty", QuoteSide::Supplier, "", "", "供货商名称必须填写！", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QString code;
        EXPECT_EQ(ResolveQuotePartner(c.side, c.text, c.picked, &code), c.refusal);
        EXPECT_EQ(code, c.code);
    }
}

// Saving writes the operator's quote lines of the side only, dated today, and clears only
// them; a refused save writes nothing and keeps the lines.
TEST_F(QuoteTest, SaveWritesOnlyTheDialogsOwnLines) {
    // Left in the scratch list: a picked line of a bill picker, an import row, another
    // operator's quote line and a supplier quote line of this operator.
    AddScratchLine(seed::kGoodsA, 5, 2);
    ExecSql(
        "insert into jxc_tempspxf (g_sn,ts_dj,ts_sl,ts_zje,ts_note,a_name) values "
        "(?,3,1,3,'导入成功','admin')",
        {seed::kGoodsB});
    curAdminName = QStringLiteral("other");
    AddQuoteLine(QuoteSide::Customer, seed::kGoodsB, 99);
    curAdminName = seed::kOperator;
    AddQuoteLine(QuoteSide::Supplier, seed::kGoodsB, 4);
    // This operator's customer quote: goods A twice and goods B.
    AddQuoteLine(QuoteSide::Customer, seed::kGoodsA, 7.5);
    AddQuoteLine(QuoteSide::Customer, seed::kGoodsA, 7.25);
    AddQuoteLine(QuoteSide::Customer, seed::kGoodsB, 0);
    EXPECT_EQ(QuoteLineCount(QuoteSide::Customer), 3);
    EXPECT_EQ(rowsOf(QuoteLinesSql(), QuoteLinesParams(QuoteSide::Customer), {"g_sn", "ts_dj"}),
              QStringList({"10000001|7.5", "10000001|7.25", "10000002|0"}));

    // Refused: the text no longer names the picked customer; nothing is written.
    QuoteSave save{"甲", "100002", "100003", " 老客户 '优惠' "};
    try {
        SaveQuotes(QuoteSide::Customer, save, QDate(2026, 3, 10));
        ADD_FAILURE() << "saved for a text naming no customer";
    } catch (const DbError& e) {
        EXPECT_EQ(e.message(), "客户名称不正确，重新填写！");
    }
    EXPECT_EQ(GetFirstValue("select count(*) from jxc_khbj").toInt(), 0);
    EXPECT_EQ(QuoteLineCount(QuoteSide::Customer), 3);

    save.partnerText = "甲客户";
    EXPECT_EQ(SaveQuotes(QuoteSide::Customer, save, QDate(2026, 3, 10)), 3);
    EXPECT_EQ(
        rowsOf("select g_sn,kb_bj,kh_sn,kb_bjrq,u_sn,a_name,kb_note from jxc_khbj order by id", {},
               {"g_sn", "kb_bj", "kh_sn", "kb_bjrq", "u_sn", "a_name", "kb_note"}),
        QStringList({"10000001|7.5|100002|2026-03-10|100003|admin|老客户 ‘优惠‘",
                     "10000001|7.25|100002|2026-03-10|100003|admin|老客户 ‘优惠‘",
                     "10000002|0|100002|2026-03-10|100003|admin|老客户 ‘优惠‘"}));
    EXPECT_EQ(QuoteLineCount(QuoteSide::Customer), 0);
    // Everything else of the scratch list stays.
    EXPECT_EQ(rowsOf("select g_sn,a_name,coalesce(ts_note,'') as n from jxc_tempspxf order by id",
                     {}, {"g_sn", "a_name", "n"}),
              QStringList({"10000001|admin|", "10000002|admin|导入成功", "10000002|other|quote:kh",
                           "10000002|admin|quote:ghs"}));

    // The supplier side: employee "100001" whatever is chosen.
    EXPECT_EQ(SaveQuotes(QuoteSide::Supplier, {"乙供货商", "", "100003", ""}, QDate(2026, 3, 11)),
              1);
    EXPECT_EQ(rowOf("select g_sn,gb_bj,ghs_sn,gb_bjrq,u_sn from jxc_ghsbj"),
              QStringList({"10000002", "4", "100003", "2026-03-11", "100001"}));
    // Nothing collected: the save writes nothing.
    EXPECT_EQ(SaveQuotes(QuoteSide::Supplier, {"乙供货商", "", "", ""}, QDate(2026, 3, 11)), 0);
    EXPECT_BOOKS_BALANCED(baseline_);
}

// A quoted price below 0 is refused wherever it is entered; 0 is a price; a price kept
// unchanged stays exactly as stored.
TEST_F(QuoteTest, NegativePricesAreRefused) {
    EXPECT_EQ(QuotePriceRefusal(-0.01), "报价不能为负数！");
    EXPECT_EQ(QuotePriceRefusal(0), "");
    EXPECT_EQ(QuotePriceRefusal(-0.00001), "");  // rounds to 0 at 4 decimals
    EXPECT_FALSE(QuotePriceRefusal(std::nan("")).isEmpty());
    EXPECT_FALSE(QuotePriceRefusal(2e11).isEmpty());

    EXPECT_THROW(AddQuoteLine(QuoteSide::Customer, seed::kGoodsA, -1), DbError);
    EXPECT_EQ(QuoteLineCount(QuoteSide::Customer), 0);
    const qint64 line = AddQuoteLine(QuoteSide::Customer, seed::kGoodsA, 12.5);
    EXPECT_THROW(SetQuoteLinePrice(line, -3), DbError);
    EXPECT_DOUBLE_EQ(QuoteLinePrice(line), 12.5);

    const qint64 q = customerQuote(seed::kGoodsA, 12.5, "100002", kToday, "100002");
    EXPECT_THROW(SetStoredQuotePrice(QuoteSide::Customer, q, -2), DbError);
    SetStoredQuotePrice(QuoteSide::Customer, q, StoredQuotePrice(QuoteSide::Customer, q));
    EXPECT_EQ(rowOf("select kb_bj,kb_bjrq,kh_sn,u_sn from jxc_khbj where id=?", {q}),
              QStringList({"12.5", kToday, "100002", "100002"}));
    SetStoredQuotePrice(QuoteSide::Customer, q, 0);
    EXPECT_DOUBLE_EQ(StoredQuotePrice(QuoteSide::Customer, q), 0);
    EXPECT_BOOKS_BALANCED(baseline_);
}

// Deleting a quote removes that row only, on its own side.
TEST_F(QuoteTest, DeleteRemovesOneQuote) {
    const qint64 q1 = customerQuote(seed::kGoodsA, 7, "100002", kToday, "100002");
    const qint64 q2 = customerQuote(seed::kGoodsB, 9, "100002", kToday, "100002");
    ExecSql(
        "insert into jxc_ghsbj (id,g_sn,gb_bj,ghs_sn,gb_bjrq,u_sn,a_name) values "
        "(?,?,5,'100002',?,'100001','admin')",
        {q1, seed::kGoodsA, kToday});
    DeleteQuote(QuoteSide::Customer, q1);
    EXPECT_EQ(rowsOf("select id from jxc_khbj", {}, {"id"}), QStringList{QString::number(q2)});
    EXPECT_EQ(GetFirstValue("select count(*) from jxc_ghsbj").toInt(), 1);
    DeleteQuote(QuoteSide::Supplier, q1);
    EXPECT_EQ(GetFirstValue("select count(*) from jxc_ghsbj").toInt(), 0);
    EXPECT_BOOKS_BALANCED(baseline_);
}

}  // namespace
