#pragma once
// Fixed assets: one total (jxc_gdzc, a single row: opening amount and present total) and
// its movements (jxc_zcmx: "期初资产", "资产增加", "资产减少", decreases negative). Every
// change writes its movement and moves the total in one transaction, so the total stays
// the sum of the movements.

#include <QString>

namespace jxc {

inline const QString kAssetOpening = QStringLiteral("期初资产");
inline const QString kAssetIncrease = QStringLiteral("资产增加");
inline const QString kAssetDecrease = QStringLiteral("资产减少");

struct AssetTotals {
    bool exists = false;  // the single row is there
    double total = 0;     // zc_ljje
    double opening = 0;   // zc_qcje
};
AssetTotals ReadAssetTotals();
// "固定资产总额：" + total + "元" and "期初金额：" + opening + "元".
QString AssetTotalLabel(double total);
QString AssetOpeningLabel(double opening);

struct AssetMovement {
    QString date;         // zc_rq "yyyy-mm-dd" (the dialogs pass today)
    double amount = 0;    // as entered, positive
    QString handlerName;  // as the box shows it: stored only without a key
    QString note;         // as typed
    QString handlerSn;    // the handler's key: the row keeps his name as it is now
};
// "资产增加" / "资产减少": the refusal ("金额必须填写！", "金额必须大于0！", "请选择经办人！"),
// empty when saved.
QString PostAssetIncrease(const AssetMovement& m);
QString PostAssetDecrease(const AssetMovement& m);

// Why the opening amount cannot be entered: a movement exists
// ("固定资产已经存在资产增加或减少或期初资产，不能再期初建账！"); empty when it can.
QString AssetOpeningRefusal();
// Sets the opening amount and the total and writes the "期初资产" movement; refuses a
// negative amount ("期初金额不能小于0！") and a second opening. 0 is accepted.
QString PostAssetOpening(const QString& date, double amount);

// Q_Gdzc: the movements dated from..to (both included), of one kind when kind is not
// empty, by id.
void OpenAssetMovements(const QString& from, const QString& to, const QString& kind);

}  // namespace jxc
