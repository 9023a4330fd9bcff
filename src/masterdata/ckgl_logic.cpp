/*
 * Builds the search statements for the warehouse table jxc_ckxx and adds, reads, changes and
 * deletes its rows. The functions that write open a transaction, run their checks before the first
 * write and commit last; they return the refusal as text, so an empty result means the change was
 * stored. A warehouse is known by its code ck_sn, while its name may change and is then carried
 * into the tables that keep a copy. Deletion is refused as long as other tables refer to the
 * warehouse.
 */
#include "ckgl_logic.h"

#include <QDate>

#include "lookups.h"
#include "numbering.h"
#include "posting.h"
#include "rename_logic.h"
#include "shortcode.h"

namespace jxc {

namespace {

// The leading space separates it from the condition it is appended to.
const char* const kOrder = " order by id desc";

// Tables and columns that hold a warehouse code. Settlement rows are left out: every
// warehouse has them from the day it is added.
struct Ref {
    const char* table;
    const char* where;
};
// Each condition has exactly one placeholder, which is bound to the code. jxc_kcdbd stands here
// twice because it names a warehouse in two columns, ck_out and ck_in.
const Ref kWarehouseRefs[] = {
    {"jxc_kcsp", "ck_sn=?"},   {"jxc_goodslist", "ck_sn=?"}, {"jxc_jhd", "ck_sn=?"},
    {"jxc_thd", "ck_sn=?"},    {"jxc_shdj", "ck_sn=?"},      {"jxc_lsxsd", "ck_sn=?"},
    {"jxc_xsthd", "ck_sn=?"},  {"jxc_posxsd", "ck_sn=?"},    {"jxc_jhgl", "ck_sn=?"},
    {"jxc_kcdbd", "ck_out=?"}, {"jxc_kcdbd", "ck_in=?"},     {"jxc_bsd", "ck_sn=?"},
    {"jxc_byd", "ck_sn=?"},    {"jxc_cfd", "ck_sn=?"},       {"jxc_cfsp", "ck_sn=?"},
    {"jxc_kbd", "ck_sn=?"},    {"jxc_kbsp", "ck_sn=?"},      {"jxc_kcpd", "ck_sn=?"},
};

// Windows hand a warehouse over by its code, but the clerk picks it by the name the
// lists show: two warehouses of one name could not be told apart there.
QString refuseName(const CkInput& in, const QString& exceptCode) {
    const QString name = in.name.trimmed();
    if (name.isEmpty()) return QStringLiteral("仓库名称必须填写！");
    if (!GetFirstValue(
             QStringLiteral("select ck_sn from jxc_ckxx where ck_name=? and ck_sn<>? limit 1"),
             {name, exceptCode})
             .isEmpty())
        return QStringLiteral("仓库名称不能重复！");
    return {};
}

// Keeps each flag on one warehouse at most. It has to run before the row is written: if A is the
// default and B is saved with the box ticked, A drops to 0 and B is then written with 1;
// afterwards it would wipe B's flag too. With the box unticked, other rows are left alone.
void clearFlags(const CkInput& in) {
    if (in.isDefault) ExecSql(QStringLiteral("update jxc_ckxx set ck_default=0"));
    if (in.isPos) ExecSql(QStringLiteral("update jxc_ckxx set ck_pos=0"));
}

}  // namespace

QString CkxxBoxSql(const QString& text, Params* params) {
    params->clear();
    QString cond = QStringLiteral("1=1 ");
    const QString t = SanitizeSqlText(text.trimmed());
    // Tested after sanitizing, so a text of which nothing remains lists everything.
    if (!t.isEmpty()) {
        cond += QStringLiteral(
            "and (ck_name like ? or ck_jm like ? or ck_fzr like ? or ck_tele like ? or "
            "ck_address like ?)");
        const QString like = QStringLiteral("%") + t + QStringLiteral("%");
        // One value for each of the five placeholders above; a column added to the condition needs
        // another. ck_jm holds the pinyin initials of the name, so a warehouse is found by those
        // as well.
        for (int i = 0; i < 5; ++i) params->append(like);
    }
    return QStringLiteral("select * from jxc_ckxx where ") + cond + QLatin1String(kOrder);
}

// Filled boxes are joined with "and". The values have to be appended in the order of their
// placeholders, and the name takes two: with name and telephone filled in, params holds name,
// name, telephone.
QString CkxxSearchSql(const CkSearch& s, Params* params) {
    params->clear();
    QString cond = QStringLiteral("1=1 ");
    auto like = [](const QString& v) {
        return QVariant(QStringLiteral("%") + SanitizeSqlText(v.trimmed()) + QStringLiteral("%"));
    };
    if (!s.name.trimmed().isEmpty()) {
        cond += QStringLiteral(" and (ck_name like ? or ck_jm like ?) ");
        *params << like(s.name) << like(s.name);
    }
    if (!s.fzr.trimmed().isEmpty()) {
        cond += QStringLiteral(" and ck_fzr like ? ");
        *params << like(s.fzr);
    }
    if (!s.tele.trimmed().isEmpty()) {
        cond += QStringLiteral(" and ck_tele like ? ");
        *params << like(s.tele);
    }
    if (!s.address.trimmed().isEmpty()) {
        cond += QStringLiteral(" and ck_address like ? ");
        *params << like(s.address);
    }
    return QStringLiteral("select * from jxc_ckxx where ") + cond + QLatin1String(kOrder);
}

// An empty statement means the full list, and params is then ignored.
void OpenCkxx(const QString& sql, const Params& params) {
    if (sql.isEmpty())
        F_DataModule->OpenNamedQuery(QStringLiteral("Q_Ckxx"),
                                     QStringLiteral("select * from jxc_ckxx order by id desc"));
    else
        F_DataModule->OpenNamedQuery(QStringLiteral("Q_Ckxx"), sql, params);
}

QString AddWarehouse(const CkInput& in, QString* newCode) {
    Transaction tx;
    // Leaves before anything is written, so a refusal changes no flags and takes no number.
    if (QString r = refuseName(in, QString()); !r.isEmpty()) return r;
    clearFlags(in);
    const QString code = GetNextSerialNo(QStringLiteral("jxc_ckxx"), QStringLiteral("ck_sn"));
    const QString name = in.name.trimmed();
    ExecSql(QStringLiteral("insert into jxc_ckxx (ck_sn,ck_name,ck_fzr,ck_tele,ck_address,ck_note,"
                           "ck_jm,ck_default,ck_pos) values (?,?,?,?,?,?,?,?,?)"),
            {code, name, in.fzr.trimmed(), in.tele.trimmed(), in.address.trimmed(),
             in.note.trimmed(), GetPinyinInitials(name), in.isDefault ? 1 : 0, in.isPos ? 1 : 0});
    // The current month's rows of every warehouse, the new one's included, even when the
    // warehouse is the first thing written in the month.
    EnsureStockSnapshotRow(QDate::currentDate().toString(QStringLiteral("yyyy-MM")), code);
    tx.commit();
    // Filled in only after the commit, so a caller does not receive the code of a warehouse that
    // was not stored.
    if (newCode) *newCode = code;
    return {};
}

std::optional<CkInput> ReadWarehouse(const QString& code) {
    QSqlQuery& q = OpenSelect(QStringLiteral("select * from jxc_ckxx where ck_sn=?"), {code});
    std::optional<CkInput> out;
    if (q.next()) {
        CkInput in;
        in.name = q.value("ck_name").toString();
        in.fzr = q.value("ck_fzr").toString();
        in.tele = q.value("ck_tele").toString();
        in.address = q.value("ck_address").toString();
        in.note = q.value("ck_note").toString();
        in.isDefault = q.value("ck_default").toBool();
        in.isPos = q.value("ck_pos").toBool();
        out = in;
    }
    // Reached with or without a row, so the result set is released in both cases. An unknown code
    // gives an empty optional.
    q.finish();
    return out;
}

bool AnyWarehouse() {
    return !GetFirstValue(QStringLiteral("select ck_sn from jxc_ckxx limit 1")).isEmpty();
}

// The rename is carried out while jxc_ckxx still holds the old name, and in the same transaction
// as the update, so the copies and the warehouse row change together.
QString ModifyWarehouse(const QString& code, const CkInput& in) {
    Transaction tx;
    if (QString r = refuseName(in, code); !r.isEmpty()) return r;
    clearFlags(in);
    const QString name = in.name.trimmed();
    // Movement rows and journal rows keep the warehouse's name: they take the new one.
    CarryRename(NameKind::Warehouse, code, name);
    // ck_jm is worked out again from the new name; otherwise a search by initials would still
    // follow the old one.
    ExecSql(QStringLiteral("update jxc_ckxx set ck_name=?,ck_fzr=?,ck_tele=?,ck_address=?,"
                           "ck_note=?,ck_default=?,ck_pos=?,ck_jm=? where ck_sn=?"),
            {name, in.fzr.trimmed(), in.tele.trimmed(), in.address.trimmed(), in.note.trimmed(),
             in.isDefault ? 1 : 0, in.isPos ? 1 : 0, GetPinyinInitials(name), code});
    tx.commit();
    return {};
}

QStringList WarehouseReferences(const QString& code) {
    QStringList out;
    for (const Ref& r : kWarehouseRefs) {
        const QString table = QLatin1String(r.table);
        // A table is reported once: when ck_out of jxc_kcdbd has matched, ck_in is not queried any
        // more.
        if (out.contains(table)) continue;
        // Table and condition are joined into the text because a placeholder can stand only for a
        // value; both come from the constant list above.
        if (!GetFirstValue(QStringLiteral("select 1 from ") + table + QStringLiteral(" where ") +
                               QLatin1String(r.where) + QStringLiteral(" limit 1"),
                           {code})
                 .isEmpty())
            out << table;
    }
    // The rows that keep its name only (the money journal, stocktaking scratch rows): the
    // list the rename carries into.
    const QString name =
        GetFirstValue(QStringLiteral("select ck_name from jxc_ckxx where ck_sn=?"), {code});
    for (const QString& t : NameHolders(NameKind::Warehouse, code, name))
        if (!out.contains(t)) out << t;
    return out;
}

// The order decides which message appears. jxc_kcsp is also in kWarehouseRefs, so without the
// first test a warehouse holding goods would get the general message about past business.
QString WarehouseDeleteRefusal(const QString& code) {
    if (RecordExists(QStringLiteral("jxc_kcsp"), QStringLiteral("ck_sn"),
                     QStringLiteral("where ck_sn=?"), {code}))
        return QStringLiteral("该仓库中有商品，不能删除！");
    if (code == kBuiltInWarehouse) return QStringLiteral("该该仓库为系统内置仓库，不能删除！");
    if (!WarehouseReferences(code).isEmpty())
        return QStringLiteral("该仓库已发生过业务，不能删除！");
    return {};
}

QString DeleteWarehouse(const QString& code) {
    Transaction tx;
    // Checked inside the transaction that also does the delete.
    if (QString r = WarehouseDeleteRefusal(code); !r.isEmpty()) return r;
    ExecSql(QStringLiteral("delete from jxc_ckxx where ck_sn=?"), {code});
    tx.commit();
    return {};
}

}  // namespace jxc
