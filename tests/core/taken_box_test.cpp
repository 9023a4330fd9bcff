// The rule every box with a list follows: a key taken from the list holds only while the box
// shows the text it was taken with, and a typed text resolves to the one row of exactly that
// name or is refused.

#include "taken_box.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <functional>

#include "datamodule.h"
#include "fixture.h"
#include "name_match_logic.h"
#include "prompts.h"
#include "taken_box_choice.h"

using namespace jxc;
using jxc::test::AccountSetTest;
using jxc::test::ScriptedPrompts;

class TakenBoxTest : public AccountSetTest {
protected:
    void SetUp() override {
        AccountSetTest::SetUp();
        // One name contains another; two barred-free rows share a name; one is barred.
        const char* rows[][3] = {{"200001", "张庄农场", "0"},
                                 {"200002", "张庄农场二队", "0"},
                                 {"200003", "李家农场", "0"},
                                 {"200004", "李家农场", "0"},
                                 {"200005", "王庄", "1"}};
        for (const auto& r : rows)
            ExecSql(
                "insert into jxc_khxx (kh_sn, kh_name, kh_forbid) values (?, ?, ?)",
                {QString::fromLatin1(r[0]), QString::fromUtf8(r[1]), QString::fromLatin1(r[2])});
    }
    const NameLookup customers{QStringLiteral("jxc_khxx"), QStringLiteral("kh_sn"),
                               QStringLiteral("kh_name"), QStringLiteral("kh_forbid=0"),
                               QStringLiteral("客户")};
};

// Each way the text can change after a take, and what the box then reads.
TEST_F(TakenBoxTest, TheKeyHoldsOnlyWhileTheBoxShowsTheTakenText) {
    struct Case {
        const char* name;
        std::function<void(QLineEdit&, TakenBox&)> change;
        TakenBox::State state;
        const char* key;
    };
    const Case cases[] = {
        {"untouched", [](QLineEdit&, TakenBox&) {}, TakenBox::State::Taken, "200001"},
        {"typed over", [](QLineEdit& e, TakenBox&) { e.setText(QStringLiteral("李家农场")); },
         TakenBox::State::Typed, ""},
        {"a character added",
         [](QLineEdit& e, TakenBox&) { e.setText(e.text() + QStringLiteral("二队")); },
         TakenBox::State::Typed, ""},
        {"emptied", [](QLineEdit& e, TakenBox&) { e.clear(); }, TakenBox::State::Empty, ""},
        {"blanks only", [](QLineEdit& e, TakenBox&) { e.setText(QStringLiteral("  ")); },
         TakenBox::State::Empty, ""},
        {"typed away and back",
         [](QLineEdit& e, TakenBox&) {
             e.setText(QStringLiteral("x"));
             e.setText(QStringLiteral("张庄农场"));
         },
         TakenBox::State::Taken, "200001"},
        {"dropped", [](QLineEdit&, TakenBox& b) { b.drop(); }, TakenBox::State::Typed, ""},
        {"cleared", [](QLineEdit&, TakenBox& b) { b.clear(); }, TakenBox::State::Empty, ""},
        {"another taken",
         [](QLineEdit&, TakenBox& b) {
             b.take(QStringLiteral("200003"), QStringLiteral("李家农场"));
         },
         TakenBox::State::Taken, "200003"},
    };
    for (const Case& c : cases) {
        QLineEdit edit;
        TakenBox box(&edit);
        box.take(QStringLiteral("200001"), QStringLiteral("张庄农场"));
        c.change(edit, box);
        EXPECT_EQ(box.state(), c.state) << c.name;
        EXPECT_EQ(box.key(), QString::fromLatin1(c.key)) << c.name;
    }
    // A box that outlives its line edit reads empty.
    TakenBox orphan;
    {
        QLineEdit edit;
        orphan.attach(&edit);
        orphan.take(QStringLiteral("200001"), QStringLiteral("张庄农场"));
    }
    EXPECT_EQ(orphan.state(), TakenBox::State::Empty);
    EXPECT_TRUE(orphan.key().isEmpty());
}

// What a window that needs one customer acts on, for each text the box can hold.
TEST_F(TakenBoxTest, ATypedNameResolvesToTheOneRowOfExactlyThatName) {
    struct Case {
        const char* text;  // typed after 张庄农场 was taken; null: left as taken
        EmptyBox empty;
        bool ok;
        const char* key;
        const char* message;  // the refusal shown, or empty
    };
    const Case cases[] = {
        {nullptr, EmptyBox::Refused, true, "200001", ""},
        {"张庄农场二队", EmptyBox::Refused, true, "200002", ""},
        {" 张庄农场二队 ", EmptyBox::Refused, true, "200002", ""},
        {"张庄", EmptyBox::Refused, false, "", "没有名为“张庄”的客户，请从客户列表中选择客户！"},
        {"李家农场", EmptyBox::Refused, false, "",
         "有多个名为“李家农场”的客户，请从客户列表中选择客户！"},
        {"王庄", EmptyBox::Refused, false, "", "没有名为“王庄”的客户，请从客户列表中选择客户！"},
        {"", EmptyBox::MeansAll, true, "", ""},
        {"", EmptyBox::Refused, false, "", "请从客户列表中选择客户！"},
    };
    for (const Case& c : cases) {
        const std::string label = c.text ? c.text : "(taken)";
        QLineEdit edit;
        TakenBox box(&edit);
        box.take(QStringLiteral("200001"), QStringLiteral("张庄农场"));
        if (c.text) edit.setText(QString::fromUtf8(c.text));
        ScriptedPrompts prompts;
        if (*c.message) prompts.answer(PromptAnswer::Ok);
        QString key = QStringLiteral("stale");
        EXPECT_EQ(ResolveTakenBox(box, customers, c.empty, nullptr, &key), c.ok) << label;
        EXPECT_EQ(key, QString::fromLatin1(c.key)) << label;
        EXPECT_EQ(prompts.texts().join(QString()), QString::fromUtf8(c.message)) << label;
        // A resolved name is shown as stored and now reads as taken.
        if (c.ok && *c.key) {
            EXPECT_EQ(box.key(), QString::fromLatin1(c.key)) << label;
        }
    }
}

