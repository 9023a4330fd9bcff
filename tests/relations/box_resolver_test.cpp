// One rule decides what a box with a list names, whoever reads it: a window resolving its own
// box (ResolveTakenBox), a window's logic handed a key and a text (ResolveName), a box handed
// a partner by another window (TakeHandedOver) and the price list of 报价管理
// (PriceListPartnerOf). Each reads every case of the table the same way: the row taken while
// the box shows its name, else the one row of exactly the text, and never a row the box's
// list leaves out (a barred partner).

#include <QLineEdit>

#include "bjgl_logic.h"
#include "fixture.h"
#include "name_match_logic.h"
#include "partner_kind.h"
#include "prompts.h"
#include "taken_box.h"
#include "taken_box_choice.h"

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

        // A window resolving its box, taken with the key (or typed) and showing the text.
        {
            QLineEdit edit;
            TakenBox box(&edit);
            if (key.isEmpty())
                edit.setText(text);
            else
                box.take(key, text);
            test::ScriptedPrompts prompts;
            if (!refusal.isEmpty()) prompts.answer(PromptAnswer::Ok);
            QString resolved = QStringLiteral("stale");
            EXPECT_EQ(ResolveTakenBox(box, customers, EmptyBox::MeansAll, nullptr, &resolved),
                      refusal.isEmpty());
            EXPECT_EQ(resolved, row);
            EXPECT_EQ(prompts.texts().join(QString()), refusal);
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

}  // namespace
