// Goods labels: the queue's add, change and delete with their refusals, the labels a
// queue stands for, the layout saved, reloaded and restored, and every barcode type
// against valid and invalid contents through the encoder.

#include "tmdy_logic.h"

#include <gtest/gtest.h>

#include "admin_access_logic.h"
#include "bill_window_logic.h"
#include "books.h"
#include "datamodule.h"
#include "fixture.h"
#include "globals.h"
#include "helpers.h"
#include "seeds.h"
#include "tmdy_barcode_logic.h"
#include "tmset_logic.h"

using namespace jxc;
namespace seed = jxc::test::seed;

namespace {

// Checks goods labels from the print queue through the layout to the encoded bars. The queue tests
// use goods A with an EAN-13 code and goods B with none, and read jxc_tm back after the calls;
// QueuedLabels then turns a queue row into as many labels as its count. The layout test saves,
// reloads and spoils a LabelLayout. The barcode tests need no account set and hand EncodeBarcode a
// type number, which is a position in BarcodeTypeNames. The role in the global curRoleSn decides
// whether changes are accepted, so SetUp sets it and TearDown clears it.
class LabelTest : public test::AccountSetTest {
protected:
    void SetUp() override {
        test::AccountSetTest::SetUp();
        seed::SeedPostingMasterData(seed::kSalesHandlerName);
        curRoleSn = kAdministratorRole;
        ExecSql("update jxc_goods set g_sptm='6901234567892' where g_sn=?", {seed::kGoodsA});
        ExecSql("update jxc_goods set g_sptm='' where g_sn=?", {seed::kGoodsB});
        // A role without the label right (qtcz position 14).
        ExecSql(
            "insert into jxc_role (r_sn,r_name,cggl,xsgl,kcgl,tjgl,rcgl,qtcz) "
            "values ('100002','店员','1','1','1','1','1','111111111111101')");
    }
    void TearDown() override {
        curRoleSn.clear();
        test::AccountSetTest::TearDown();
    }
    // Rows come back in the order they were queued, with code and count joined by a bar, so goods
    // A with a count of 3 reads as its code followed by |3.
    QStringList queue() {
        return test::rowsOf("select g_sn,tm_sl from jxc_tm order by id", {}, {"g_sn", "tm_sl"});
    }
};

// Ready answers to the question AddLabelGoods asks when the goods are already in the queue.
const auto yes = [] { return true; };
const auto no = [] { return false; };

}  // namespace

// ----------------------------------------------------------------- the queue

