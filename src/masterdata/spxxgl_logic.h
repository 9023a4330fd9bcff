#pragma once
// Goods items: the catalogue's list statement, deletion under its guards, barring,
// new goods with their opening stock, changes, short codes and the barcode rule.

#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <optional>

#include "datamodule.h"
#include "numbers_logic.h"

namespace jxc {

// The catalogue's goods list: goods joined to their class (so the discount item with
// no class never shows), barred goods only when asked.
QString GoodsListSql(bool showBarred);
void OpenGoodsList(bool showBarred = false);

// A goods row as the goods windows read it, with its class name: what a copy, a paste,
// a change, a short code or a reminder takes from an existing goods item.
struct GoodsRecord {
    QString sn, name, jm;
    qint64 gcCid = 0;
    QString gcSn, gcName, barcode, spec, unit, colour, maker, note;
    int minStock = 0;
    double purchasePrice = 0, salePrice = 0, stock = 0;
    // From a row of jxc_goods with gc_name.
    static GoodsRecord FromRecord(const QSqlRecord& r);
};
// The goods row of that id; none when there is none. Its class name is empty when the
// class is gone.
std::optional<GoodsRecord> ReadGoods(qint64 id);
// The same as the catalogue lists it: none as well when its class is gone.
std::optional<GoodsRecord> ReadListedGoods(qint64 id);

// The goods a new item may be copied from (Q_GoodsCopy): listed, not barred, the
// discount item left out, in id order.
QString GoodsCopyListSql();

// Distinct names of the goods in the class and the classes below it (by code prefix),
// barred goods and the discount item left out: the name panel's choices.
QStringList GoodsNamesInClass(const QString& classSn);

// The goods saved since the add window opened (Q_GoodsTmp), newest first, and the
// emptying of that list when the window opens.
QString SavedGoodsSql();
void ClearSavedGoodsList();

// Price labels (Q_GoodsPrin): listed goods rows with their class name and the company
// name as "company"; of one goods item, or of all of them in id order.
QString GoodsLabelSql(const QString& company, qint64 goodsId, Params* params);
QString AllGoodsLabelsSql(const QString& company, Params* params);

// The tables whose rows refer to a goods item by g_sn and keep it from being deleted:
// bill, pending, parked and counter lines, returns, movements, stock bills, quotations,
// lending. Stock rows count when they hold a quantity, named prices when one is set.
const QStringList& GoodsReferenceTables();
// The first table with a row referring to the goods code; empty when none.
QString GoodsReferencedIn(const QString& goodsSn);

enum class DeleteGoodsResult { Deleted, HasBusiness };
// Refuses while any row refers to the code; otherwise deletes the goods row in one
// transaction. Named prices and reminders stay.
DeleteGoodsResult DeleteGoods(const QString& goodsSn);

void SetGoodsBarred(qint64 id, bool barred);

// The typed length limits of the goods windows' text boxes (the unit, colour and model
// lists have theirs in AttrInfo): what an import may put into the same columns.
inline constexpr int kGoodsCodeMaxLength = 20;  // 商品编号
inline constexpr int kGoodsTextMaxLength = 32;  // 商品名称, 商品条码, 生产厂商, 备注

// The number boxes of the goods windows, under the rule for numbers from outside. An
// empty box is 0.
const NumberField& GoodsPurchasePriceField();  // 预设进价
const NumberField& GoodsSalePriceField();      // 预设售价
const NumberField& GoodsOpeningQtyField();     // 期初数量 (add windows)
const NumberField& GoodsNamedPriceField();     // a named sale price (价格)

// What the goods windows enter. A number box that holds no number reads as NaN (see
// NumberOrNaN), which the checks below refuse with the box's text.
struct GoodsInput {
    QString className;  // class box
    qint64 classCid = 0;
    QString classSn;
    QString sn;  // code box
    QString name;
    QString barcode;
    QString unit;  // untrimmed list texts
    QString spec;
    QString colour;
    double purchasePrice = 0;
    double salePrice = 0;
    int minStock = 0;
    QString maker;
    QString note;
    double openingQty = 0;  // add window only
    QString warehouseSn;    // add window only
};

// The first refusal of a new goods item in the order the window tests them, empty
// when it may be saved. A barcode another goods item carries is refused after the code
// (BarcodeTakenRefusal). The prices and the opening quantity, and their product, are held
// to the rule for numbers; an opening quantity without a warehouse is refused last.
QString CheckNewGoods(const GoodsInput& in);
inline const QString kOpeningWarehouseMissing = QStringLiteral("请选择期初仓库！");
// Whether saving must first ask about the opening stock at cost 0.
bool NeedsZeroCostQuestion(const GoodsInput& in);
inline const QString kZeroCostQuestion = QStringLiteral(
    "建立期初库存时，预设价格将作为商品成品价格。您确定是否继续保存？\r\n\r\n点击“是”保存数据，"
    "点击“否”修改预设进价。");
// Writes the goods row and, with an opening quantity above 0, its stock row in the
// warehouse and the month's settlement additions, all in one transaction. A price or
// quantity out of the rule is refused with DbError (its text) before anything is written. The add
// window also lists the item among its saved goods (jxc_goodstmp); the quick new goods
// of a bill window does not (listSaved false). Throws DbError, writing nothing, for an
// opening quantity without a warehouse or a barcode another goods item carries.
void SaveNewGoods(const GoodsInput& in, const QString& month, bool listSaved = true);
// The month "yyyy-mm" of today.
QString CurrentMonth();

// The first refusal of a change to the row id, empty when it may be saved: a barcode
// another goods item carries is refused before the prices, which come last.
QString CheckModifiedGoods(const GoodsInput& in, qint64 id = 0);
// Updates the row's class, name, short code, barcode, attributes, minimum stock,
// prices, maker and note; code, stock, costs, counters and bar flag stay. Prices out of
// the rule and a barcode another goods item carries are refused with DbError, nothing
// written.
void SaveModifiedGoods(qint64 id, const GoodsInput& in);
// The refusal of a modify whose goods item is no longer stored.
inline const QString kGoodsGoneText = QStringLiteral("该商品已不存在，不能修改！");
// True when purchase lines carry the code (the code is then locked).
bool GoodsHasPurchaseLines(const QString& goodsSn);

// Stores a short code: trimmed, capitals, cleaned.
QString SaveGoodsShortCode(qint64 id, const QString& text);

// The barcode rule after a class choice or a key in the code box: the new barcode, or
// the current one when the rule does not apply. classKey is the gc_cid of the class the
// window has confirmed; method "1" puts it before the code and, with no class confirmed
// (an empty key), leaves the barcode as it is.
QString ApplyBarcodeRule(const QString& code, const QString& currentBarcode,
                         const QString& classKey);

// The name panel's choice extended to tell copies apart: names shorter than 20 get a
// space and the first eight characters of the code, or " copy" without a code.
QString ExtendPickedName(const QString& name, const QString& code);

// Named sale prices: the rows of a goods item, five "售价1".."售价5" at 0 created when
// there are none (true then).
bool EnsureGoodsPrices(const QString& goodsSn);
// Stores a named price; returns the refusal of a price out of the rule (nothing written)
// or empty.
QString UpdateGoodsPrice(qint64 id, const QString& name, double price);
// The named prices of a goods item in id order (Q_GoodsPrice).
QString GoodsPricesSql(const QString& goodsSn, Params* params);
struct GoodsPrice {
    QString name;
    double price = 0;
};
// The named price of that id; none when there is none.
std::optional<GoodsPrice> ReadGoodsPrice(qint64 id);

}  // namespace jxc
