/*
 * Stores the counter's hot keys and receipt settings in the database, apart from any widget. A key
 * assignment first looks for a function that already holds the key, then for the key's name, and
 * writes only when both checks pass. The receipt settings are one row that is read into a struct
 * and replaced as a whole.
 */
#include "posset_logic.h"

#include <QSqlQuery>

#include "datamodule.h"
#include "rights.h"

namespace jxc {

KeyAssignment AssignCounterKey(const QString& functionName, int keyCode) {
    KeyAssignment r;
    // With several holders of the same code, ordering by id makes the refusal name the one with
    // the lowest id.
    const QString holder = GetFirstValue(
        QStringLiteral("select gn_name from jxc_gnb where gn_jz=? order by id"), {keyCode});
    if (!holder.isEmpty()) {
        r.refusal = QStringLiteral("该键已设置为 “") + holder +
                    QStringLiteral("” 的快捷键，\n\n请选择其它键！");
        return r;
    }
    // The name is checked before the transaction starts, so a key without one returns with both
    // fields empty and nothing written.
    r.keyName = KeyCodeToName(keyCode);
    if (r.keyName.isEmpty()) return r;
    Transaction tx;
    // The update comes first; a result of 0 means that the function has no row yet, and one is
    // inserted for it.
    if (ExecSql(QStringLiteral("update jxc_gnb set gn_jz=? where gn_name=?"),
                {keyCode, functionName}) == 0)
        ExecSql(QStringLiteral("insert into jxc_gnb (gn_name,gn_jz) values (?,?)"),
                {functionName, keyCode});
    tx.commit();
    return r;
}

bool LoadPosPrintSettings(PosPrintSettings* s) {
    // The column positions in this select are the indexes used below, so a column added in the
    // middle shifts all those after it.
    QSqlQuery& q = OpenSelect(QStringLiteral(
        "select pp_zjdy,pp_dkqx,pp_zdqz,pp_dyfs,pp_dyj,pp_bt1,pp_bt2,pp_jz1,pp_jz2,pp_xfjf,"
        "pp_fkfs,pp_jedx,pp_bzxx from jxc_posprint order by id limit 1"));
    const bool found = q.next();
    if (found) {
        s->printAfterPayment = q.value(0).toInt() != 0;
        s->openDrawer = q.value(1).toInt() != 0;
        s->cutPaper = q.value(2).toInt() != 0;
        s->printMode = q.value(3).toInt();
        s->printerIndex = q.value(4).toInt();
        s->title1 = q.value(5).toString();
        s->title2 = q.value(6).toString();
        s->footer1 = q.value(7).toString();
        s->footer2 = q.value(8).toString();
        s->printMember = q.value(9).toInt() != 0;
        s->printPayment = q.value(10).toInt() != 0;
        s->printCapitals = q.value(11).toInt() != 0;
        s->printNote = q.value(12).toInt() != 0;
    }
    // The query is held by reference and not owned here, so its result set is released before
    // returning.
    q.finish();
    return found;
}

void SavePosPrintSettings(const PosPrintSettings& s) {
    Transaction tx;
    // Deleting before inserting keeps the table at one row. Both steps share the transaction, so
    // the old row is not given up without the new one.
    ExecSql(QStringLiteral("delete from jxc_posprint"));
    // Columns and values correspond by position. Titles and footers are trimmed before being cut
    // to 64 characters, so leading blanks do not use up the limit: three blanks and 64 letters
    // keep all 64 letters.
    ExecSql(QStringLiteral("insert into jxc_posprint (pp_zjdy,pp_dkqx,pp_zdqz,pp_dyfs,pp_dyj,"
                           "pp_bt1,pp_bt2,pp_jz1,pp_jz2,pp_xfjf,pp_fkfs,pp_jedx,pp_bzxx) "
                           "values (?,?,?,?,?,?,?,?,?,?,?,?,?)"),
            {int(s.printAfterPayment), int(s.openDrawer), int(s.cutPaper), s.printMode,
             s.printerIndex, s.title1.trimmed().left(64), s.title2.trimmed().left(64),
             s.footer1.trimmed().left(64), s.footer2.trimmed().left(64), int(s.printMember),
             int(s.printPayment), int(s.printCapitals), int(s.printNote)});
    tx.commit();
}

}  // namespace jxc