// Any edit of the clerk's drops the key for good: the taken name typed again reads as typed,
// as in a box never taken, so that the same text always lists the same rows. Only a new take
// brings a key back; a text the window sets keeps the comparison with the taken text.
TEST_F(TakenBoxTest, AnEditOfTheClerksDropsTheKeyForGood) {
    const auto type = [](QLineEdit& e, const QString& text) {
        for (const QChar ch : text) {
            QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(&e, &key);
        }
    };
    const auto press = [](QLineEdit& e, int k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QKeyEvent key(QEvent::KeyPress, k, m);
        QApplication::sendEvent(&e, &key);
    };
    struct Case {
        const char* name;
        std::function<void(QLineEdit&)> change;
        TakenBox::State state;
        const char* key;
    };
    const Case cases[] = {
        {"typed over with the taken name",
         [&](QLineEdit& e) {
             e.selectAll();
             type(e, QStringLiteral("张庄农场"));
         },
         TakenBox::State::Typed, ""},
        {"emptied and the taken name typed again",
         [&](QLineEdit& e) {
             e.selectAll();
             press(e, Qt::Key_Backspace);
             type(e, QStringLiteral("张庄农场"));
         },
         TakenBox::State::Typed, ""},
        {"its last character deleted and typed back",
         [&](QLineEdit& e) {
             e.end(false);
             press(e, Qt::Key_Backspace);
             type(e, QStringLiteral("场"));
         },
         TakenBox::State::Typed, ""},
        {"the taken name pasted over it",
         [&](QLineEdit& e) {
             QGuiApplication::clipboard()->setText(QStringLiteral("张庄农场"));
             e.selectAll();
             press(e, Qt::Key_V, Qt::ControlModifier);
         },
         TakenBox::State::Typed, ""},
        {"set away and back by the window",
         [](QLineEdit& e) {
             e.setText(QStringLiteral("x"));
             e.setText(QStringLiteral("张庄农场"));
         },
         TakenBox::State::Taken, "200001"},
    };
    for (const Case& c : cases) {
        QLineEdit edit;
        TakenBox box(&edit);
        box.take(QStringLiteral("200001"), QStringLiteral("张庄农场"));
        // A copy made before the edit sees it too.
        const TakenBox copy = box;
        c.change(edit);
        EXPECT_EQ(edit.text(), QStringLiteral("张庄农场")) << c.name;
        EXPECT_EQ(box.state(), c.state) << c.name;
        EXPECT_EQ(box.key(), QString::fromLatin1(c.key)) << c.name;
        EXPECT_EQ(copy.key(), QString::fromLatin1(c.key)) << c.name;
        // A box attached afterwards to the same line edit starts without a key either way.
        TakenBox later;
        later.attach(&edit);
        EXPECT_FALSE(later.isTaken()) << c.name;
        // A new take brings the key back.
        box.take(QStringLiteral("200002"), QStringLiteral("张庄农场二队"));
        EXPECT_EQ(box.key(), QStringLiteral("200002")) << c.name;
    }

    // A name two rows share, taken from the list and typed again, is refused like the same
    // name typed into a box never taken.
    QLineEdit edit;
    TakenBox box(&edit);
    box.take(QStringLiteral("200003"), QStringLiteral("李家农场"));
    edit.selectAll();
    type(edit, QStringLiteral("李家农场"));
    ScriptedPrompts prompts;
    prompts.answer(PromptAnswer::Ok);
    QString key;
    EXPECT_FALSE(ResolveTakenBox(box, customers, EmptyBox::Refused, nullptr, &key));
    EXPECT_EQ(prompts.texts(),
              QStringList{QStringLiteral("有多个名为“李家农场”的客户，请从客户列表中选择客户！")});
}

// The rule a window's logic applies to a box's key and text: the key counts only while its
// row (not barred) still has the text for its name; else the one row of exactly the text.
TEST_F(TakenBoxTest, ResolveNameTakesTheKeyOnlyWithItsName) {
    struct Case {
        const char* key;
        const char* text;
        NameMatch::Kind kind;
        const char* found;
    };
    const Case cases[] = {
        {"200001", "张庄农场", NameMatch::Kind::One, "200001"},
        {"200001", " 张庄农场 ", NameMatch::Kind::One, "200001"},
        {"200001", "张庄农场二队", NameMatch::Kind::One, "200002"},
        {"200001", "张庄", NameMatch::Kind::None, ""},
        {"200001", "", NameMatch::Kind::None, ""},
        // A key of a name several rows share counts with that name.
        {"200003", "李家农场", NameMatch::Kind::One, "200003"},
        {"", "李家农场", NameMatch::Kind::Several, ""},
        {"200001", "李家农场", NameMatch::Kind::Several, ""},
        // A barred row's key counts for nothing.
        {"200005", "王庄", NameMatch::Kind::None, ""},
        {"999999", "张庄农场", NameMatch::Kind::One, "200001"},
    };
    for (const Case& c : cases) {
        const std::string label = std::string(c.key) + " / " + c.text;
        const NameMatch m =
            ResolveName(customers, QString::fromLatin1(c.key), QString::fromUtf8(c.text));
        EXPECT_EQ(m.kind, c.kind) << label;
        EXPECT_EQ(m.key, QString::fromLatin1(c.found)) << label;
    }
}
