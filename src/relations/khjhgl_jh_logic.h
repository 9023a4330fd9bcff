#pragma once
// The lending bill without widgets: its lines (lend rows of jxc_jhgl stored under the
// bill's "JH" number by the goods picker, without customer, warehouse or handler), the
// picker's scratch list, the renumbering on a date change and the save, which books the
// bill to its customer and issues its goods from the warehouse. Every routine that
// writes more than one statement runs in one transaction and throws DbError on failure,
// leaving nothing written.

#include <QString>
#include <QStringList>

#include "datamodule.h"
#include "name_match_logic.h"

namespace jxc {

// Quantities of lent goods are whole numbers from 1 to this.
inline constexpr int kMaxLendQty = 99999;
// "数量不能为0或负数，重新输入！" for a quantity below 1, a whole-number refusal for a
// fraction, the number rule's text beyond 99999; empty when the quantity may be stored.
QString LendQtyRefusal(double qty);

// The next "JH" number for today (the relations clock).
QString NextLendBillNo();

// Lines of a bill: its rows joined with the goods, in id order (one parameter, the number):
// id, g_sn, gl_djh, jh_sl, g_name, dw_name, gg_name, color_name, a_name, g_jj.
QString LendBillLinesSql();
int LendBillLineCount(const QString& billNo);

// Picker scratch list (jxc_tempspxf, shared by every operator's pickers).
// Goods of a warehouse the picker offers: enabled goods other than the discount item
// with a stock row there, with its kc_sl as "kc_sl", by code; classSn non-empty limits
// them to goods filed directly under that class. Parameters through *params.
QString LendPickerGoodsSql(const QString& ckSn, const QString& classSn, Params* params);
// Chosen goods: every scratch row with the goods' columns, in id order.
QString LendPickedSql();
// Appends a chosen goods item (quantity checked by LendQtyRefusal, DbError).
void AddLendPicked(const QString& goodsSn, double qty);
// Changes the quantity of a chosen row / of a bill line (checked the same way).
void SetLendPickedQty(qint64 scratchId, double qty);
void SetLendLineQty(qint64 lineId, double qty);
void DeleteLendPicked(qint64 scratchId);
// Turns every scratch row into a line of the bill, picked today (the relations clock),
// in the scratch rows' order, and empties the scratch list. One transaction. Refused
// (DbError) for a bill number that belongs to a saved bill. Returns the lines added.
int ConfirmLendPicked(const QString& billNo);

// Deletes one unsaved line / every unsaved line of the bill (closing without saving).
void DeleteLendLine(qint64 lineId);
void DeleteLendBillLines(const QString& billNo);

// Moves the bill's unsaved lines to a number of the date "yyyy-mm-dd". One transaction;
// returns the new number (the old one when its date part is the date's already); DbError
// with nothing moved for a date that cannot be read.
QString RenumberLendBill(const QString& oldBillNo, const QString& date);

// The customer the box names, by the shared rule (ResolveName over the customers not barred):
// the chosen customer while the text is its name, else the one customer of that name; empty
// when the text names none or several (then "客户名称不正确，重新填写！").
QString ResolveLendCustomer(const QString& typedName, const QString& chosenSn);
inline const QString kLendCustomerRefusal = QStringLiteral("客户名称不正确，重新填写！");
// That refusal for every case of the customer box (empty, no customer, several).
inline const BoxRefusals kLendCustomerRefusals{kLendCustomerRefusal, kLendCustomerRefusal,
                                               kLendCustomerRefusal};

// kh_lxr, kh_tele and kh_address of the customer (three texts, empty when unknown).
QStringList LendCustomerContact(const QString& khSn);

// What the save reads from the bill window.
struct LendBill {
    QString billNo;
    QString customerText;  // the customer box as typed
    QString khSn;          // the bill's chosen customer
    QString ckSn;          // warehouse key selected at saving
    QString userSn;        // handler key
    QString date;          // the bill's date "yyyy-mm-dd"
    QString note;
};
// Why the bill cannot be saved, empty when it can, in the window's order: no lines,
// no handler, no warehouse, the customer, the date, a bill saved already.
QString LendBillRefusal(const LendBill& bill);
// The first three of them, which come before the customer: no lines, no handler, no
// warehouse.
QString LendBillPlaceRefusal(const LendBill& bill);
// Saves the bill: every line gets customer, warehouse, handler, the cleaned note and the
// bill's date; each line's quantity leaves the warehouse's stock exactly (a missing
// stock row is made at the goods' preset purchase price g_jj) and the goods' total; the
// log line "增加借货单<no>，共<n>种商品". No stock test. One transaction; refused with
// LendBillRefusal's text (DbError), nothing written. Returns the customer booked.
QString SaveLendBill(const LendBill& bill);

}  // namespace jxc
