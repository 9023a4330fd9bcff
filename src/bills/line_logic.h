#pragma once
// What every bill kind's line dialogs share without widgets: the scratch list of picked
// lines, the checks of the quantity, price and discount-factor boxes and the goods row a
// line dialog shows.

#include <QString>

#include "datamodule.h"

namespace jxc {

// --- the scratch list of picked lines ---------------------------------------------------

// The scratch list (Q_Tempspxf): picked rows with the goods' name and unit, newest first.
QString ScratchListSql();

// Appends a picked line (the current operator), ts_zje = price x factor x quantity;
// returns its id. Without a factor ts_dzl is 1.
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

// The refusal of a quantity box, empty when it holds a quantity above 0 (then in *qty):
// "数量不能为0！" for 0, a message of its own for a negative or unreadable quantity.
QString CheckLineQuantity(const QString& text, double* qty);
// The refusal of a price box (the currency sign and separators allowed), empty when it
// holds a number (then in *price).
QString CheckLinePrice(const QString& text, double* price);
// The refusal of a discount-factor box, empty when it holds a number above 0 (then in
// *factor).
QString CheckDiscountFactor(const QString& text, double* factor);
inline const QString kBadFactor = QStringLiteral("打折率错误，重新输入！");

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
