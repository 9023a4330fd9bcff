// The number boxes of the master-data windows under the rule for numbers: what is typed
// is refused with the box's text and nothing saved, or saved exactly; and the windows'
// typed length limits are the ones the imports apply.

#include <QComboBox>
#include <QLineEdit>
#include <cmath>

#include "books.h"
#include "fixture.h"
#include "ghsgl.h"
#include "globals.h"
#include "goodsclass.h"
#include "goodsclass_logic.h"
#include "hostile_numbers.h"
#include "khgl.h"
#include "modal.h"
#include "partner_logic.h"
#include "prompts.h"
#include "spxxgl.h"
#include "spxxgl_add.h"
#include "spxxgl_logic.h"
#include "spxxgl_price.h"
#include "user.h"
#include "user_logic.h"

using namespace jxc;
using jxc::test::HostileAccepted;
using jxc::test::HostileNumber;
using jxc::test::HostileNumbers;

namespace {

// Finds a widget by object name. A function that returns a value cannot use ASSERT, so a missing
// or renamed widget is recorded as a failure with its name and null is still returned.
template <class T>
T* child(QWidget* w, const char* name) {
    T* c = w->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
}

// Gives each test its own account set with one goods class to file goods under. The windows live
// in the program's global pointers, so whatever a test opens has to be taken down here and not in
// the test.
class HostileBoxesTest : public test::AccountSetTest {
protected:
    void SetUp() override {
        AccountSetTest::SetUp();
        curAdminName = QStringLiteral("admin");
        cid_ = AddGoodsClass(1);
        RenameGoodsClass(cid_, QStringLiteral("化肥"));
    }
    // The windows go before the base class takes the account set away, and each global pointer is
    // set to null so that the next test cannot reach a deleted window.
    void TearDown() override {
        SetModalHandler({});
        delete F_Spxxgl;  // owns the goods windows it opened
        F_Spxxgl = nullptr;
        // Only cleared, not deleted: both windows were built with F_Spxxgl as parent and went with
        // it, so a delete here would free them twice.
        F_Spxxgl_Add = nullptr;
        F_Spxxgl_Price_Modi = nullptr;
        // delete binds tighter than the comma, so the window is deleted first and the pointer
        // cleared after. Deleting null does nothing, which covers the tests that never open this
        // window.
        delete F_User_Add, F_User_Add = nullptr;
        delete F_Ghsgl_Add, F_Ghsgl_Add = nullptr;
        delete F_Khgl_Add, F_Khgl_Add = nullptr;
        curAdminName.clear();
        AccountSetTest::TearDown();
    }
    // Opens the goods list before the add window, which needs it as parent. Each call replaces the
    // global pointers without deleting the old windows, so call it once per test.
    TF_Spxxgl_Add* addWindow() {
        F_Spxxgl = new TF_Spxxgl;
        F_Spxxgl->runActivate();
        F_Spxxgl_Add = new TF_Spxxgl_Add(F_Spxxgl);
        F_Spxxgl_Add->runActivate();
        return F_Spxxgl_Add;
    }
    qint64 cid_ = 0;
};

// Gives the text expected for input that is refused. NaN and infinity both count as not a number;
// a finite value can only have been refused for its size, so 1e308 gives the out-of-range text.
QString refusalOf(const QString& text, const NumberField& field) {
    return std::isfinite(NumberOrNaN(text, field)) ? field.outOfRangeMessage()
                                                   : field.notNumberMessage();
}

TEST_F(HostileBoxesTest, GoodsAddWindowPriceAndQuantityBoxes) {
    TF_Spxxgl_Add* add = addWindow();
    struct Box {
        const char* name;
        const NumberField& field;
        const char* column;
    };
    const Box boxes[] = {{"EditJj", GoodsPurchasePriceField(), "g_jj"},
                         {"EditSj", GoodsSalePriceField(), "g_sj"},
                         {"EditQty", GoodsOpeningQtyField(), "g_kc"}};
    int n = 0;
    for (const Box& box : boxes) {
        for (const HostileNumber& c : HostileNumbers()) {
            SCOPED_TRACE(std::string(box.name) + ": " + c.label);
            // A new code for each attempt, W1, W2 and so on, so that goods saved by an earlier
            // pass neither clash with this one nor get read back in its place.
            const QString sn = QStringLiteral("W%1").arg(++n);
            add->classTree()->selectCid(cid_);
            add->confirmClass();
            child<QLineEdit>(add, "EditSn")->setText(sn);
            child<QLineEdit>(add, "EditName")->setText(QStringLiteral("商品") + sn);
            QComboBox* unit = child<QComboBox>(add, "ComboDw");
            // Signals are held back so that setting the unit from code does not set off whatever
            // the window has connected to the box.
            unit->blockSignals(true);
            unit->setCurrentText(QStringLiteral("袋"));
            unit->blockSignals(false);
            // No opening stock while a price is tried, and a price of 1 while the quantity
            // is, so that no question about a cost of 0 comes up.
            const bool quantity = box.field.kind == NumberKind::Quantity;
            child<QLineEdit>(add, "EditJj")->setText(QStringLiteral("1"));
            child<QLineEdit>(add, "EditSj")->setText(QStringLiteral("1"));
            child<QLineEdit>(add, "EditQty")->setText(quantity ? "1" : "0");
            // Has to come after the three defaults, since it overwrites one of them. For EditSj
            // the purchase price stays 1, the quantity stays 0 and only the sale price is hostile.
            child<QLineEdit>(add, box.name)->setText(c.text);
            test::ScriptedPrompts prompts;
            add->save();
            if (HostileAccepted(c, quantity)) {
                EXPECT_TRUE(prompts.texts().isEmpty()) << prompts.texts().join("|").toStdString();
                // The column name is joined into the text because SQL cannot bind one; the code is
                // bound. The comparison is exact, with no tolerance, so a rounded value fails.
                EXPECT_EQ(test::StoredNumber(QStringLiteral("select ") + box.column +
                                                 " from jxc_goods where g_sn=?",
                                             {sn}),
                          c.stored);
            } else {
                // Comparing the whole list also fails on a second prompt. After a refusal neither
                // table may hold the code, which would show up a save that stopped halfway.
                EXPECT_EQ(prompts.texts(), QStringList{refusalOf(c.text, box.field)});
                EXPECT_EQ(count("jxc_goods", "g_sn=?", {sn}), 0);
                EXPECT_EQ(count("jxc_kcsp", "g_sn=?", {sn}), 0);
            }
        }
    }
    EXPECT_TRUE(test::NoInfiniteAmount());
    EXPECT_TRUE(
        test::AmountsPresent("jxc_goods", {"g_jj", "g_sj", "g_kc", "g_cbj"}, "g_sn<>'00000000'"));
    EXPECT_BOOKS_BALANCED();
}

TEST_F(HostileBoxesTest, NamedPriceWindow) {
    addWindow();
    GoodsInput in;
    in.className = QStringLiteral("化肥");
    in.classCid = cid_;
    in.classSn = GoodsClassByCid(cid_).sn;
    in.sn = QStringLiteral("P1");
    in.name = QStringLiteral("甲");
    in.unit = QStringLiteral("袋");
    SaveNewGoods(in, CurrentMonth());
    EnsureGoodsPrices(QStringLiteral("P1"));
    const qint64 id = GetFirstValue("select min(id) from jxc_goodsprice").toLongLong();
    F_Spxxgl_Price_Modi = new TF_Spxxgl_Price_Modi(F_Spxxgl);
    // The window edits the price row whose id it is given, so this is set before the loop
    // activates it.
    F_Spxxgl_Price_Modi->priceId = id;
    // The box takes at most 8 characters.
    struct Case {
        // An empty refusal means the text is accepted, and only then is stored compared.
        QString typed;
        QString refusal;
        double stored;
    };
    // 1e308 is a finite double, so it is refused for its size; 1e12 is ten times the limit of
    // 1e11. ￥1,234.5 fills the 8 characters exactly and is read without its currency sign and
    // comma.
    const Case cases[] = {
        {"abc95", "价格必须为数字！", 0},  // used to be saved as 0
        {"nan", "价格必须为数字！", 0},
        {"-inf", "价格必须为数字！", 0},
        {"1e308", "价格超出范围（绝对值不能超过100000000000）", 0},
        {"1e12", "价格超出范围（绝对值不能超过100000000000）", 0},
        {"￥1,234.5", {}, 1234.5},
        {"-0", {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        // Back to 7 on each pass, a price no case stores. A refusal must leave the 7, and -0 must
        // really turn it into 0.
        UpdateGoodsPrice(id, QStringLiteral("售价1"), 7);
        F_Spxxgl_Price_Modi->runActivate();
        child<QLineEdit>(F_Spxxgl_Price_Modi, "EditPrice")->setText(c.typed);
        test::ScriptedPrompts prompts;
        F_Spxxgl_Price_Modi->save();
        if (c.refusal.isEmpty()) {
            EXPECT_TRUE(prompts.texts().isEmpty());
            EXPECT_EQ(test::StoredNumber("select gp_price from jxc_goodsprice where id=?", {id}),
                      c.stored);
        } else {
            EXPECT_EQ(prompts.texts(), QStringList{c.refusal});
            EXPECT_EQ(test::StoredNumber("select gp_price from jxc_goodsprice where id=?", {id}),
                      7);
        }
    }
    EXPECT_BOOKS_BALANCED();
}

TEST_F(HostileBoxesTest, CommissionBox) {
    F_User_Add = new TF_User_Add;
    struct Case {
        QString typed;
        QString refusal;
    };
    // The percent sign is dropped on reading, so 5% is stored as 5, while nan% is still not a
    // number once the sign is gone.
    const Case cases[] = {{"1e308", "提成比例超出范围（绝对值不能超过100000000000）"},
                          {"nan%", "提成比例必须是数字！"},
                          {"inf", "提成比例必须是数字！"},
                          {"5%", {}}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        F_User_Add->runActivate();
        child<QLineEdit>(F_User_Add, "tname")->setText(QStringLiteral("员工%1").arg(++n));
        child<QLineEdit>(F_User_Add, "ttc")->setText(c.typed);
        const int before = count("jxc_user");
        test::ScriptedPrompts prompts;
        F_User_Add->saveValue();
        if (c.refusal.isEmpty()) {
            EXPECT_EQ(count("jxc_user", "u_tc=5"), 1);
        } else {
            // value(0) gives an empty string when nothing was prompted, so a missing refusal fails
            // the comparison instead of reading past the end of the list.
            EXPECT_EQ(prompts.texts().value(0), c.refusal);
            EXPECT_EQ(count("jxc_user"), before);
        }
    }
    EXPECT_BOOKS_BALANCED();
}

TEST_F(HostileBoxesTest, WindowsLimitsAreTheImportsLimits) {
    TF_Spxxgl_Add* add = addWindow();
    EXPECT_EQ(child<QLineEdit>(add, "EditSn")->maxLength(), kGoodsCodeMaxLength);
    for (const char* name : {"EditName", "EditTm", "EditSccs", "EditBz"})
        EXPECT_EQ(child<QLineEdit>(add, name)->maxLength(), kGoodsTextMaxLength) << name;
    // The casts give both windows their common base type, which the braced list needs in order to
    // have a single element type. One set of checks then covers suppliers and customers.
    for (PartnerEditWindow* w : {static_cast<PartnerEditWindow*>(EnsureGhsglAdd()),
                                 static_cast<PartnerEditWindow*>(EnsureKhglAdd())}) {
        EXPECT_EQ(child<QLineEdit>(w, "tname")->maxLength(), kPartnerNameMaxLength);
        EXPECT_EQ(child<QLineEdit>(w, "tlxr")->maxLength(), kPartnerContactMaxLength);
        EXPECT_EQ(child<QLineEdit>(w, "ttele")->maxLength(), kPartnerTeleMaxLength);
        EXPECT_EQ(child<QLineEdit>(w, "taddress")->maxLength(), kPartnerAddressMaxLength);
        EXPECT_EQ(child<QLineEdit>(w, "tnote")->maxLength(), kPartnerNoteMaxLength);
    }
}

}  // namespace
