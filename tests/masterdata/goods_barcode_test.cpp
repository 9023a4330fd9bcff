// A barcode names at most one goods item: the add and modify windows' checks and saves and
// the goods import refuse a barcode another goods item carries; the empty barcode is none.

#include "books.h"
#include "datamodule.h"
#include "excelconn.h"
#include "fixture.h"
#include "goods_barcode_logic.h"
#include "goodsclass_logic.h"
#include "import_logic.h"
#include "spxxgl_logic.h"
#include "workbook.h"

using namespace jxc;

namespace {

class GoodsBarcodeTest : public test::AccountSetTest {
protected:
    void SetUp() override {
        AccountSetTest::SetUp();
        cid = AddGoodsClass(1);
        RenameGoodsClass(cid, QStringLiteral("化肥"));
        // X carries 6901; Y has no barcode, like many goods items.
        SaveNewGoods(input(QStringLiteral("X1"), QStringLiteral("尿素"), QStringLiteral("6901")),
                     CurrentMonth());
        SaveNewGoods(input(QStringLiteral("Y1"), QStringLiteral("磷肥"), {}), CurrentMonth());
    }
    void TearDown() override {
        CloseExcelConnection();
        AccountSetTest::TearDown();
    }
    GoodsInput input(const QString& sn, const QString& name, const QString& barcode) const {
        GoodsInput in;
        in.className = QStringLiteral("化肥");
        in.classCid = cid;
        in.classSn = GoodsClassByCid(cid).sn;
        in.sn = sn;
        in.name = name;
        in.barcode = barcode;
        in.unit = QStringLiteral("袋");
        return in;
    }
    static qint64 idOf(const QString& sn) {
        return GetFirstValue(QStringLiteral("select id from jxc_goods where g_sn=?"), {sn})
            .toLongLong();
    }
    static QStringList barcodes() {
        QStringList out;
        QSqlQuery& q = OpenSelect(
            QStringLiteral("select g_sn,g_sptm from jxc_goods where g_sn<>'00000000' order by id"));
        while (q.next()) out << q.value(0).toString() + "=" + q.value(1).toString();
        q.finish();
        return out;
    }
    qint64 cid = 0;
};

const QString kTakenByX =
    QStringLiteral("商品条码“6901”已经被商品“尿素”（编号：X1）使用，请重新输入！");

TEST_F(GoodsBarcodeTest, AddModifyAndImportRefuseABarcodeAnotherItemCarries) {
    // Adding and modifying: what the window's check says, and whether the save writes.
    struct Case {
        const char* what;
        bool modify;  // false: a new item N1; true: a change of the row `sn`
        QString sn;
        QString barcode;
        QString refusal;
    };
    const Case cases[] = {
        {"new item with X's barcode", false, "N1", "6901", kTakenByX},
        {"new item with X's barcode in blanks", false, "N1", " 6901 ", kTakenByX},
        {"Y changed to X's barcode", true, "Y1", "6901", kTakenByX},
        {"X keeps its own barcode", true, "X1", "6901", {}},
        {"new item without a barcode, as Y", false, "N2", "", {}},
        {"Y keeps none", true, "Y1", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QStringList before = barcodes();
        // A change keeps the item's name; a new item has a name of its own.
        const QString name =
            c.modify
                ? GetFirstValue(QStringLiteral("select g_name from jxc_goods where g_sn=?"), {c.sn})
                : QStringLiteral("新") + c.sn;
        GoodsInput in = input(c.sn, name, c.barcode);
        if (c.modify) {
            EXPECT_EQ(CheckModifiedGoods(in, idOf(c.sn)), c.refusal);
        } else {
            EXPECT_EQ(CheckNewGoods(in), c.refusal);
        }
        const auto save = [&] {
            if (c.modify)
                SaveModifiedGoods(idOf(c.sn), in);
            else
                SaveNewGoods(in, CurrentMonth());
        };
        if (c.refusal.isEmpty()) {
            save();
            EXPECT_EQ(BarcodeOwners(c.barcode).size(), c.barcode.isEmpty() ? 0 : 1);
        } else {
            EXPECT_THROW(save(), DbError);
            EXPECT_EQ(barcodes(), before);
        }
    }

    // The import: against the goods already there and the rows imported before it.
    const QString path = test::WriteWorkbook(programDir(), QStringLiteral("商品信息模板.xls"),
                                             {"商品编号", "商品名称", "单位", "商品条码"},
                                             {{"I1", "甲", "袋", "6901"},
                                              {"I2", "乙", "袋", " 7000 "},
                                              {"I3", "丙", "袋", "7000"},
                                              {"I4", "丁", "袋", QVariant()},
                                              {"I5", "戊", "袋", ""}});
    ClearImportMapping();
    ASSERT_TRUE(ReadImportColumns(ImportKind::Goods, path).ok);
    const ImportPreview pv = BuildImportPreview(ImportKind::Goods, path, {});
    const ImportSummary s = RunImport(
        ImportKind::Goods, path, pv, {false, false, QString::number(cid), GoodsClassByCid(cid).sn});
    EXPECT_EQ(s.imported, 3);
    EXPECT_EQ(s.failed(), 2);
    QStringList outcomes;
    for (const PreviewRow& r : LoadImportPreview()) outcomes << r.label + " " + r.status;
    EXPECT_EQ(outcomes, QStringList({
                            "[I1]甲 导入失败,商品条码已经被商品“尿素”(编号:X1)使用!",
                            "[I2]乙 导入成功",
                            "[I3]丙 导入失败,商品条码已经被商品“乙”(编号:I2)使用!",
                            "[I4]丁 导入成功",
                            "[I5]戊 导入成功",
                        }));
    EXPECT_EQ(barcodes(), QStringList({"X1=6901", "Y1=", "N2=", "I2=7000", "I4=", "I5="}));
    EXPECT_BOOKS_BALANCED();
}

}  // namespace
