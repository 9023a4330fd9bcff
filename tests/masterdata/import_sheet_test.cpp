// A workbook the import wizards cannot read: the message that blames Excel stays, and
// the line below it names the sheet looked for (named like the file) and the sheets the
// file holds, or says that the sheet is empty or the file no workbook. The wizards'
// hints say that the sheet must be named like the file.

#include <QDir>
#include <QFile>
#include <QLabel>

#include "fixture.h"
#include "import.h"
#include "import_logic.h"
#include "prompts.h"
#include "xlswriter.h"

using namespace jxc;

namespace {

class ImportSheetTest : public test::AccountSetTest {
protected:
    void TearDown() override {
        CloseExcelConnection();
        AccountSetTest::TearDown();
    }
    // A workbook of these sheets, each with a header row unless it is to stay empty.
    QString workbook(const QString& fileName, const QStringList& sheets, bool empty = false) {
        XlsWriter w;
        for (const QString& sheet : sheets) {
            w.addSheet(sheet);
            if (!empty) w.setRow(0, {"供货商名称", "商品编号", "商品名称", "单位"});
        }
        const QString path = QDir(programDir()).filePath(fileName);
        EXPECT_TRUE(w.save(path));
        return path;
    }
};

TEST_F(ImportSheetTest, RefusalNamesTheSheetLookedForAndTheSheetsTheFileHolds) {
    const QString notes = QDir(programDir()).filePath("notes.xls");
    {
        QFile f(notes);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a workbook");
    }
    struct Case {
        const char* name;
        QString path;
        QString detail;
    };
    const QList<Case> cases = {
        {"sheets named otherwise", workbook("供货商模板.xls", {"Sheet1", "价格"}),
         "要读取的工作表“供货商模板”须与文件同名，文件中的工作表：“Sheet1”、“价格”。"},
        {"no workbook", notes, "文件“notes.xls”不能作为Excel 97-2003工作簿（*.xls）读取。"},
        {"the sheet is empty", workbook("客户模板.xls", {"客户模板"}, true),
         "工作表“客户模板”中没有数据。"},
    };
    TF_Ghsgl_Import suppliers;
    suppliers.runActivate();
    TF_Spxxgl_Import goods;
    goods.runActivate();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ImportSheetProblem(c.path), c.detail);
        for (TF_ImportWizard* w :
             {static_cast<TF_ImportWizard*>(&suppliers), static_cast<TF_ImportWizard*>(&goods)}) {
            test::ScriptedPrompts prompts;
            w->openWorkbook(c.path);
            ASSERT_EQ(prompts.calls().size(), 1);
            EXPECT_EQ(prompts.calls()[0].text, kImportNotExcelText);
            EXPECT_EQ(prompts.calls()[0].detail, c.detail);
            EXPECT_EQ(count("jxc_importchk"), 0) << "no column mapped";
        }
    }
    // A sheet named like the file is read, whatever else the file holds.
    const QString right = workbook("供货商模板.xls", {"Sheet1", "供货商模板"});
    EXPECT_EQ(ReadImportColumns(ImportKind::Ghs, right).columnCount, 4);
    EXPECT_EQ(count("jxc_importchk"), 4);
}

TEST_F(ImportSheetTest, HintsSayTheSheetIsNamedLikeTheFile) {
    TF_Spxxgl_Import goods;
    TF_Ghsgl_Import suppliers;
    TF_Khgl_Import customers;
    for (QWidget* w : std::initializer_list<QWidget*>{&goods, &suppliers, &customers}) {
        bool said = false;
        for (const QLabel* l : w->findChildren<QLabel*>())
            said = said || l->text().contains("读取的工作表须与文件同名");
        EXPECT_TRUE(said) << w->metaObject()->className();
    }
}

}  // namespace
