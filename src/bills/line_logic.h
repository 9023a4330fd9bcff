#pragma once
// What every bill kind's line dialogs share without widgets: the scratch list of picked
// lines, the checks of the quantity, price and discount-factor boxes and the goods row a
// line dialog shows.

#include <QString>

#include "datamodule.h"
#include "numbers_logic.h"

namespace jxc {

// --- the scratch list of picked lines ---------------------------------------------------

// The scratch list (Q_Tempspxf): picked rows with the goods' name and unit, newest first.
QString ScratchListSql();

// Appends a picked line (the current operator), ts_zje = price x factor x quantity;
// returns its id. Without a factor ts_dzl is 1. Values beyond the rule for numbers are
// refused with DbError (RequireLineValues), nothing written; so are the updates'.
qint64 AddScratchLine(const QString& goodsSn, double price, double qty);
qint64 AddScratchLine(const QString& goodsSn, double price, double factor, double qty);
// Sets price, quantity and amount of a scratch row; with a factor, ts_dzl too.
void UpdateScratchLine(qint64 id, double price, double qty);
void UpdateScratchLine(qint64 id, double price, double factor, double qty);
void DeleteScratchLine(qint64 id);
int ScratchLineCount();

// A line as the line edits show it.
struct EditedLine {
    bool found = false;
    QString goodsSn;
    double price = 0;
    double factor = 1;
    double qty = 0;
};
// A scratch row (factor 1 when ts_dzl is empty); found false when there is none.
EditedLine ReadScratchLine(qint64 id);

// --- entry checks -----------------------------------------------------------------------
// The boxes of a line read their text by the one rule for numbers (numbers_logic.h): a
// text that is no finite number is refused as not a number, a value beyond the bound of
// its kind with the field's range text.

// The fields of a line as their refusals name them: quantity (quantity bound), price and
// discount factor (amount bound), with the currency sign and separators allowed.
const NumberField& LineQuantityField();
const NumberField& LinePriceField();
const NumberField& DiscountFactorField();

// The refusal of a quantity box, empty when it holds a quantity above 0 (then in *qty):
// "请输入数量！" when empty, "数量必须是数字！", "数量不能为0！", "数量不能为负数！",
// beyond 10^9 "数量超出范围（绝对值不能超过1000000000）".
QString CheckLineQuantity(const QString& text, double* qty);
// The refusal of a price box (the currency sign and separators allowed), empty when it
// holds a number (then in *price): "请输入单价！", "单价必须是数字！", beyond 10^11
// "单价超出范围（绝对值不能超过100000000000）".
QString CheckLinePrice(const QString& text, double* price);
// The refusal of a discount-factor box, empty when it holds a number above 0 (then in
// *factor): kBadFactor for anything else, beyond 10^11 the factor's range text.
QString CheckDiscountFactor(const QString& text, double* factor);
inline const QString kBadFactor = QStringLiteral("打折率错误，重新输入！");
// The same rule on a factor handed over as a number (a member's discount at the counter):
// kBadFactor unless a finite number above 0 at 4 decimals, the range text beyond 10^11.
QString DiscountFactorRefusal(double factor);

// The boxes of one line in the order the line dialogs check them: quantity, then price,
// then the line's amount price x factor x quantity against the amount bound ("金额超出
// 范围..."). The factor is read before (1 for a line without one). Empty when the line
// may be written (then *price and *qty are set).
QString CheckLineEntry(const QString& priceText, const QString& qtyText, double factor,
                       double* price, double* qty);

// The refusal of values handed to a routine that writes a line: price and factor within
// the amount bound, quantity within the quantity bound, their product within the amount
// bound. Empty when they may be written. Zero and negative values are the callers' own
// rules.
QString LineValuesRefusal(double price, double factor, double qty);
// DbError with LineValuesRefusal's text when it is not empty.
void RequireLineValues(double price, double factor, double qty);

// --- the goods of a line ----------------------------------------------------------------

// The goods row a line dialog shows.
struct LineGoods {
    bool found = false;
    QString sn, name, model, unit, colour, maker, note;  // model: 规格型号
    double stock = 0;                                    // g_kc
    double lastPrice = 0;                                // g_scjj
};
LineGoods ReadLineGoods(const QString& goodsSn);

}  // namespace jxc
