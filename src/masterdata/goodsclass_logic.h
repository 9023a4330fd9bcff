#pragma once
// The goods class tree: nodes keyed by gc_cid with their parent gc_pid, codes gc_sn
// (four digits at the top level, the parent's code plus three digits below) and short
// codes gc_jm. Used by the goods catalogue and the class panels of the goods windows.

#include <QList>
#include <QString>

class QSqlQueryModel;

namespace jxc {

inline const QString kNewGoodsClassName = QStringLiteral("新类别");

struct GoodsClassRow {
    qint64 id = 0;
    qint64 cid = 0;
    qint64 pid = 0;
    QString sn;
    QString name;
    QString jm;
};

// Every class row in id order (the root first).
QList<GoodsClassRow> LoadGoodsClasses();
// True when the class table holds a row at all; the number of rows, root included.
bool AnyGoodsClass();
int GoodsClassCount();

// The class table in id order (Q_GoodsClass) and the flat class list of the class
// panels, every class but the root in id order (ADOQueryGoodsClass2).
QString GoodsClassTableSql();
QString GoodsClassListSql();
// Open those named queries; return their models.
QSqlQueryModel* OpenGoodsClassTable();
QSqlQueryModel* OpenGoodsClassList();
GoodsClassRow GoodsClassByCid(qint64 cid);

// Adds a class "新类别" below the parent: key one above the largest key, code from
// GetNextGoodsClassSn, short code of the name. Returns the new key.
qint64 AddGoodsClass(qint64 parentCid, const QString& name = kNewGoodsClassName);
// Gives the row of the key its code and short code (the new row of the tree).
void SetGoodsClassCodes(qint64 cid);
// Stores a new name with fresh short code; the code does not change. The root keeps
// its name (false).
bool RenameGoodsClass(qint64 cid, const QString& name);

// Keys of the class and of every class below it in the tree.
QList<qint64> GoodsClassSubtree(qint64 cid);
// True when a goods item belongs to the class or to a class below it: by code prefix
// and, since moved classes keep their codes, by the tree as well.
bool GoodsClassHasGoods(qint64 cid);

enum class DeleteClassResult { Deleted, HasGoods, IsRoot };
// Refuses with HasGoods while goods belong to the class or below; deletes the class
// with the classes below it in one transaction. The root is never deleted.
DeleteClassResult DeleteGoodsClass(qint64 cid);

// Moves: only gc_pid changes, codes stay. False when nothing moved.
bool MoveGoodsClassUp(qint64 cid);
bool MoveGoodsClassDown(qint64 cid);
// A drop is accepted only onto a node at a shallower level, never of the root, and
// never into the dragged node's own subtree.
bool CanDropGoodsClass(qint64 dragged, qint64 target);
bool DropGoodsClass(qint64 dragged, qint64 target);
// Depth below the root (root 0).
int GoodsClassLevel(qint64 cid);

// The class search: first class (not the root) whose short code or name begins with
// the text; empty when none.
QString FindGoodsClassName(const QString& text);

}  // namespace jxc
