#pragma once
// Salesman management: the bills, payments and collections that name an employee as
// handler, their lines, his four totals, the voucher digit cells and his diary.
#include <QMap>
#include <QString>

#include "datamodule.h"

namespace jxc {

// The employee's bills, payments and collections, in the order purchase receipts,
// purchase returns, payments, sales, customer returns, collections.
QString YwyBillsSql(const QString& usn, Params* params);
// The lines of one bill by its number's prefix ("CJ", "CT", "XS", "XT"); empty for
// vouchers and other numbers (no lines).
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

// The digit cells of a voucher amount: fen, jiao, yuan, shi, bai, qian, wan, shiwan,
// baiwan, qianwan, yi, shiyi; "￥" left of the highest digit.
QMap<QString, QString> VoucherDigitCells(double amount);

// Diary of the employee: refusal text or empty.
QString AddDiary(const QString& usn, const QString& date, const QString& content);
QString ModifyDiary(int id, const QString& date, const QString& content);
void DeleteDiary(int id);
QString DiarySql();  // one parameter: the employee's code

void SaveUserNote(const QString& usn, const QString& note);

}  // namespace jxc
