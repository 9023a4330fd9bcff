/*
 * Reads and writes the system settings, with the company data in jxc_company and the parameters in
 * jxc_xtcs. Reading gathers both into one SystemSettingsForm. Saving checks the right and the
 * ranges, then writes both tables and a log note in one transaction and reloads the settings after
 * the commit.
 */
#include "xtcs_logic.h"

#include <QSqlQuery>

#include "admin_access_logic.h"
#include "datamodule.h"
#include "guide_logic.h"
#include "rights.h"
#include "settings.h"
#include "shortcode.h"

namespace jxc {

namespace {

QString clean(const QString& text) {
    return SanitizeSqlTextShort(text.trimmed());
}

// Flags are read through their text form, so FlagOn decides what counts as on. Saving writes them
// as 0 or 1.
bool bitOf(const QVariant& v) {
    return FlagOn(ValueText(v));
}

}  // namespace

SystemSettingsForm ReadSystemSettingsForm() {
    SystemSettingsForm f;
    const CompanyInfo c = LoadCompanyInfo();
    f.companyName = c.name;
    f.companyShortName = c.shortName;
    f.companyTele = c.tele;
    f.companyAddress = c.address;
    // The values are fetched by position, so the select list and the indexes below must change
    // together; cs_cbjs, for example, is number 10. Without a row the parameters keep the initial
    // values of the form.
    QSqlQuery& q = OpenSelect(QStringLiteral(
        "select cs_cgdj, cs_xsdj, cs_xgdj, cs_kc, cs_ysdh, cs_spbh, cs_ct, cs_xt, cs_shdj, "
        "cs_xjyh, cs_cbjs, cs_posdj, cs_djzddy, cs_djzddysl, cs_tmzdsc, cs_tmscff "
        "from jxc_xtcs order by id limit 1"));
    if (q.next()) {
        f.cgdj = q.value(0).toInt();
        f.xsdj = q.value(1).toInt();
        f.xgdj = bitOf(q.value(2));
        f.kc = bitOf(q.value(3));
        f.ysdh = bitOf(q.value(4));
        f.spbh = bitOf(q.value(5));
        f.ct = bitOf(q.value(6));
        f.xt = bitOf(q.value(7));
        f.shdj = bitOf(q.value(8));
        f.xjyh = bitOf(q.value(9));
        f.cbjs = q.value(10).toInt();
        f.posdj = bitOf(q.value(11));
        f.djzddy = bitOf(q.value(12));
        f.djzddysl = q.value(13).toInt();
        f.tmzdsc = bitOf(q.value(14));
        f.tmscff = q.value(15).toInt();
    }
    q.finish();
    return f;
}

QString SaveSystemSettings(const SystemSettingsForm& f) {
    if (const QString r =
            RightRefusalUnlessGranted(QStringLiteral("qtcz"), 7, QStringLiteral("系统设置！"));
        !r.isEmpty())
        return r;
    // The upper bounds are the last positions of the window's lists, so a new list entry needs its
    // bound raised here.
    if (f.cgdj < 0 || f.cgdj > 2 || f.xsdj < 0 || f.xsdj > 1 || f.cbjs < 0 || f.cbjs > 1 ||
        f.tmscff < 0 || f.tmscff > 1)
        return QStringLiteral("系统参数的取值无效！");
    if (f.djzddysl < 0 || f.djzddysl > 99) return QStringLiteral("打印份数必须在0到99之间！");
    const Params company = {clean(f.companyName), clean(f.companyShortName), clean(f.companyTele),
                            clean(f.companyAddress)};
    Transaction tx;
    // The update has no where clause and so applies to whatever rows exist; the insert serves an
    // empty table.
    if (GetFirstValue(QStringLiteral("select count(*) from jxc_company")).toInt() > 0)
        ExecSql(QStringLiteral("update jxc_company set c_name=?,c_jc=?,c_tele=?,c_address=?"),
                company);
    else
        ExecSql(QStringLiteral(
                    "insert into jxc_company (c_name,c_jc,c_tele,c_address) values (?,?,?,?)"),
                company);
    // Deleting first leaves exactly one row, however many there were. The transaction matters
    // here: a failure between the two statements would otherwise leave no parameters at all.
    ExecSql(QStringLiteral("delete from jxc_xtcs"));
    ExecSql(QStringLiteral("insert into jxc_xtcs (cs_cgdj,cs_xsdj,cs_xgdj,cs_kc,cs_ysdh,cs_spbh,"
                           "cs_ct,cs_xt,cs_shdj,cs_xjyh,cs_cbjs,cs_posdj,cs_djzddy,cs_djzddysl,"
                           "cs_tmzdsc,cs_tmscff) values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
            {f.cgdj, f.xsdj, int(f.xgdj), int(f.kc), int(f.ysdh), int(f.spbh), int(f.ct), int(f.xt),
             int(f.shdj), int(f.xjyh), f.cbjs, int(f.posdj), int(f.djzddy), f.djzddysl,
             int(f.tmzdsc), f.tmscff});
    WriteLog(QStringLiteral("修改系统设置"));
    tx.commit();
    // Comes after the commit, so that the reload follows a completed save only.
    LoadSystemSettings();
    return {};
}

}  // namespace jxc
