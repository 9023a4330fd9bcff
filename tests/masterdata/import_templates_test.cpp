// The import templates as another program reads them: one sheet named like the file,
// the captions in the first row, those of the columns an import cannot do without in
// red (the bill windows' hint: "模板中标题为红色的列,要求必须输入！").

#include "import_templates.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "qt_print.h"
#include "xls_support.h"

using namespace jxc;
using namespace jxc::test;

// The templates are written once into a temporary directory and then read back one by one, so the
// check covers the saved files and not the definitions in memory.
TEST(ImportTemplates, RequiredColumnTitlesAreRedTheOthersPlain) {
    struct Case {
        const char* file;
        QStringList captions;
        QStringList red;
    };
    const QList<Case> cases = {
        {"商品信息模板.xls",
         {"商品编号", "商品名称", "单位", "规格型号", "颜色", "商品条码", "最低库存", "预设进价",
          "预设售价", "生产厂商", "备注"},
         {"商品编号", "商品名称", "单位"}},
        {"供货商模板.xls",
         {"供货商名称", "联系人", "联系电话", "供货商类型", "所属地区", "联系地址", "备注"},
         {"供货商名称"}},
        {"客户模板.xls",
         {"客户名称", "联系人", "联系电话", "客户类型", "所属地区", "联系地址", "备注"},
         {"客户名称"}},
        {"会员信息模板.xls",
         {"会员编号", "会员名称", "会员积分", "联系电话", "加入日期", "备注"},
         {"会员名称"}},
        {"采购进货单模板.xls",
         {"商品编号", "商品名称", "单位", "规格型号", "颜色", "单价", "数量"},
         {"商品编号", "单价", "数量"}},
        {"商品销售单模板.xls",
         {"商品编号", "商品名称", "单位", "规格型号", "颜色", "单价", "打折率", "数量"},
         {"商品编号", "单价", "打折率", "数量"}},
        {"库存调拨单模板.xls",
         {"商品编号", "名称", "单位", "规格型号", "颜色", "数量"},
         {"商品编号", "名称", "数量"}},
    };
    QTemporaryDir dir;
    QString error;
    ASSERT_TRUE(WriteImportTemplates(dir.path(), &error)) << error.toStdString();
    // Equal sizes keep the table complete: a template added to the program without a case here
    // fails before the loop starts.
    ASSERT_EQ(ImportTemplates().size(), cases.size());
    for (const Case& c : cases) {
        const QString file = QString::fromUtf8(c.file);
        SCOPED_TRACE(c.file);
        // The files are looked for in the subfolder 模板文件 below the directory that was handed to
        // the writer.
        const QList<XlrdSheet> sheets =
            ReadWithXlrd(QDir(dir.path()).filePath(QStringLiteral("模板文件/") + file), true);
        ASSERT_EQ(sheets.size(), 1);
        const XlrdSheet& sheet = sheets.first();
        // Cutting four characters removes ".xls", so 客户模板.xls must hold a sheet called 客户模板.
        EXPECT_EQ(sheet.name, file.left(file.size() - 4));
        // One row means captions alone, with no sample record that an import could take for data.
        ASSERT_EQ(sheet.rows.size(), 1);
        EXPECT_EQ(sheet.rows.first(), c.captions);
        for (int col = 0; col < c.captions.size(); ++col) {
            const XlrdFont& font = sheet.fonts.first().at(col);
            // For 客户模板.xls, column 0 (客户名称) has to be pure red, while column 1 (联系人) has to keep
            // the default colour.
            const bool red = c.red.contains(c.captions.at(col));
            EXPECT_EQ(font.colour, red ? XlsColour(255, 0, 0) : XlsColour()) << col;
            EXPECT_FALSE(font.bold) << col;
        }
    }
}
