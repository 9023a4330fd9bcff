#pragma once
// The counter sale's receipt "商品销售单(POS)" without widgets: its values and lines,
// read for one counter sale. The counter prints it after payment, the member window
// shows it for a member's sale.

#include <QList>
#include <QString>
#include <QStringList>

namespace jxc {

struct CounterReceipt {
    QString billNo;
    QString bt1, bt2, jz1, jz2;  // the receipt texts, each within "*"; empty without settings
    QString khName;              // customer
    QString rq;                  // pos_xsrq
    QString yfje;                // the due in capitals
    double fkje = 0;             // tendered: pos_yfje - pos_mlje + pos_zlje
    double mlje = 0;
    double zlje = 0;
    QString zffs;  // "现金支付", "银行卡支付", "代金券支付", "联合结账"
    QString bcjf, zjf;
    QString aname, uname, note;
    QString hybh;  // the member's card number
    // Lines in order: 商品名称, 单价, 数量, 总金额.
    QList<QStringList> lines;
    double totalQty = 0;
    double totalAmount = 0;
};
// The receipt of the counter sale; false when there is no such sale.
bool LoadCounterReceipt(const QString& billNo, CounterReceipt* receipt);

}  // namespace jxc