TEST_F(LabelTest, QueueAddChangeAndDelete) {
    using A = LabelQueueAdd;
    struct Step {
        const char* name;
        // The call is stored here and made later in the loop, so a step finds the queue as the
        // step before it left it.
        std::function<LabelQueueAdd()> add;
        A::Outcome outcome;
        QString message;
        QStringList queueAfter;
    };
    // Counts how often the question is asked. The first add finds no row and asks nothing, the
    // second asks once, and the third brings an uncounted answer, so 1 is expected at the end.
    int asked = 0;
    const auto countingYes = [&asked] {
        ++asked;
        return true;
    };
    // A repeated add raises the count, 3 and 2 making 5, while the answer no leaves it at 5. Zero
    // is accepted when goods are added, unlike in ChangeLabelCount below, and 10000 is over the
    // limit named in the message.
    const QList<Step> steps = {
        {"typed with spaces",
         [&] { return AddLabelGoods(" " + seed::kGoodsA + " ", 3, countingYes); },
         A::Inserted,
         {},
         {seed::kGoodsA + "|3"}},
        {"again, answered yes",
         [&] { return AddLabelGoods(seed::kGoodsA, 2, countingYes); },
         A::Added,
         {},
         {seed::kGoodsA + "|5"}},
        {"again, answered no",
         [&] { return AddLabelGoods(seed::kGoodsA, 4, no); },
         A::Kept,
         {},
         {seed::kGoodsA + "|5"}},
        {"no barcode: queued all the same",
         [&] { return AddLabelGoods(seed::kGoodsB, 0, yes); },
         A::Inserted,
         {},
         {seed::kGoodsA + "|5", seed::kGoodsB + "|0"}},
        {"an unknown code",
         [&] { return AddLabelGoods("99999999", 1, yes); },
         A::Refused,
         "系统中没有所查询的商品，请核对后输入！",
         {seed::kGoodsA + "|5", seed::kGoodsB + "|0"}},
        {"nothing typed",
         [&] { return AddLabelGoods("  ", 1, yes); },
         A::Refused,
         "请输入商品编号！",
         {seed::kGoodsA + "|5", seed::kGoodsB + "|0"}},
        {"a count of five digits",
         [&] { return AddLabelGoods(seed::kGoodsB, 10000, yes); },
         A::Refused,
         "打印数量必须是0到9999之间的整数！",
         {seed::kGoodsA + "|5", seed::kGoodsB + "|0"}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        const LabelQueueAdd r = s.add();
        EXPECT_EQ(r.outcome, s.outcome);
        EXPECT_EQ(r.message, s.message);
        EXPECT_EQ(queue(), s.queueAfter);
    }
    EXPECT_EQ(asked, 1);

    // ChangeLabelCount finds its row by id, whereas adding and deleting go by the goods code.
    const int idB = GetFirstValue("select id from jxc_tm where g_sn=?", {seed::kGoodsB}).toInt();
    EXPECT_EQ(ChangeLabelCount(idB, 0), "数量必须大于0！");
    EXPECT_EQ(ChangeLabelCount(idB, -2), "数量必须大于0！");
    EXPECT_EQ(queue(), (QStringList{seed::kGoodsA + "|5", seed::kGoodsB + "|0"}));
    EXPECT_EQ(ChangeLabelCount(idB, 2), QString());
    EXPECT_EQ(queue(), (QStringList{seed::kGoodsA + "|5", seed::kGoodsB + "|2"}));

    // The labels: A five times with its barcode, B twice with none.
    const QList<LabelItem> labels = QueuedLabels();
    // 5 labels for A and 2 for B make 7, and the first and last of them show that the labels
    // follow the order of the queue.
    ASSERT_EQ(labels.size(), 7);
    EXPECT_EQ(labels.first(), (LabelItem{seed::kGoodsA, "6901234567892"}));
    EXPECT_EQ(labels.last(), (LabelItem{seed::kGoodsB, ""}));

    // Deleting takes the row away with its whole count of 5, not one label at a time.
    EXPECT_EQ(DeleteLabelGoods(seed::kGoodsA), QString());
    EXPECT_EQ(queue(), QStringList{seed::kGoodsB + "|2"});
    EXPECT_BOOKS_BALANCED();
}

// Without right qtcz/14 nothing in the queue or the layout changes.
TEST_F(LabelTest, OtherRolesAreRefused) {
    // The row is there before the role changes, and the values tried below would be accepted from
    // the administrator, so the missing right is the reason left for a refusal.
    ExecSql("insert into jxc_tm (g_sn,tm_sl) values (?,1)", {seed::kGoodsA});
    const int id = GetFirstValue("select id from jxc_tm").toInt();
    const QStringList layoutBefore = test::dumpTable("jxc_tmdy");
    curRoleSn = QStringLiteral("100002");
    const QString refusal = QStringLiteral("您没有权限进行条码打印！");
    EXPECT_EQ(AddLabelGoods(seed::kGoodsA, 1, yes).message, refusal);
    EXPECT_EQ(ChangeLabelCount(id, 5), refusal);
    EXPECT_EQ(DeleteLabelGoods(seed::kGoodsA), refusal);
    LabelLayout l = LoadLabelLayout();
    // 3 differs from the stored default of 1, so a save that went through would show in the table
    // dump.
    l.num = 3;
    EXPECT_EQ(SaveLabelLayout(l), refusal);
    EXPECT_EQ(queue(), QStringList{seed::kGoodsA + "|1"});
    EXPECT_EQ(test::dumpTable("jxc_tmdy"), layoutBefore);
    EXPECT_BOOKS_BALANCED();
}

// The goods panel: goods with a barcode, enabled, not the discount item, found by a part
// of the name, short code or code in any case.
TEST_F(LabelTest, GoodsPanelListsLabelledGoods) {
    // With a barcode on every goods, B cannot be missing from the list for want of one; g_jy is
    // what hides it.
    ExecSql("update jxc_goods set g_sptm='6901234567892'");
    ExecSql("update jxc_goods set g_jy=1 where g_sn=?", {seed::kGoodsB});
    // OpenLabelGoods refills the shared query Q_Goods8, and this helper reads the goods code from
    // its column 0, so a new first column in that query would break the expectations below.
    const auto listed = [](const QString& text) {
        OpenLabelGoods(text);
        QSqlQueryModel* m = F_DataModule->NamedQuery("Q_Goods8");
        QStringList out;
        for (int r = 0; r < m->rowCount(); ++r) out << m->data(m->index(r, 0)).toString();
        return out;
    };
    EXPECT_EQ(listed(""), QStringList{seed::kGoodsA});
    const QString jm = GetFirstValue("select g_jm from jxc_goods where g_sn=?", {seed::kGoodsA});
    const QString name =
        GetFirstValue("select g_name from jxc_goods where g_sn=?", {seed::kGoodsA});
    EXPECT_EQ(listed(jm.toLower()), QStringList{seed::kGoodsA});
    EXPECT_EQ(listed(name.right(1)), QStringList{seed::kGoodsA});
    EXPECT_EQ(listed(seed::kGoodsA.right(3)), QStringList{seed::kGoodsA});
    // The percent sign has to be searched for as a plain character. Taken as a LIKE wildcard it
    // would match any text and list goods A.
    EXPECT_EQ(listed("%"), QStringList{});
    EXPECT_EQ(listed("00000000"), QStringList{});
}

// ----------------------------------------------------------------- the layout

TEST_F(LabelTest, LayoutSavedReloadedAndDefaultsRestored) {
    const LabelLayout defaults = DefaultLabelLayout();
    // The values the table is created with.
    EXPECT_EQ(defaults.width, 100);
    EXPECT_EQ(defaults.height, 30);
    EXPECT_EQ(defaults.num, 1);
    EXPECT_EQ(defaults.padding, 150);
    EXPECT_TRUE(defaults.titleDisp);
    EXPECT_EQ(defaults.title, "Tarvex软件标题");
    EXPECT_EQ(defaults.code, "1234567890");
    EXPECT_EQ(defaults.codeTop, 22);
    EXPECT_EQ(defaults.codeHeight, 50);
    // The number is a position in BarcodeTypeNames. Reordering that list would give a saved 14
    // another meaning, which the next check would show.
    EXPECT_EQ(defaults.codeType, 14);
    EXPECT_EQ(BarcodeTypeNames().value(defaults.codeType), "bcCodeEAN13");
    EXPECT_TRUE(defaults.codeDisp);
    EXPECT_TRUE(defaults.footDisp);
    EXPECT_EQ(defaults.foot, "Tarvex软件脚注");
    EXPECT_EQ(defaults.footTop, 94);
    EXPECT_EQ(LoadLabelLayout(), defaults);

    // The values go in by position, in the order LabelLayout declares its fields, so a field added
    // in the middle shifts those after it. Neighbouring numbers differ, so two columns mixed up in
    // saving or loading would show. The title holds a line break that has to survive the round
    // trip.
    LabelLayout changed{60, 40, 2, 12,    false, "第一行\n第二行", 3, 4,  5,  1, "ABC-1", 6,
                        7,  8,  3, false, true,  "脚注",           9, 10, 11, 2};
    EXPECT_EQ(SaveLabelLayout(changed), QString());
    EXPECT_EQ(LoadLabelLayout(), changed);
    // A save overwrites the one row. With a second row it would be unclear which layout the next
    // load returns.
    EXPECT_EQ(count("jxc_tmdy"), 1);
    changed.num = 4;
    EXPECT_EQ(SaveLabelLayout(changed), QString());
    EXPECT_EQ(LoadLabelLayout(), changed);
    EXPECT_EQ(count("jxc_tmdy"), 1);

    // Without a row the defaults are shown, and a save creates the row.
    ExecSql("delete from jxc_tmdy");
    EXPECT_EQ(LoadLabelLayout(), defaults);
    EXPECT_EQ(SaveLabelLayout(changed), QString());
    EXPECT_EQ(LoadLabelLayout(), changed);

    // Out of range: nothing saved.
    struct Case {
        const char* name;
        std::function<void(LabelLayout&)> spoil;
    };
    // Each case breaks one field of a layout that was saved without complaint just before. Types
    // count from 0, so BarcodeTypeCount itself is the first number past the list.
    const QList<Case> cases = {
        {"no labels per row", [](LabelLayout& l) { l.num = 0; }},
        {"a paper of no width", [](LabelLayout& l) { l.width = 0; }},
        {"an unknown barcode type", [](LabelLayout& l) { l.codeType = BarcodeTypeCount; }},
        {"an unknown alignment", [](LabelLayout& l) { l.footAlign = 3; }},
        {"a negative margin", [](LabelLayout& l) { l.titleLeft = -1; }},
        {"a title of 65 characters", [](LabelLayout& l) { l.title = QString(65, 'x'); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy for each case, so that an earlier spoiled field cannot be the cause of a
        // later refusal.
        LabelLayout bad = changed;
        c.spoil(bad);
        // The wording is left open: a text that is not empty means refused, and the reload shows
        // that the stored layout did not change.
        EXPECT_FALSE(SaveLabelLayout(bad).isEmpty());
        EXPECT_EQ(LoadLabelLayout(), changed);
    }
}

// ----------------------------------------------------------------- barcodes

// Every type of the list against contents it holds and contents it must refuse.
TEST(LabelBarcode, TypesAgainstContents) {
    // The count serves as the upper bound for type numbers, so it has to match the length of the
    // list of names.
    ASSERT_EQ(BarcodeTypeNames().size(), BarcodeTypeCount);
    struct Case {
        const char* type;
        const char* content;
        bool encodable;
        const char* text = nullptr;  // the digits printed, when checked
    };
    // EAN and UPC-A contents may come with or without their check digit: it is worked out when
    // missing and compared when given. For 1234567 the weights 3, 1, 3 and so on give
    // 3+2+9+4+15+6+21 = 60, already a multiple of 10, so the digit is 0; 12345670 passes and
    // 12345671 fails. For 690123456789, with weights starting at 1, the sum is 128 and the digit
    // is 2.
    const QList<Case> cases = {
        {"bcCode_2_5_interleave", "1234567890", true},
        {"bcCode_2_5_interleave", "12A4", false},
        {"bcCode_2_5_industrail", "123456", true},
        {"bcCode_2_5_industrail", "12AB", false},
        {"bcCode_2_5_matrix", "123456", true},
        {"bcCode_2_5_matrix", "ABC", false},
        {"bcCode39", "ABC-123", true},
        {"bcCode39", "AB~1", false},
        {"bcCode39Extended", "abc~1", true},
        {"bcCode39Extended", "条码", false},
        {"bcCode128A", "ABC123", true},
        {"bcCode128B", "Abc123", true},
        {"bcCode128C", "123456", true},
        {"bcCode128B", "条码", false},
        {"bcCode93", "ABC123", true},
        {"bcCode93Extended", "abc123", true},
        {"bcCodeMSI", "123456", true},
        {"bcCodeMSI", "12A", false},
        {"bcCodePostNet", "12345", true},
        {"bcCodePostNet", "123456789", true},
        {"bcCodePostNet", "1234567890", false},  // neither ZIP, ZIP+4 nor delivery point
        {"bcCodePostNet", "1234A", false},
        {"bcCodeCodabar", "A123456B", true},
        {"bcCodeCodabar", "123", false},
        {"bcCodeEAN8", "1234567", true, "12345670"},
        {"bcCodeEAN8", "12345670", true, "12345670"},
        {"bcCodeEAN8", "12345671", false},  // wrong check digit
        {"bcCodeEAN8", "123456", false},    // wrong length
        {"bcCodeEAN8", "12345A7", false},   // a letter
        {"bcCodeEAN13", "690123456789", true, "6901234567892"},
        {"bcCodeEAN13", "6901234567892", true, "6901234567892"},
        {"bcCodeEAN13", "6901234567893", false},
        {"bcCodeEAN13", "69012345", false},
        {"bcCodeEAN13", "690123456789X", false},
        {"bcCodeEAN13", "", false},
        {"bcCodeUPC_A", "03600029145", true},
        {"bcCodeUPC_A", "036000291452", true},
        {"bcCodeUPC_A", "036000291453", false},
        {"bcCodeUPC_A", "0360002914", false},
        {"bcCodeUPC_E0", "123456", true},
        {"bcCodeUPC_E0", "1123456", false},  // number system 1 is UPC-E1
        {"bcCodeUPC_E1", "123456", true},
        {"bcCodeUPC_E1", "12345", false},
        {"bcCodeUPC_Supp2", "12", true},
        {"bcCodeUPC_Supp2", "123", false},
        {"bcCodeUPC_Supp5", "12345", true},
        {"bcCodeUPC_Supp5", "1234", false},
        {"bcCodeEAN128A", "[01]09501101530003", true},
        {"bcCodeEAN128B", "(01)09501101530003(10)AB12", true},
        {"bcCodeEAN128C", "1234567890", false},          // no application identifier
        {"bcCodeEAN128B", "[01]09501101530004", false},  // wrong check digit
    };
    for (const Case& c : cases) {
        const QString type = QLatin1String(c.type);
        SCOPED_TRACE(QString(type + " " + QString::fromUtf8(c.content)).toStdString());
        // indexOf gives -1 for a name that is not in the list, and the encoder refuses -1 as well.
        // The type in a row expected to fail must therefore be spelt exactly, or the row passes
        // for the wrong reason.
        const EncodedBarcode b =
            EncodeBarcode(BarcodeTypeNames().indexOf(type), QString::fromUtf8(c.content));
        EXPECT_EQ(b.ok, c.encodable) << b.error.toStdString();
        if (b.ok) {
            EXPECT_FALSE(b.bars.isEmpty());
            EXPECT_GT(b.width, 0);
            EXPECT_GT(b.height, 0);
            // No bar may reach beyond the size reported for the whole code. The allowance of 1e-3
            // takes up floating-point rounding, since position and width are added before the
            // comparison.
            for (const BarcodeBar& bar : b.bars) {
                EXPECT_GE(bar.x, 0);
                EXPECT_LE(bar.x + bar.width, b.width + 1e-3);
                EXPECT_LE(bar.y + bar.height, b.height + 1e-3);
            }
            if (c.text) {
                EXPECT_EQ(b.text, QLatin1String(c.text));
            }
        } else {
            EXPECT_FALSE(b.error.isEmpty());
        }
    }
    EXPECT_FALSE(EncodeBarcode(-1, "123").ok);
    EXPECT_FALSE(EncodeBarcode(BarcodeTypeCount, "123").ok);
}

// The test label prints in every type: the stored sample where the type takes it, else a
// sample of the type's own ("1234567890" is too short for an EAN-13).
TEST(LabelBarcode, TestLabelHasAContentInEveryType) {
    const QString stored = DefaultLabelLayout().code;
    const auto type = [](const char* name) { return BarcodeTypeNames().indexOf(name); };
    // Types that can encode ten digits keep the stored 1234567890. The others get a sample in
    // their own form: Codabar has a letter at either end, EAN-13 has twelve digits and leaves the
    // check digit to the encoder, and EAN-128 has a complete 14-digit number after [01], where the
    // weighted sum of 109 gives the final 1.
    const QList<std::pair<const char*, const char*>> printed = {
        {"bcCode_2_5_interleave", "1234567890"},
        {"bcCode39", "1234567890"},
        {"bcCode128C", "1234567890"},
        {"bcCodeMSI", "1234567890"},
        {"bcCodePostNet", "12345"},
        {"bcCodeCodabar", "A1234567890B"},
        {"bcCodeEAN8", "1234567"},
        {"bcCodeEAN13", "123456789012"},
        {"bcCodeUPC_A", "12345678901"},
        {"bcCodeUPC_E1", "123456"},
        {"bcCodeUPC_Supp2", "12"},
        {"bcCodeUPC_Supp5", "12345"},
        {"bcCodeEAN128B", "[01]12345678901231"},
    };
    for (const auto& [name, content] : printed)
        EXPECT_EQ(TestLabelContent(type(name), stored), QLatin1String(content)) << name;
    // This loop also reaches the types missing from the table above, so a new type without a
    // sample that encodes fails here.
    for (int t = 0; t < BarcodeTypeCount; ++t) {
        SCOPED_TRACE(BarcodeTypeNames().at(t).toStdString());
        const EncodedBarcode sample = EncodeBarcode(t, SampleBarcode(t));
        EXPECT_TRUE(sample.ok) << sample.error.toStdString();
        EXPECT_TRUE(EncodeBarcode(t, TestLabelContent(t, stored)).ok);
    }
    // A stored sample the type takes is printed as stored, even a full code.
    EXPECT_EQ(TestLabelContent(type("bcCodeEAN13"), "6901234567892"), "6901234567892");
    // An empty stored sample cannot be encoded as EAN-13, so the type's own sample is used.
    EXPECT_EQ(TestLabelContent(type("bcCodeEAN13"), ""), "123456789012");
    // A type number outside the list gives an empty string, at either end of the range.
    EXPECT_EQ(SampleBarcode(-1), "");
    EXPECT_EQ(SampleBarcode(BarcodeTypeCount), "");
}

// The label queued from a bill window's menu joins the same queue the window shows.
TEST_F(LabelTest, LabelQueuedFromABillJoinsTheQueue) {
    EXPECT_TRUE(AddGoodsToBarcodeList(seed::kGoodsA));
    // The second call finds the goods already queued, answers false and leaves the count alone,
    // which the single label at the end confirms. Unlike AddLabelGoods, it takes no question to
    // ask.
    EXPECT_FALSE(AddGoodsToBarcodeList(seed::kGoodsA));
    OpenLabelQueue();
    QSqlQueryModel* m = F_DataModule->NamedQuery("Q_Tm");
    ASSERT_EQ(m->rowCount(), 1);
    // The column is looked up by name, so this check does not depend on the column order of Q_Tm.
    EXPECT_EQ(m->data(m->index(0, m->record().indexOf("g_sptm"))).toString(), "6901234567892");
    EXPECT_EQ(QueuedLabels(), (QList<LabelItem>{{seed::kGoodsA, "6901234567892"}}));
}
