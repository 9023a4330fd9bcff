#pragma once
// The Excel templates of the imports, laid down in the folder 模板文件 next to the
// program: one workbook per import whose one sheet is named like the file without
// ".xls" and whose first row holds the captions of the importable fields, those of
// the columns an import cannot do without in red ("模板中标题为红色的列,要求必须输入！").

#include <QList>
#include <QString>
#include <QStringList>

namespace jxc {

struct ImportTemplate {
    QString fileName;   // e.g. "商品信息模板.xls"
    QString tableName;  // i_tablename of its fields in jxc_import
    // Captions of the columns a row must fill: rows without them are refused.
    QStringList required;
    // Fixed header row of a template whose import reads its columns by position
    // (the bill line imports); empty: the captions of the table's fields.
    QStringList captions = {};
};

// Every template the program ships, in writing order.
const QList<ImportTemplate>& ImportTemplates();
// The header row of a template of importable fields: their captions, in the order of
// the fixed field list.
QStringList ImportTemplateCaptions(const QString& tableName);
// Writes every template into <programDir>/模板文件 (replacing older copies).
// False with a message when a file cannot be written.
bool WriteImportTemplates(const QString& programDir, QString* error = nullptr);

}  // namespace jxc
