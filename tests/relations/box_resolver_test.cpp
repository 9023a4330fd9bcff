// One rule decides what a box with a list names, whoever reads it: a window resolving its own
// box (ResolveTakenBox, in the shared words or its own), a window's logic handed a key and a
// text (ResolveName, BoxRefusal), a box handed a partner by another window (TakeHandedOver)
// and the price list of 报价管理 (PriceListPartnerOf). Each reads every case of the table the
// same way: the row taken while the box shows its name, else the one row of exactly the
// text, and never a row the box's list leaves out (a barred partner).

#include <QAction>
#include <QLineEdit>
#include <functional>

#include "bjgl_add.h"
#include "bjgl_logic.h"
#include "bjgl_sele.h"
#include "datagrid.h"
#include "fixture.h"
#include "goods7_panel.h"
#include "khjhgl_jh.h"
#include "lending_fixture.h"
#include "modal.h"
#include "name_match_logic.h"
#include "partner_kind.h"
#include "prompts.h"
#include "taken_box.h"
#include "taken_box_choice.h"
#include "zmhz.h"

using namespace jxc;

namespace {

class BoxResolverTest : public test::AccountSetTest {
protected:
    void SetUp() override {
        AccountSetTest::SetUp();
        ExecSql(
            "insert into jxc_khxx (kh_sn,kh_name,kh_jm,kh_lwje,kh_default,kh_pl,kh_forbid) values "
            "('200001','张庄农场','ZZNC',0,0,0,0),('200002','李家农场','LJNC',0,0,0,0),"
            "('200003','李家农场','LJNC',0,0,0,0),('200004','王庄','WZ',0,0,0,1)");
    }
};

TEST_F(BoxResolverTest, EveryReaderOfABoxGivesTheSameAnswer) {
    enum class Answer { Row, Empty, None, Several };
    struct Case {
        const char* what;
        const char* key;  // the key taken with the text; empty: the text typed
        const char* text;
        Answer answer;
        const char* row;      // with Row
        const char* refusal;  // with None and Several
    };
    const Case cases[] = {
        {"taken", "200001", "张庄农场", Answer::Row, "200001", ""},
        {"typed, an exact name", "", " 张庄农场 ", Answer::Row, "200001", ""},
        {"typed over another taken row", "200002", "张庄农场", Answer::Row, "200001", ""},
        {"taken, a name two rows share", "200003", "李家农场", Answer::Row, "200003", ""},
        {"typed, a name two rows share", "", "李家农场", Answer::Several, "",
         "有多个名为“李家农场”的客户，请从客户列表中选择客户！"},
        {"typed, a name no row has", "", "张庄", Answer::None, "",
         "没有名为“张庄”的客户，请从客户列表中选择客户！"},
        {"a key gone, another name typed", "299999", "张庄", Answer::None, "",
         "没有名为“张庄”的客户，请从客户列表中选择客户！"},
        {"empty", "200001", "", Answer::Empty, "", ""},
        {"barred, taken", "200004", "王庄", Answer::None, "",
         "没有名为“王庄”的客户，请从客户列表中选择客户！"},
        {"barred, typed", "", "王庄", Answer::None, "",
         "没有名为“王庄”的客户，请从客户列表中选择客户！"},
    };
    const NameLookup customers = PartnerKind::Customer().lookup();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString key = QString::fromLatin1(c.key);
        const QString text = QString::fromUtf8(c.text);
        const QString row = QString::fromLatin1(c.row);
        const QString refusal = QString::fromUtf8(c.refusal);

        // A window's logic handed the key and the text.
        const NameMatch m = ResolveName(customers, key, text);
        EXPECT_EQ(m.kind, c.answer == Answer::Row       ? NameMatch::Kind::One
                          : c.answer == Answer::Several ? NameMatch::Kind::Several
                                                        : NameMatch::Kind::None);
        EXPECT_EQ(m.key, row);

        // A window resolving its box, taken with the key (or typed) and showing the text: in
        // the shared words where an empty box is every row, and in the window's own words where
        // it needs a row, which its logic handed the key and the text gives too.
        const BoxRefusals own{QStringLiteral("空"), QStringLiteral("无"), QStringLiteral("多")};
        const QString ownRefusal = c.answer == Answer::Empty     ? own.empty
                                   : c.answer == Answer::None    ? own.none
                                   : c.answer == Answer::Several ? own.several
                                                                 : QString();
        EXPECT_EQ(BoxRefusal(customers, key, text, EmptyBox::Refused, own), ownRefusal);
        for (const bool ownWords : {false, true}) {
            const QString expected = ownWords ? ownRefusal : refusal;
            QLineEdit edit;
            TakenBox box(&edit);
            if (key.isEmpty())
                edit.setText(text);
            else
                box.take(key, text);
            test::ScriptedPrompts prompts;
            if (!expected.isEmpty()) prompts.answer(PromptAnswer::Ok);
            QString resolved = QStringLiteral("stale");
            EXPECT_EQ(
                ResolveTakenBox(box, customers, ownWords ? EmptyBox::Refused : EmptyBox::MeansAll,
                                nullptr, &resolved, ownWords ? own : BoxRefusals{}),
                expected.isEmpty());
            EXPECT_EQ(resolved, row);
            EXPECT_EQ(prompts.texts().join(QString()), expected);
            // The row named stands taken; a refused text stays as it was.
            EXPECT_EQ(box.key(), c.answer == Answer::Row ? row : QString());
            if (c.answer != Answer::Row) {
                EXPECT_EQ(edit.text(), text);
            }
        }

        // A box handed the key and the text by another window.
        {
            QLineEdit edit;
            TakenBox box(&edit);
            box.take(QStringLiteral("200002"), QStringLiteral("李家农场"));
            TakeHandedOver(box, customers, key, text);
            EXPECT_EQ(box.key(), row);
            EXPECT_EQ(box.state(), c.answer == Answer::Row     ? TakenBox::State::Taken
                                   : c.answer == Answer::Empty ? TakenBox::State::Empty
                                                               : TakenBox::State::Typed);
            if (c.answer != Answer::Row) {
                EXPECT_EQ(edit.text(), text.trimmed());
            }
        }

        // The price list of the quotes searched with that box.
        QuoteSearch s{QStringLiteral("2026-01-01"), QStringLiteral("2026-01-31"), text};
        s.partnerCode = key;
        const PriceListPartner p = PriceListPartnerOf(QuoteSide::Customer, s);
        EXPECT_EQ(p.code, row);
        EXPECT_EQ(p.refusal, refusal);
        EXPECT_EQ(p.name, c.answer == Answer::Row     ? text.trimmed()
                          : c.answer == Answer::Empty ? kAllCustomersText
                                                      : QString());
    }
}

