/*
 * Posts fixed-asset movements and the opening amount, and reads back the total and the list of
 * movements. An increase and a decrease share one path and differ in the sign and the kind they
 * pass to it. Each posting checks its amount first, then opens a transaction, makes sure the
 * totals row exists, and writes the movement and the total before the commit. The answer is a
 * refusal to show, or an empty string once saved.
 */
#include "gdzc_logic.h"

#include "datamodule.h"
#include "numbers_logic.h"
#include "rename_logic.h"
#include "shortcode.h"
#include "xjyh_logic.h"

namespace jxc {

namespace {

// The single row, made again from the movements when it is missing, so that the total
// stays their sum; inside the caller's transaction.
void ensureTotalsRow() {
    if (!GetFirstValue(QStringLiteral("select id from jxc_gdzc limit 1")).isEmpty()) return;
    // The kind written out here must stay equal to kAssetOpening, under which PostAssetOpening
    // files its row; otherwise a rebuilt row would show an opening amount of 0.
    ExecSql(QStringLiteral(
        "insert into jxc_gdzc (zc_qcje,zc_ljje) values ("
        "(select round(coalesce(sum(zc_je),0),4) from jxc_zcmx where zc_lx='期初资产'),"
        "(select round(coalesce(sum(zc_je),0),4) from jxc_zcmx))"));
}

// The lowest id is also the row ReadAssetTotals picks, so the writes and the reading agree on one
// row.
const QString kFirstRow = QStringLiteral(" where id=(select min(id) from jxc_gdzc)");

QString postMovement(const AssetMovement& m, const QString& kind, double sign) {
    if (QString r = MovementAmountRefusal(m.amount); !r.isEmpty()) return r;
    if (m.handlerName.trimmed().isEmpty()) return QStringLiteral("请选择经办人！");
    const double amount = sign * RoundMoney(m.amount);
    Transaction tx;
    QString handler = m.handlerName;
    // With a key, the name is read again so that the row carries the present one; a key that finds
    // nobody is refused before anything is written.
    if (!m.handlerSn.isEmpty()) {
        const std::optional<QString> stored = MasterName(NameKind::Employee, m.handlerSn);
        if (!stored) return QStringLiteral("请选择经办人！");
        handler = *stored;
    }
    // Must come before the insert: a row made here sums the movements already stored, so made
    // afterwards it would count a first movement of 100 twice, giving 200.
    ensureTotalsRow();
    ExecSql(QStringLiteral(
                "insert into jxc_zcmx (zc_rq,zc_je,zc_lx,zc_note,u_name) values (?,?,?,?,?)"),
            {m.date, amount, kind, SanitizeSqlText(m.note.trimmed()), handler});
    ExecSql(
        QStringLiteral("update jxc_gdzc set zc_ljje=round(coalesce(zc_ljje,0)+?,4)") + kFirstRow,
        {amount});
    tx.commit();
    return {};
}

QString labelAmount(double value) {
    return MoneyText(value);
}

}  // namespace

AssetTotals ReadAssetTotals() {
    AssetTotals t;
    QSqlQuery& q = OpenSelect(QStringLiteral(
        "select coalesce(zc_ljje,0),coalesce(zc_qcje,0) from jxc_gdzc order by id limit 1"));
    if (q.next()) {
        t.exists = true;
        t.total = q.value(0).toDouble();
        t.opening = q.value(1).toDouble();
    }
    q.finish();
    return t;
}

QString AssetTotalLabel(double total) {
    return QStringLiteral("固定资产总额：") + labelAmount(total) + QStringLiteral("元");
}

QString AssetOpeningLabel(double opening) {
    return QStringLiteral("期初金额：") + labelAmount(opening) + QStringLiteral("元");
}

QString PostAssetIncrease(const AssetMovement& m) {
    return postMovement(m, kAssetIncrease, 1);
}

QString PostAssetDecrease(const AssetMovement& m) {
    return postMovement(m, kAssetDecrease, -1);
}

QString AssetOpeningRefusal() {
    if (!GetFirstValue(QStringLiteral("select id from jxc_zcmx limit 1")).isEmpty())
        return QStringLiteral("固定资产已经存在资产增加或减少或期初资产，不能再期初建账！");
    return {};
}

QString PostAssetOpening(const QString& date, double amount) {
    if (QString r = CheckNumber(amount, NumberField{QStringLiteral("期初金额")}); !r.isEmpty())
        return r;
    const double value = RoundMoney(amount);
    // Zero passes and still writes its movement, which is enough for AssetOpeningRefusal to refuse
    // a second opening.
    if (value < 0) return QStringLiteral("期初金额不能小于0！");
    Transaction tx;
    if (QString r = AssetOpeningRefusal(); !r.isEmpty()) return r;
    ensureTotalsRow();
    // The total is set, not added to: no movement exists at this point, so the opening amount is
    // the whole sum.
    ExecSql(QStringLiteral("update jxc_gdzc set zc_qcje=?,zc_ljje=?") + kFirstRow, {value, value});
    ExecSql(QStringLiteral("insert into jxc_zcmx (zc_rq,zc_je,zc_lx) values (?,?,?)"),
            {date, value, kAssetOpening});
    tx.commit();
    return {};
}

void OpenAssetMovements(const QString& from, const QString& to, const QString& kind) {
    Params p{from, to};
    if (!kind.isEmpty()) p << kind;
    F_DataModule->OpenNamedQuery(
        QStringLiteral("Q_Gdzc"),
        QStringLiteral("select id,zc_rq,zc_lx,zc_je,u_name,zc_note from jxc_zcmx "
                       "where zc_rq>=? and zc_rq<=?") +
            (kind.isEmpty() ? QString() : QStringLiteral(" and zc_lx=?")) +
            QStringLiteral(" order by id"),
        p);
}

}  // namespace jxc
