#pragma once
// Salesman management: the bills, payments and collections that name an employee as
// handler, their lines, his four totals and his diary.
#include <QMap>
#include <QSqlRecord>
#include <QString>
#include <optional>

#include "capitals.h"
#include "datamodule.h"

namespace jxc {

// The employee's bills, payments and collections, in the order purchase receipts,
// purchase returns, payments, sales, customer returns, collections.
QString YwyBillsSql(const QString& usn, Params* params);
// The lines of one bill by its number's prefix ("CJ", "CT", "XS", "XT"): goods code, name,
// unit, model, colour, dj, sl, zje in entry order; empty for vouchers and other numbers.
QString YwyDetailSql(const QString& djh, Params* params);

struct YwyTotals {
    double cgje = 0;  // 采购金额
    double wfyf = 0;  // 我方已付
    double xsje = 0;  // 销售金额
    double khyf = 0;  // 客户已付
};
YwyTotals GetYwyTotals(const QString& usn);
// A total as the labels show it ("#.##": no trailing zeros, "0" for nothing).
QString YwyTotalText(double value);

// The digit cells of a voucher (VoucherDigitCells): capitals.h.

// How a bill or voucher of the list prints, by its number's prefix.
struct YwyPrintKind {
    QString prefix;        // CJ, CT, GF, XS, XT, KF
    QString templateName;  // "bill" or "voucher"
    QString title;         // 采购进货单 ...
    bool supplier = true;  // the partner is a supplier (jxc_ghsxx), else a customer
    // Columns of the bill's row: date, note, payable (empty for vouchers), paid, and a
    // voucher's payment method.
    QString dateField, noteField, yfField, sfField, payMethodField;

    bool isVoucher() const { return templateName == QLatin1String("voucher"); }
};

// What a bill's print shows: its kind, its row with the warehouse's name ck_name (bills)
// and the handler's u_name, and the partner's row (empty when the partner is gone).
struct YwyPrintSource {
    YwyPrintKind kind;
    QSqlRecord head;
    QSqlRecord partner;
};
// None for a number of another kind and for a bill that is not there.
std::optional<YwyPrintSource> ReadYwyPrintSource(const QString& djh);
// The printed lines of a bill (Q_GoodsPrin): goods code, name, unit, model and colour,
// quantity sl, price dj and amount zje (sales also discount dzl and discounted price sj),
// lines without goods left out (sales also those without discount). Empty for vouchers
// and other numbers.
QString YwyPrintLinesSql(const QString& djh, Params* params);

// The employee's note.
QString ReadUserNote(const QString& usn);

// Diary of the employee: refusal text or empty.
QString AddDiary(const QString& usn, const QString& date, const QString& content);
QString ModifyDiary(int id, const QString& date, const QString& content);
void DeleteDiary(int id);
QString DiarySql();  // one parameter: the employee's code

void SaveUserNote(const QString& usn, const QString& note);

}  // namespace jxc