// The windows that refuse their box in their own words: a row taken into the box, then barred,
// renamed or deleted behind the window, then the window's action. Each is refused with the
// window's message, writes nothing, and its box holds no row afterwards (its text as it was),
// so that no other reader of the box acts on the row the clerk was just told is not valid.
class BoxRefusedByItsWindowTest : public test::LendingTest {
protected:
    void SetUp() override {
        LendingTest::SetUp();
        SetRelationsToday(QDate::currentDate());
    }
    void TearDown() override {
        SetModalHandler(nullptr);
        dropWindows();
        LendingTest::TearDown();
    }
    static void dropWindows() {
        delete F_Bjgl_Add;
        F_Bjgl_Add = nullptr;
        delete F_Bjgl_Sele;
        F_Bjgl_Sele = nullptr;
        delete F_Khjhgl_Jh;
        F_Khjhgl_Jh = nullptr;
        delete F_Zmhz;
        F_Zmhz = nullptr;
    }
    // The customer and the goods item each case takes, as they stand before the change.
    static void freshRows() {
        ExecSql("delete from jxc_khxx where kh_sn=?", {kCustomer});
        ExecSql(
            "insert into jxc_khxx (kh_sn,kh_name,kh_jm,kh_lwje,kh_default,kh_pl,kh_forbid) values "
            "(?,'张庄农场','ZZNC',0,0,0,0)",
            {kCustomer});
        ExecSql("delete from jxc_goods where g_sn=?", {kGoods});
        ExecSql(
            "insert into jxc_goods (g_sn,g_name,g_jm,dw_name,gg_name,color_name,g_jj,g_sj,g_kc,"
            "g_pjjj,g_cgpl,g_xspl,g_scjj,g_sptm,ghs_sn,g_jy) values "
            "(?,'测试肥','CSF','袋','','',1,2,0,0,0,0,0,'','100001',0)",
            {kGoods});
    }
    inline static const QString kCustomer = QStringLiteral("200001");
    inline static const QString kGoods = QStringLiteral("19000001");
};

