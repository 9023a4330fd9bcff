#include "import_templates.h"

#include <QByteArray>
#include <QDir>

#include "schema_def.h"
#include "xlswriter.h"

namespace jxc {

namespace {

QString RowText(const schema::Row& row, const char* column) {
    for (const auto& [name, value] : row)
        if (qstrcmp(name, column) == 0) return value.toString();
    return {};
}

}  // namespace

const QList<ImportTemplate>& ImportTemplates() {
    // The required columns follow the imports' refusals: goods without code (unless
    // numbered automatically), name or unit; partners without name; bill lines
    // without code, price, quantity or (sales) discount factor.
    static const QList<ImportTemplate> templates{
        {QStringLiteral("商品信息模板.xls"),
         QStringLiteral("jxc_goods"),
         {QStringLiteral("商品编号"), QStringLiteral("商品名称"), QStringLiteral("单位")}},
        {QStringLiteral("供货商模板.xls"),
         QStringLiteral("jxc_ghsxx"),
         {QStringLiteral("供货商名称")}},
        {QStringLiteral("客户模板.xls"), QStringLiteral("jxc_khxx"), {QStringLiteral("客户名称")}},
        // Members: the name (the card number is numbered automatically unless the user
        // clears "自动编号").
        {QStringLiteral("会员信息模板.xls"),
         QStringLiteral("jxc_hyxx"),
         {QStringLiteral("会员名称")}},
        // Purchase lines: the import reads code, name, price and quantity by position
        // (columns 0, 1, 5, 6); unit, model (规格型号) and colour are for the reader.
        {QStringLiteral("采购进货单模板.xls"),
         QStringLiteral("jxc_jhsp"),
         {QStringLiteral("商品编号"), QStringLiteral("单价"), QStringLiteral("数量")},
         {QStringLiteral("商品编号"), QStringLiteral("商品名称"), QStringLiteral("单位"),
          QStringLiteral("规格型号"), QStringLiteral("颜色"), QStringLiteral("单价"),
          QStringLiteral("数量")}},
        // Sales lines: code, name, price, discount factor and quantity by position
        // (columns 0, 1, 5, 6, 7).
        {QStringLiteral("商品销售单模板.xls"),
         QStringLiteral("jxc_lsxssp"),
         {QStringLiteral("商品编号"), QStringLiteral("单价"), QStringLiteral("打折率"),
          QStringLiteral("数量")},
         {QStringLiteral("商品编号"), QStringLiteral("商品名称"), QStringLiteral("单位"),
          QStringLiteral("规格型号"), QStringLiteral("颜色"), QStringLiteral("单价"),
          QStringLiteral("打折率"), QStringLiteral("数量")}},
        // Transfer lines: the captions of the transfer's importable fields; the import
        // reads code, name, unit, model and quantity by position (columns 0, 1, 2, 3, 5).
        {QStringLiteral("库存调拨单模板.xls"),
         QStringLiteral("jxc_dbsp"),
         {QStringLiteral("商品编号"), QStringLiteral("名称"), QStringLiteral("数量")}},
    };
    return templates;
}

QStringList ImportTemplateCaptions(const QString& tableName) {
    // The fixed field list is the one the account set is created with.
    QStringList captions;
    for (const schema::TableDef& t : schema::SettingsTables()) {
        if (qstrcmp(t.name, "jxc_import") != 0) continue;
        for (const schema::Row& row : t.rows)
            if (RowText(row, "i_tablename") == tableName)
                captions.append(RowText(row, "i_fieldname"));
    }
    return captions;
}

bool WriteImportTemplates(const QString& programDir, QString* error) {
    QDir dir(programDir);
    const QString folder = QStringLiteral("模板文件");
    if (!dir.mkpath(folder)) {
        if (error) *error = QStringLiteral("cannot create ") + dir.filePath(folder);
        return false;
    }
    for (const ImportTemplate& t : ImportTemplates()) {
        const QStringList captions =
            t.captions.isEmpty() ? ImportTemplateCaptions(t.tableName) : t.captions;
        if (captions.isEmpty()) {
            if (error) *error = QStringLiteral("no importable fields for ") + t.tableName;
            return false;
        }
        XlsWriter w;
        w.addSheet(t.fileName.left(t.fileName.size() - 4));
        for (int col = 0; col < captions.size(); ++col)
            w.setCell(0, col, captions.at(col),
                      XlsFont{false, t.required.contains(captions.at(col)) ? XlsColour(255, 0, 0)
                                                                           : XlsColour()});
        if (!w.save(dir.filePath(folder + QStringLiteral("/") + t.fileName), error)) return false;
    }
    return true;
}

}  // namespace jxc
