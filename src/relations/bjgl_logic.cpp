/*
 * Builds and runs the SQL behind price quotes for two sides, customers and suppliers, which share
 * one set of functions and differ in the table, column and message names looked up per side.
 * Priced goods are first collected as rows of the scratch table jxc_tempspxf, tagged with the
 * current operator and the side's mark. SaveQuotes then resolves the partner, copies those rows
 * into the side's quote table and clears them. A price is checked and rounded before a collected
 * line or a stored quote takes it. Functions that return SQL leave running it to the caller, who
 * must bind the matching parameters.
 */
#include "bjgl_logic.h"

#include <QSqlQuery>
#include <cmath>

#include "bill_logic.h"
#include "globals.h"
#include "name_match_logic.h"
#include "numbers_logic.h"
#include "partner_kind.h"
#include "shortcode.h"

namespace jxc {

namespace {

// Where the two sides differ.
struct SideNames {
    const char* table;      // jxc_khbj / jxc_ghsbj
    const char* price;      // kb_bj / gb_bj
    const char* date;       // kb_bjrq / gb_bjrq
    const char* note;       // kb_note / gb_note
    const char* partners;   // jxc_khxx / jxc_ghsxx
    const char* prefix;     // kh / ghs
    const char* mark;       // ts_note of the side's collected lines
    const char* nameEmpty;  // refusals of the partner text
    const char* nameWrong;
};

// Both sets are built once and live as long as the program, so callers may keep the reference. The
// names are put into statements as identifiers, which SQL cannot bind as parameters, so they must
// stay constants and never come from user input.
const SideNames& names(QuoteSide side) {
    static const SideNames customer{"jxc_khbj",
                                    "kb_bj",
                                    "kb_bjrq",
                                    "kb_note",
                                    "jxc_khxx",
                                    "kh",
                                    "quote:kh",
                                    "客户名称必须填写！",
                                    "客户名称不正确，重新填写！"};
    static const SideNames supplier{"jxc_ghsbj",
                                    "gb_bj",
                                    "gb_bjrq",
                                    "gb_note",
                                    "jxc_ghsxx",
                                    "ghs",
                                    "quote:ghs",
                                    "供货商名称必须填写！",
                                    "供货商名称不正确，重新填写！"};
    return side == QuoteSide::Customer ? customer : supplier;
}

// Decodes as UTF-8 because the refusal texts are Chinese; a Latin-1 conversion would garble them.
QString L(const char* s) {
    return QString::fromUtf8(s);
}

// Turns the refusal text into an exception, so a writer that calls this first stops before it
// opens a transaction or runs a statement.
void requirePrice(double price) {
    if (const QString r = QuotePriceRefusal(price); !r.isEmpty()) throw DbError(r);
}

}  // namespace

QString AllPartnersText(QuoteSide side) {
    return AllPartnersText(side == QuoteSide::Supplier);
}

QString QuotesSql(QuoteSide side, const QuoteSearch& s, Params* params) {
    const SideNames& n = names(side);
    const QString p = L(n.prefix);
    // Parameters are positional: each condition added below must append its values in the same
    // order as its question marks, after the two dates.
    params->clear();
    // The period's quotes come through the date index and are sorted after ("+a.id"),
    // rather than the whole table being walked in id order.
    QString sql = QStringLiteral(
                      "select a.*,b.g_name,b.dw_name,b.gg_name,b.color_name,b.g_jj,b.g_sj,"
                      "c.%1_name,d.u_name from %2 a join jxc_goods b on a.g_sn=b.g_sn join %3 c "
                      "on a.%1_sn=c.%1_sn join jxc_user d on a.u_sn=d.u_sn where a.%4 between ? "
                      "and ?")
                      .arg(p, L(n.table), L(n.partners), L(n.date));
    *params << s.from << s.to;
    // The cleaned text is what gets tested, so input that cleaning reduces to nothing adds no
    // condition.
    if (const QString g = SanitizeSqlText(s.goodsText.trimmed()); !g.isEmpty()) {
        sql += QStringLiteral(
            " and (b.g_sn like ? escape '\\' or coalesce(b.g_jm,'') like ? escape '\\' or "
            "coalesce(b.g_name,'') like ? escape '\\')");
        const QString pattern = LikeContains(g);
        *params << pattern << pattern << pattern;
    }
    QString c = s.partnerText.trimmed();
    if (c == AllPartnersText(side)) c.clear();
    // A picked code is matched exactly and shuts out the text search. The else branch assigns the
    // cleaned text inside its own condition, so the pattern is built from the very text that was
    // tested.
    if (!s.partnerCode.isEmpty()) {
        sql += QStringLiteral(" and a.%1_sn=?").arg(p);
        *params << s.partnerCode;
    } else if (c = SanitizeSqlText(c); !c.isEmpty()) {
        // A single arg() call replaces each %1, giving c.kh_sn, c.kh_jm and c.kh_name on the
        // customer side.
        sql += QStringLiteral(
                   " and (c.%1_sn like ? escape '\\' or coalesce(c.%1_jm,'') like ? escape '\\' "
                   "or coalesce(c.%1_name,'') like ? escape '\\')")
                   .arg(p);
        const QString pattern = LikeContains(c);
        *params << pattern << pattern << pattern;
    }
    // Both an empty code and "-1" mean that quotes of every employee are wanted.
    if (!s.quoter.isEmpty() && s.quoter != QLatin1String("-1")) {
        sql += QStringLiteral(" and a.u_sn=?");
        *params << s.quoter;
    }
    return sql + QStringLiteral(" order by +a.id");
}

// On a refusal code and name stay empty, and an empty code also stands for all partners, so the
// caller must look at refusal before using the code.
PriceListPartner PriceListPartnerOf(QuoteSide side, const QuoteSearch& s) {
    PriceListPartner partner;
    const QString text = s.partnerText.trimmed();
    if (text.isEmpty() || text == AllPartnersText(side)) {
        partner.name = AllPartnersText(side);
        return partner;
    }
    // The box's list offers the partners not barred: the box names one of them, as every box
    // with a list does.
    const PartnerKind& kind =
        side == QuoteSide::Customer ? PartnerKind::Customer() : PartnerKind::Supplier();
    NameMatch m;
    partner.refusal = BoxRefusal(kind.lookup(), s.partnerCode, text, EmptyBox::MeansAll, {}, &m);
    if (partner.refusal.isEmpty()) {
        partner.code = m.key;
        partner.name = m.name.trimmed();
    }
    return partner;
}

void DeleteQuote(QuoteSide side, qint64 id) {
    Transaction tx;
    ExecSql(QStringLiteral("delete from %1 where id=?").arg(L(names(side).table)), {id});
    tx.commit();
}

// A result of 0 can mean a missing row as well as a quote priced at 0.
double StoredQuotePrice(QuoteSide side, qint64 id) {
    const SideNames& n = names(side);
    return GetFirstValue(QStringLiteral("select %1 from %2 where id=?").arg(L(n.price), L(n.table)),
                         {id})
        .toDouble();
}

void SetStoredQuotePrice(QuoteSide side, qint64 id, double price) {
    requirePrice(price);
    const SideNames& n = names(side);
    Transaction tx;
    ExecSql(QStringLiteral("update %1 set %2=? where id=?").arg(L(n.table), L(n.price)),
            {RoundMoney(price), id});
    tx.commit();
}

QString QuotePriceRefusal(double price) {
    static const NumberField field{QStringLiteral("报价")};
    // The range check has to come first: NaN compares false with 0 and would pass the sign test
    // below.
    if (const QString r = CheckNumber(price, field); !r.isEmpty()) return r;
    // The sign is tested on the rounded amount, as that is what gets stored; a negative so tiny
    // that it rounds to zero is accepted.
    if (RoundMoney(price) < 0) return QStringLiteral("报价不能为负数！");
    return {};
}

// Nothing here looks for an existing line of the same goods, so adding an item twice asks for two
// lines.
qint64 AddQuoteLine(QuoteSide side, const QString& goodsSn, double price) {
    requirePrice(price);
    QSqlQuery& q = F_DataModule->QueryTmp();
    OpenQuery(q,
              QStringLiteral("insert into jxc_tempspxf (g_sn,ts_dj,ts_zje,ts_dzl,a_name,ts_note) "
                             "values (?,?,0,0,?,?)"),
              {goodsSn, RoundMoney(price), curAdminName, L(names(side).mark)});
    // The id must be read before finish() and before anything else runs on the shared QueryTmp,
    // since it belongs to the last insert of that query.
    const qint64 id = q.lastInsertId().toLongLong();
    q.finish();
    return id;
}

// The inner join leaves out a line whose goods row is gone, while QuoteLineCount and SaveQuotes go
// by the scratch table alone.
QString QuoteLinesSql() {
    return QStringLiteral(
        "select a.id,a.g_sn,a.ts_dj,b.g_name,b.dw_name,b.gg_name,b.color_name from "
        "jxc_tempspxf a join jxc_goods b on a.g_sn=b.g_sn where a.a_name=? and a.ts_note=? "
        "order by a.id");
}

// The order, operator then mark, is the order of the question marks in QuoteLinesSql,
// QuoteLineCount and ClearQuoteLines; change them together.
Params QuoteLinesParams(QuoteSide side) {
    return {curAdminName, L(names(side).mark)};
}

int QuoteLineCount(QuoteSide side) {
    return GetFirstValue(
               QStringLiteral("select count(*) from jxc_tempspxf where a_name=? and ts_note=?"),
               QuoteLinesParams(side))
        .toInt();
}

double QuoteLinePrice(qint64 id) {
    return GetFirstValue(QStringLiteral("select ts_dj from jxc_tempspxf where id=?"), {id})
        .toDouble();
}

// The line is found by id alone, without operator or side, so the id has to come from the
// operator's own list.
void SetQuoteLinePrice(qint64 id, double price) {
    requirePrice(price);
    ExecSql(QStringLiteral("update jxc_tempspxf set ts_dj=? where id=?"), {RoundMoney(price), id});
}

void DeleteQuoteLine(qint64 id) {
    ExecSql(QStringLiteral("delete from jxc_tempspxf where id=?"), {id});
}

void ClearQuoteLines(QuoteSide side) {
    ExecSql(QStringLiteral("delete from jxc_tempspxf where a_name=? and ts_note=?"),
            QuoteLinesParams(side));
}

// The first text answers an empty box; the other two cases share one message.
BoxRefusals QuotePartnerRefusals(QuoteSide side) {
    const SideNames& n = names(side);
    return {L(n.nameEmpty), L(n.nameWrong), L(n.nameWrong)};
}

// Unlike PriceListPartnerOf, an empty box is refused here instead of meaning all partners. On a
// refusal *code is left untouched.
QString ResolveQuotePartner(QuoteSide side, const QString& text, const QString& pickedCode,
                            QString* code) {
    const PartnerKind& kind =
        side == QuoteSide::Customer ? PartnerKind::Customer() : PartnerKind::Supplier();
    NameMatch m;
    const QString refusal = BoxRefusal(kind.lookup(), pickedCode, text, EmptyBox::Refused,
                                       QuotePartnerRefusals(side), &m);
    if (refusal.isEmpty()) *code = m.key;
    return refusal;
}

int SaveQuotes(QuoteSide side, const QuoteSave& save, const QDate& today) {
    const SideNames& n = names(side);
    QString partner;
    // The partner is settled before the transaction starts, so a refusal leaves the collected
    // lines as they were.
    if (const QString r = ResolveQuotePartner(side, save.partnerText, save.pickedCode, &partner);
        !r.isEmpty())
        throw DbError(r);
    // The cut comes after cleaning, so the limit applies to the text as stored: 70 characters left
    // after cleaning keep their first 64.
    const QString note = SanitizeSqlTextShort(save.note.trimmed()).left(64);
    // The supplier side has a fixed quoter code; save.quoterSn is ignored there.
    const QString quoter = side == QuoteSide::Supplier ? QStringLiteral("100001") : save.quoterSn;
    Transaction tx;
    // One statement copies all lines, with date, note, partner and quoter the same on each row and
    // goods, price and a_name taken from the line. The first four values fill the select list and
    // the last two the where clause. With three collected lines it returns 3, with none 0.
    const int written = ExecSql(
        QStringLiteral("insert into %1 (g_sn,%2,%3,%4,%5_sn,a_name,u_sn) select g_sn,ts_dj,?,?,?,"
                       "a_name,? from jxc_tempspxf where a_name=? and ts_note=? order by id")
            .arg(L(n.table), L(n.price), L(n.date), L(n.note), L(n.prefix)),
        {today.toString(QStringLiteral("yyyy-MM-dd")), note, partner, quoter, curAdminName,
         L(n.mark)});
    // Clearing belongs inside the same transaction: if it were committed apart from the copy, a
    // failure between the two could leave saved lines behind to be saved again.
    ClearQuoteLines(side);
    tx.commit();
    return written;
}

// A null g_jy counts as 0, so goods where it was never set are offered too.
QString QuoteGoodsSql(const QString& classSn, Params* params) {
    params->clear();
    QString sql = QStringLiteral(
        "select g_sn,g_name,g_jm,g_jj,g_sj,dw_name,gg_name,color_name from jxc_goods where "
        "coalesce(g_jy,0)=0 and g_sn<>'00000000'");
    if (!classSn.isEmpty()) {
        sql += QStringLiteral(" and gc_sn=?");
        *params << classSn;
    }
    return sql + QStringLiteral(" order by g_sn");
}

// For an unknown code the result keeps its defaults, an empty sn and prices of 0, so an empty sn
// tells that nothing was found.
QuoteGoods ReadQuoteGoods(const QString& goodsSn) {
    QuoteGoods g;
    QSqlQuery& q = OpenSelect(
        QStringLiteral("select g_sn,g_name,g_jj,g_sj from jxc_goods where g_sn=? limit 1"),
        {goodsSn});
    if (q.next()) {
        g.sn = q.value(0).toString();
        g.name = q.value(1).toString();
        g.purchasePrice = q.value(2).toDouble();
        g.salePrice = q.value(3).toDouble();
    }
    q.finish();
    return g;
}

QList<std::pair<QString, QString>> QuotingEmployees() {
    QList<std::pair<QString, QString>> list;
    QSqlQuery& q = OpenSelect(QStringLiteral(
        "select u_sn,u_name from jxc_user where coalesce(u_name,'')<>'' order by id"));
    while (q.next()) list.append({q.value(0).toString(), q.value(1).toString()});
    q.finish();
    return list;
}

}  // namespace jxc
