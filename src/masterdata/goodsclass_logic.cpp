/*
 * Reads and changes the goods class table, in which each row points to its parent through gc_pid
 * and the root has parent 0. A missing key comes back from GoodsClassByCid() as a row with cid 0,
 * and the changing functions test for that and for the root before they write. Moves and drops
 * rewrite gc_pid and leave the code alone, so code prefix and tree position can differ;
 * GoodsClassHasGoods() therefore checks both before a deletion.
 */
#include "goodsclass_logic.h"

#include <QSet>

#include "datamodule.h"
#include "numbering.h"
#include "shortcode.h"

namespace jxc {

namespace {

// Reads by position, so the order here must match the column list of kSelect.
GoodsClassRow readRow(QSqlQuery& q) {
    GoodsClassRow r;
    r.id = q.value(0).toLongLong();
    r.cid = q.value(1).toLongLong();
    r.pid = q.value(2).toLongLong();
    r.sn = ValueText(q.value(3));
    r.name = ValueText(q.value(4));
    r.jm = ValueText(q.value(5));
    return r;
}

// The trailing space lets callers append a where or order clause directly.
const QString kSelect =
    QStringLiteral("select id,gc_cid,gc_pid,gc_sn,gc_name,gc_jm from jxc_goodsclass ");

// Children of a node in tree order (id order).
QList<GoodsClassRow> childrenOf(const QList<GoodsClassRow>& all, qint64 cid) {
    QList<GoodsClassRow> out;
    // A row that is its own parent is not counted as its own child.
    for (const GoodsClassRow& r : all)
        if (r.pid == cid && r.cid != cid) out << r;
    return out;
}

}  // namespace

QList<GoodsClassRow> LoadGoodsClasses() {
    QList<GoodsClassRow> out;
    QSqlQuery& q = OpenSelect(kSelect % QStringLiteral("order by id"));
    while (q.next()) out << readRow(q);
    q.finish();
    return out;
}

bool AnyGoodsClass() {
    return !GetFirstValue(QStringLiteral("select id from jxc_goodsclass limit 1")).isEmpty();
}

int GoodsClassCount() {
    return GetFirstValue(QStringLiteral("select count(*) from jxc_goodsclass")).toInt();
}

QString GoodsClassTableSql() {
    return QStringLiteral("select * from jxc_goodsclass order by id");
}

QString GoodsClassListSql() {
    return QStringLiteral("select * from jxc_goodsclass where gc_pid<>0 order by id");
}

QSqlQueryModel* OpenGoodsClassTable() {
    return F_DataModule->OpenNamedQuery(QStringLiteral("Q_GoodsClass"), GoodsClassTableSql());
}

QSqlQueryModel* OpenGoodsClassList() {
    return F_DataModule->OpenNamedQuery(QStringLiteral("ADOQueryGoodsClass2"), GoodsClassListSql());
}

// An unknown key gives a default row, so callers test cid for 0. If a key occurs twice, the row
// with the lowest id is taken.
GoodsClassRow GoodsClassByCid(qint64 cid) {
    GoodsClassRow r;
    QSqlQuery& q = OpenSelect(kSelect % QStringLiteral("where gc_cid=? order by id"), {cid});
    if (q.next()) r = readRow(q);
    q.finish();
    return r;
}

qint64 AddGoodsClass(qint64 parentCid, const QString& name) {
    Transaction tx;
    if (GoodsClassByCid(parentCid).cid == 0)
        throw DbError(QStringLiteral("Goods class %1 not found.").arg(parentCid));
    // Gaps are not filled: with keys 1, 2 and 7 the new key is 8. Reading the largest key and
    // inserting belong to the same transaction.
    const qint64 cid =
        GetFirstValue(QStringLiteral("select coalesce(max(gc_cid),0)+1 from jxc_goodsclass"))
            .toLongLong();
    ExecSql(QStringLiteral("insert into jxc_goodsclass (gc_name,gc_pid,gc_cid) values (?,?,?)"),
            {name, parentCid, cid});
    // Runs after the insert, since it reads the name back from the new row.
    SetGoodsClassCodes(cid);
    tx.commit();
    return cid;
}

void SetGoodsClassCodes(qint64 cid) {
    const GoodsClassRow r = GoodsClassByCid(cid);
    const QString sn = GetNextGoodsClassSn(QString::number(cid));
    // The short code comes from the stored name, so the row must already hold its final name.
    ExecSql(QStringLiteral("update jxc_goodsclass set gc_sn=?,gc_jm=? where gc_cid=?"),
            {sn, GetPinyinInitials(r.name), cid});
}

bool RenameGoodsClass(qint64 cid, const QString& name) {
    const GoodsClassRow r = GoodsClassByCid(cid);
    // False stands for a missing class as well as for the root.
    if (r.cid == 0 || r.pid == 0) return false;
    ExecSql(QStringLiteral("update jxc_goodsclass set gc_name=?,gc_jm=? where gc_cid=?"),
            {name, GetPinyinInitials(name), cid});
    return true;
}

QList<qint64> GoodsClassSubtree(qint64 cid) {
    const QList<GoodsClassRow> all = LoadGoodsClasses();
    QList<qint64> out{cid};
    QSet<qint64> seen{cid};
    // The list grows while it is walked, level by level, which is why an index is used. With 2 and
    // 3 below 1, and 4 below 2, it becomes 1, 2, 3, 4. The set of seen keys ends the walk even if
    // parents form a circle.
    for (int i = 0; i < out.size(); ++i)
        for (const GoodsClassRow& r : all)
            if (r.pid == out[i] && !seen.contains(r.cid)) {
                seen.insert(r.cid);
                out << r.cid;
            }
    return out;
}

// Two searches, because neither finds everything. A class with code 0002 moved below 0001 is
// missed by the prefix 0001 but found by the tree walk. A class 0001002 moved elsewhere still
// matches the prefix, so its goods count for 0001 as well.
bool GoodsClassHasGoods(qint64 cid) {
    const GoodsClassRow self = GoodsClassByCid(cid);
    // Codes are hierarchical: every class below shares the prefix, unless it was moved.
    if (!self.sn.isEmpty() &&
        !GetFirstValue(QStringLiteral("select g_sn from jxc_goods where gc_sn like ? limit 1"),
                       {QString(self.sn % QStringLiteral("%"))})
             .isEmpty())
        return true;
    // Goods join their class on the code (the discount item carries a class key but no
    // code and belongs to no class).
    for (qint64 c : GoodsClassSubtree(cid)) {
        const GoodsClassRow r = GoodsClassByCid(c);
        // A class without a code is skipped; an empty code would match goods that have no class
        // code.
        if (!r.sn.isEmpty() &&
            !GetFirstValue(QStringLiteral("select g_sn from jxc_goods where gc_sn=? limit 1"),
                           {r.sn})
                 .isEmpty())
            return true;
    }
    return false;
}

DeleteClassResult DeleteGoodsClass(qint64 cid) {
    const GoodsClassRow r = GoodsClassByCid(cid);
    // A missing class is reported as IsRoot too.
    if (r.cid == 0 || r.pid == 0) return DeleteClassResult::IsRoot;
    Transaction tx;
    // Checked inside the transaction, so check and deletion belong together; this return leaves
    // without a commit.
    if (GoodsClassHasGoods(cid)) return DeleteClassResult::HasGoods;
    // The subtree is collected once, before the first delete breaks the links it is found by.
    for (qint64 c : GoodsClassSubtree(cid))
        ExecSql(QStringLiteral("delete from jxc_goodsclass where gc_cid=?"), {c});
    tx.commit();
    return DeleteClassResult::Deleted;
}

int GoodsClassLevel(qint64 cid) {
    int level = 0;
    GoodsClassRow r = GoodsClassByCid(cid);
    // The limit of 1000 ends the loop if parents form a circle. A class directly below the root
    // has level 1, its child level 2; an unknown key gives 0, like the root.
    while (r.cid != 0 && r.pid != 0 && level < 1000) {
        ++level;
        r = GoodsClassByCid(r.pid);
    }
    return level;
}

bool MoveGoodsClassUp(qint64 cid) {
    const GoodsClassRow r = GoodsClassByCid(cid);
    if (r.cid == 0 || r.pid == 0) return false;
    const GoodsClassRow parent = GoodsClassByCid(r.pid);
    if (parent.cid == 0 || parent.pid == 0) return false;  // directly below the root
    // The class becomes a sibling of its former parent: with 5 below 2 and 2 below root 1, class 5
    // goes below 1.
    ExecSql(QStringLiteral("update jxc_goodsclass set gc_pid=? where gc_cid=?"), {parent.pid, cid});
    return true;
}

bool MoveGoodsClassDown(qint64 cid) {
    const GoodsClassRow r = GoodsClassByCid(cid);
    if (r.cid == 0 || r.pid == 0) return false;
    const QList<GoodsClassRow> siblings = childrenOf(LoadGoodsClasses(), r.pid);
    int at = -1;
    for (int i = 0; i < siblings.size(); ++i)
        if (siblings[i].cid == cid) at = i;
    if (at < 0 || siblings.size() < 2) return false;
    // The class goes below its next sibling, or below the previous one when it is last. Of
    // siblings 2, 3 and 4, class 3 goes below 4, and class 4 goes below 3. An only child has
    // nowhere to go.
    const qint64 target = at + 1 < siblings.size() ? siblings[at + 1].cid : siblings[at - 1].cid;
    ExecSql(QStringLiteral("update jxc_goodsclass set gc_pid=? where gc_cid=?"), {target, cid});
    return true;
}

bool CanDropGoodsClass(qint64 dragged, qint64 target) {
    const GoodsClassRow d = GoodsClassByCid(dragged);
    if (d.cid == 0 || d.pid == 0 || GoodsClassByCid(target).cid == 0) return false;
    // The subtree includes the dragged class, so a drop onto itself is refused here, as is one
    // that would close a circle.
    if (GoodsClassSubtree(dragged).contains(target)) return false;
    // A class at level 2 can go onto level 0 or 1, but not onto another class at level 2.
    return GoodsClassLevel(target) < GoodsClassLevel(dragged);
}

bool DropGoodsClass(qint64 dragged, qint64 target) {
    if (!CanDropGoodsClass(dragged, target)) return false;
    ExecSql(QStringLiteral("update jxc_goodsclass set gc_pid=? where gc_cid=?"), {target, dragged});
    return true;
}

QString FindGoodsClassName(const QString& text) {
    // An empty text gives the pattern "%", which matches any stored name, so the first class below
    // the root is found.
    const QString prefix = QString(text % QStringLiteral("%"));
    return GetFirstValue(QStringLiteral("select gc_name from jxc_goodsclass where (gc_jm like ? "
                                        "or gc_name like ?) and gc_pid<>0 order by id limit 1"),
                         {prefix, prefix});
}

}  // namespace jxc
