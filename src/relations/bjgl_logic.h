#pragma once
// Quotes without widgets: our quotes to customers (jxc_khbj) and the quotes of suppliers
// (jxc_ghsbj). The add dialogs collect the quoted goods as marked rows of the scratch list
// (jxc_tempspxf, the operator's name and the side's mark in ts_note) so that rows left by
// pickers or imports never become quotes; saving copies the operator's marked rows of the
// side in one transaction. Every statement binds its values.

#include <QDate>
#include <QString>

#include "datamodule.h"
#include "name_match_logic.h"

namespace jxc {

// Which quotes: ours to customers or those of suppliers.
enum class QuoteSide { Customer, Supplier };

// "全部客户" / "全部供货商": the partner text that counts as empty.
QString AllPartnersText(QuoteSide side);

// --- the quote lists --------------------------------------------------------------------

// A search names its period; what follows may be left out.
struct QuoteSearch {
    QString from, to;       // quote date, "yyyy-mm-dd", inclusive
    QString partnerText{};  // partner code, short code or name contains it ("全部..." = all)
    QString goodsText{};    // goods code, short code or name contains it
    QString quoter{};       // u_sn of the quoting employee; empty for all (customer side)
    QString partnerCode{};  // a partner taken from the list: its quotes only (text unused)
};
// The quotes of the search with goods, partner and employee columns (inner joins: a quote
// whose goods, partner or employee row is gone is not listed), in id order. The texts are
// trimmed and cleaned; "%" and "_" in them match themselves.
QString QuotesSql(QuoteSide side, const QuoteSearch& s, Params* params);

// The partner a price list names, read from the search that listed the quotes: every
// partner for an empty text (or "全部客户" / "全部供货商", code empty, name that text), else
// the partner the box named by the box rule (ResolveName over the partners not barred, which
// the box's list offers): the one taken (partnerCode) while the text is its name, else the one
// of exactly the text. A price list goes to one partner: a text that names none or several is
// refused, the message in refusal.
struct PriceListPartner {
    QString code;
    QString name;
    QString refusal;
};
PriceListPartner PriceListPartnerOf(QuoteSide side, const QuoteSearch& s);

// Deletes the stored quote. One transaction.
void DeleteQuote(QuoteSide side, qint64 id);
// The price of a stored quote (0 when there is none).
double StoredQuotePrice(QuoteSide side, qint64 id);
// Sets the price of a stored quote; nothing else of it changes. Refused with DbError as
// QuotePriceRefusal says. One transaction.
void SetStoredQuotePrice(QuoteSide side, qint64 id, double price);

// Why a quoted price cannot be taken: "报价不能为负数！" below 0, the range text beyond the
// bound of amounts, not a number; empty when it can (0 is a price).
QString QuotePriceRefusal(double price);

// --- the quoted goods being collected ---------------------------------------------------

// Appends a quoted goods item of the side for the current operator; returns its id.
// Refused with DbError as QuotePriceRefusal says.
qint64 AddQuoteLine(QuoteSide side, const QString& goodsSn, double price);
// The operator's collected lines of the side with goods name, unit, size and colour, in id
// order (no parameter: the statement binds them itself, see QuoteLinesParams).
QString QuoteLinesSql();
Params QuoteLinesParams(QuoteSide side);
int QuoteLineCount(QuoteSide side);
double QuoteLinePrice(qint64 id);
// Sets the price of a collected line (refused as AddQuoteLine refuses).
void SetQuoteLinePrice(qint64 id, double price);
void DeleteQuoteLine(qint64 id);
// Drops the operator's collected lines of the side (and nothing else of the scratch list).
void ClearQuoteLines(QuoteSide side);

// The partner a quote dialog saves for: the trimmed text must name exactly one partner
// that is not barred; the picked one counts while the text is its name. Returns the
// refusal ("客户名称必须填写！" / "供货商名称必须填写！" for an empty text,
// "客户名称不正确，重新填写！" / "供货商名称不正确，重新填写！" otherwise), empty with the
// code in *code when the text names one partner.
QString ResolveQuotePartner(QuoteSide side, const QString& text, const QString& pickedCode,
                            QString* code);
// Those refusals, for the quote dialog's partner box (ResolveTakenBox).
BoxRefusals QuotePartnerRefusals(QuoteSide side);

struct QuoteSave {
    QString partnerText;  // the partner box
    QString pickedCode;   // the partner taken from the list since the dialog opened
    QString quoterSn;     // customer side: the quoting employee; supplier side: "100001"
    QString note;         // trimmed and cleaned, at most 64 characters
};
// Saves the operator's collected lines of the side as quotes dated today and empties
// them, in one transaction; returns how many quotes were written. Refused with DbError
// (nothing written, the lines kept) when the partner is not resolved.
int SaveQuotes(QuoteSide side, const QuoteSave& save, const QDate& today);

// The goods a quote can be made for (g_jy 0, not the pseudo item "00000000"), in code
// order: all of them, or those of one class (classSn not empty; not its subclasses').
QString QuoteGoodsSql(const QString& classSn, Params* params);

// The goods item as the price dialogs show it.
struct QuoteGoods {
    QString sn, name;
    double purchasePrice = 0, salePrice = 0;  // g_jj, g_sj
};
QuoteGoods ReadQuoteGoods(const QString& goodsSn);

// The employees that can quote (u_name not empty), in id order: code and name.
QList<std::pair<QString, QString>> QuotingEmployees();

}  // namespace jxc
