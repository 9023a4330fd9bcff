#pragma once
// A posted purchase receipt for the copy of a receipt into a sale: from 普通供货商 into the
// main warehouse on 2024-03-10, handled by 张三 and paid in full in cash, its lines
// entered by 王五.

#include <QList>
#include <QString>

#include "cgjh_logic.h"
#include "datamodule.h"

namespace jxc::test {

struct ReceiptCopyLine {
    QString goodsSn;
    double price = 0;
    double qty = 0;
};

// Writes the receipt's lines and posts it.
inline void PostReceiptToCopy(const QString& receiptNo, const QList<ReceiptCopyLine>& lines) {
    double total = 0;
    for (const ReceiptCopyLine& l : lines) {
        ExecSql(
            "insert into jxc_jhsp (j_sn,g_sn,jh_dj,jh_sl,jh_zje,a_name) values (?,?,?,?,?,'王五')",
            {receiptNo, l.goodsSn, l.price, l.qty, l.price * l.qty});
        total += l.price * l.qty;
    }
    PurchaseReceipt r;
    r.billNo = receiptNo;
    r.ghsSn = QStringLiteral("100001");
    r.ghsName = QStringLiteral("普通供货商");
    r.ckSn = QStringLiteral("100001");
    r.ckName = QStringLiteral("主仓库");
    r.date = QStringLiteral("2024-03-10");
    r.userSn = QStringLiteral("100002");
    r.userName = QStringLiteral("张三");
    r.account = QStringLiteral("现金");
    r.payable = total;
    r.paid = total;
    PostPurchaseReceipt(r);
}

}  // namespace jxc::test