TEST_F(BoxRefusedByItsWindowTest, TheRefusedBoxHoldsNoRow) {
    enum class Change { Barred, Renamed, Deleted };
    struct Window {
        const char* what;
        bool goods;                      // the box names a goods item, else a customer
        std::function<void()> takeRow;   // opens the window, readies it and takes the row
        std::function<bool()> act;       // the action; whether it went through
        std::function<QString()> taken;  // the key the box holds
        std::function<QString()> text;   // the box's text
        QString refusal;
        std::function<int()> written;  // rows the action would write
        std::function<void()> undo;    // what the case left behind
    };
    const auto lendBill = [] {
        if (!F_Khjhgl_Jh) F_Khjhgl_Jh = new TF_Khjhgl_Jh;
        F_Khjhgl_Jh->show();
        F_Khjhgl_Jh->runActivate();
        AddLendPicked(test::seed::kGoodsB, 2);
        ConfirmLendPicked(F_Khjhgl_Jh->billNo());
        F_Khjhgl_Jh->linesChanged();
        F_Khjhgl_Jh->chooseCustomer(kCustomer, QStringLiteral("张庄农场"));
    };
    const auto lendTaken = [] { return F_Khjhgl_Jh->customerCode(); };
    const auto lendText = [] { return test::child<QLineEdit>(F_Khjhgl_Jh, "tkh")->text(); };
    const auto lendWritten = [] {
        return GetFirstValue("select count(*) from jxc_jhgl where coalesce(kh_sn,'')<>''").toInt();
    };
    const auto lendUndo = [] { DeleteLendBillLines(F_Khjhgl_Jh->billNo()); };
    const Window windows[] = {
        {"添加报价商品, 确定", false,
         [] {
             if (!F_Bjgl_Add) F_Bjgl_Add = new TF_Bjgl_Add;
             F_Bjgl_Add->show();
             F_Bjgl_Add->runActivate();
             ASSERT_TRUE(F_Bjgl_Add->goodsGrid()->locate("g_sn", test::seed::kGoodsB));
             SetModalHandler([](QDialog* dialog) {
                 auto* sele = static_cast<TF_Bjgl_Sele*>(dialog);
                 sele->show();
                 sele->runActivate();
                 sele->confirm();
                 sele->hide();
                 return sele->result();
             });
             F_Bjgl_Add->addSelected();
             SetModalHandler(nullptr);
             test::click(F_Bjgl_Add, "btnKh");
             auto* list = test::child<DataGrid>(F_Bjgl_Add, "pnlKhGrid");
             ASSERT_NE(list, nullptr);
             ASSERT_TRUE(list->locate(QStringLiteral("kh_sn"), kCustomer));
             test::click(F_Bjgl_Add, "pnlKhOk");
         },
         [] { return F_Bjgl_Add->save(); }, [] { return F_Bjgl_Add->partnerCode(); },
         [] { return F_Bjgl_Add->partnerBox()->text(); },
         QStringLiteral("客户名称不正确，重新填写！"),
         [] { return GetFirstValue("select count(*) from jxc_khbj").toInt(); },
         [] { ClearQuoteLines(QuoteSide::Customer); }},
        {"新增借货, 保存", false, lendBill, [] { return F_Khjhgl_Jh->btnSaveClick(); }, lendTaken,
         lendText, kLendCustomerRefusal, lendWritten, lendUndo},
        {"新增借货, 预览单据", false, lendBill,
         [] {
             int shown = 0;
             SetModalHandler([&shown](QDialog*) {
                 ++shown;
                 return int(QDialog::Rejected);
             });
             F_Khjhgl_Jh->print(true);
             SetModalHandler(nullptr);
             return shown > 0;
         },
         lendTaken, lendText, kLendCustomerRefusal, lendWritten, lendUndo},
        {"新增借货, 客户详细信息", false, lendBill,
         [] {
             int shown = 0;
             SetModalHandler([&shown](QDialog*) {
                 ++shown;
                 return int(QDialog::Rejected);
             });
             QAction* card = nullptr;
             for (QAction* a : F_Khjhgl_Jh->findChildren<QAction*>(QStringLiteral("popCard")))
                 if (!card) card = a;
             EXPECT_NE(card, nullptr);
             if (card) card->trigger();
             SetModalHandler(nullptr);
             return shown > 0 || !currentCustomerCode.isEmpty();
         },
         lendTaken, lendText, kLendCustomerRefusal, lendWritten, lendUndo},
        {"账目汇总, 商品提醒 保存", true,
         [] {
             if (!F_Zmhz) F_Zmhz = new TF_Zmhz;
             F_Zmhz->show();
             test::click(F_Zmhz, "btnDisp");
             F_Zmhz->tKey->setText(kGoods);
             emit F_Zmhz->tKey->textEdited(kGoods);
             test::click(F_Zmhz->goodsPanel, "btnGoodsOK");
             F_Zmhz->tnote->setText(QStringLiteral("补货"));
         },
         [] {
             F_Zmhz->btnSaveClick();
             return GetFirstValue("select count(*) from jxc_tx").toInt() > 0;
         },
         [] { return F_Zmhz->goodsCode(); }, [] { return F_Zmhz->tKey->text(); },
         QStringLiteral("商品信息不存在，请重新填写！"),
         [] { return GetFirstValue("select count(*) from jxc_tx").toInt(); }, [] {}},
    };
    const std::pair<Change, const char*> changes[] = {
        {Change::Barred, "barred"}, {Change::Renamed, "renamed"}, {Change::Deleted, "deleted"}};
    for (const Window& w : windows) {
        for (const auto& [change, changeName] : changes) {
            SCOPED_TRACE(std::string(w.what) + ", " + changeName);
            freshRows();
            w.takeRow();
            ASSERT_EQ(w.taken(), w.goods ? kGoods : kCustomer) << "the row was not taken";
            const QString shown = w.text();
            const int before = w.written();
            if (w.goods) {
                ExecSql(change == Change::Barred    ? "update jxc_goods set g_jy=1 where g_sn=?"
                        : change == Change::Renamed ? "update jxc_goods set g_name='测试肥二号' "
                                                      "where g_sn=?"
                                                    : "delete from jxc_goods where g_sn=?",
                        {kGoods});
            } else {
                ExecSql(change == Change::Barred ? "update jxc_khxx set kh_forbid=1 where kh_sn=?"
                        : change == Change::Renamed
                            ? "update jxc_khxx set kh_name='张庄农场一队' where kh_sn=?"
                            : "delete from jxc_khxx where kh_sn=?",
                        {kCustomer});
            }
            test::ScriptedPrompts prompts;
            prompts.answer(PromptAnswer::Ok);
            EXPECT_FALSE(w.act());
            EXPECT_EQ(prompts.texts(), QStringList{w.refusal});
            EXPECT_EQ(w.taken(), QString());
            EXPECT_EQ(w.text(), shown);
            EXPECT_EQ(w.written(), before);
            w.undo();
            currentCustomerCode.clear();
            dropWindows();
        }
    }
    EXPECT_BOOKS_BALANCED(baseline_);
}

}  // namespace
