// The partner box of the bill windows (销售开单, 调货销售, 销售换货, 采购进货) follows the box
// rule: a partner taken from the chooser holds while the box shows it untouched; once the
// clerk types into the box, every command that needs the partner (the goods picker, the
// line edit with its price dialog, the partner card, the account window, the save) resolves
// the typed name to the one partner of exactly that name, or refuses before it hands
// anything over. Hand counts over partners of one name and names no partner has. The bill is
// printed for the partner the box names too, and the 待审核 tab's line dialogs act on the
// pending bill's own partner, whatever the bill page holds.

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <functional>

#include "bill_partner.h"
#include "bill_window.h"
#include "books.h"
#include "cgjh.h"
#include "cgjh_add.h"
#include "cgjh_host.h"
#include "cgjh_modi.h"
#include "cgjh_pending.h"
#include "cgjh_save.h"
#include "cgjh_sele.h"
#include "datagrid.h"
#include "datamodule.h"
#include "fixture.h"
#include "globals.h"
#include "goods_picker.h"
#include "helpers.h"
#include "line_price_dialog.h"
#include "modal.h"
#include "pdf_text.h"
#include "pending_tab.h"
#include "prompts.h"
#include "seeds.h"
#include "spxs.h"
#include "spxs_add.h"
#include "spxs_host.h"
#include "spxs_modi.h"
#include "spxs_pending.h"
#include "spxs_save.h"
#include "spxs_sele.h"
#include "thxs.h"
#include "thxs_host.h"
#include "tips.h"
#include "user2.h"
#include "xshh.h"

using namespace jxc;
using jxc::test::child;
using jxc::test::click;

namespace {

// How the box is changed after the take.
enum class Change { Kept, OtherName, Shared, Unknown, Emptied, Retyped, Barred };

const char* changeName(Change c) {
    switch (c) {
        case Change::Kept:
            return "kept";
        case Change::OtherName:
            return "another partner's exact name typed";
        case Change::Shared:
            return "a name two partners share typed";
        case Change::Unknown:
            return "a name no partner has typed";
        case Change::Emptied:
            return "emptied";
        case Change::Retyped:
            return "a shared name taken, then typed again";
        case Change::Barred:
            return "the partner taken, then barred";
    }
    return "";
}

enum class Command { Picker, LineEdit, Card, Account };

const char* commandName(Command c) {
    switch (c) {
        case Command::Picker:
            return "goods picker";
        case Command::LineEdit:
            return "line edit";
        case Command::Card:
            return "partner card";
        case Command::Account:
            return "account window";
    }
    return "";
}

// One bill window and its partners: A is taken, B another one, two share a name.
struct Kind {
    const char* name;
    const char* mode;
    BillWindow* (*open)();
    bool supplier;
    const char* box;
    const char* strip;
    const char* linesTable;
    const char* linesNumber;
    const char* saveDialog;  // empty: the kind is not saved here
    QString a, b, shared, sharedName, unknownName;
};

const Kind kKinds[] = {
    {"销售开单", "spxs", [] { return static_cast<BillWindow*>(EnsureSpxs()); }, false, "tkh",
     "pnlKhZm", "jxc_lsxssp", "gl_djh", "F_Spxs_Save", "200001", "200002", "200003", "重名农户",
     "无名农户"},
    {"调货销售", "thxs", [] { return static_cast<BillWindow*>(EnsureThxs()); }, false, "tkh",
     "pnlKhZm", "jxc_lsxssp", "gl_djh", "", "200001", "200002", "200003", "重名农户", "无名农户"},
    {"销售换货", "xshh", [] { return static_cast<BillWindow*>(EnsureXshh()); }, false, "tkh",
     "pnlKhZm", "jxc_lsxssp", "gl_djh", "", "200001", "200002", "200003", "重名农户", "无名农户"},
    {"采购进货", "0", [] { return static_cast<BillWindow*>(EnsureCgjh()); }, true, "tghs",
     "pnlGhsZm", "jxc_jhsp", "j_sn", "F_Cgjh_Save", "300001", "300002", "300003", "重名种业",
     "无名种业"},
};

// The doors of one kind, replaced by recorders of the partner handed over.
template <class Doors>
struct DoorSwap {
    std::function<void()> picker, quickGoods, lineEdit, partnerCard;
    void save() {
        picker = Doors::picker;
        quickGoods = Doors::quickGoods;
        lineEdit = Doors::lineEdit;
        partnerCard = Doors::partnerCard;
    }
    void restore() const {
        Doors::picker = picker;
        Doors::quickGoods = quickGoods;
        Doors::lineEdit = lineEdit;
        Doors::partnerCard = partnerCard;
    }
    static void record(QStringList* handed, bool supplier) {
        const auto rec = [handed, supplier] {
            *handed << (supplier ? currentSupplierCode : currentCustomerCode);
        };
        Doors::picker = rec;
        Doors::quickGoods = rec;
        Doors::lineEdit = rec;
        Doors::partnerCard = rec;
    }
};

class BillPartnerBoxTest : public test::AccountSetTest {
protected:
    void SetUp() override {
        AccountSetTest::SetUp();
        test::seed::SeedBillWindowData(100);
        Transaction tx;
        ExecSql(
            "insert into jxc_khxx (kh_sn,kh_name,kh_jm,kh_lwje,kh_default,kh_pl,kh_forbid) values "
            "('200001','张庄农场','ZZNC',0,0,0,0),('200002','李家农场','LJNC',0,0,0,0),"
            "('200003','重名农户','CMNH',0,0,0,0),('200004','重名农户','CMNH',0,0,0,0)");
        ExecSql(
            "insert into jxc_ghsxx (ghs_sn,ghs_name,ghs_jm,ghs_lwje,ghs_pl,ghs_forbid) values "
            "('300001','丰收农资','FSNZ',0,0,0),('300002','绿源种业','LYZY',0,0,0),"
            "('300003','重名种业','CMZY',0,0,0),('300004','重名种业','CMZY',0,0,0)");
        // 张庄农场 was quoted 11 for G1, 李家农场 13.
        ExecSql(
            "insert into jxc_khbj (g_sn,kb_bj,kh_sn,kb_bjrq,u_sn,a_name,kb_note) values "
            "('G1',11,'200001','2024-05-01','100001','admin',''),"
            "('G1',13,'200002','2024-05-01','100001','admin','')");
        tx.commit();
        sales_.save();
        purchases_.save();
        transfers_.save();
        exchanges_.save();
        customerAccount_ = PartnerAccountDoors::customer;
        supplierAccount_ = PartnerAccountDoors::supplier;
        seeded_ = test::BooksBaseline::Take();
    }
    void TearDown() override {
        SetModalHandler(nullptr);
        sales_.restore();
        purchases_.restore();
        transfers_.restore();
        exchanges_.restore();
        PartnerAccountDoors::customer = customerAccount_;
        PartnerAccountDoors::supplier = supplierAccount_;
        delete F_Spxs, F_Spxs = nullptr;
        delete F_Thxs, F_Thxs = nullptr;
        delete F_Xshh, F_Xshh = nullptr;
        delete F_Cgjh, F_Cgjh = nullptr;
        delete F_Spxs_Add, F_Spxs_Add = nullptr;
        delete F_Spxs_Sele, F_Spxs_Sele = nullptr;
        delete F_Spxs_Modi, F_Spxs_Modi = nullptr;
        delete F_Cgjh_Add, F_Cgjh_Add = nullptr;
        delete F_Cgjh_Sele, F_Cgjh_Sele = nullptr;
        delete F_Cgjh_Modi, F_Cgjh_Modi = nullptr;
        delete F_Spxs_Save, F_Spxs_Save = nullptr;
        delete F_Spxs_Save_Cecl, F_Spxs_Save_Cecl = nullptr;
        delete F_Cgjh_Save, F_Cgjh_Save = nullptr;
        delete F_Cgjh_Save_Cecl, F_Cgjh_Save_Cecl = nullptr;
        delete F_User2, F_User2 = nullptr;
        delete F_Tips, F_Tips = nullptr;
        billMode.clear();
        lineEditMode.clear();
        openMode.clear();
        currentBillNo.clear();
        currentCustomerCode.clear();
        currentSupplierCode.clear();
        dialogResult.clear();
        AccountSetTest::TearDown();
    }

    // Every door of the four kinds records the partner handed over.
    void recordDoors(QStringList* handed) {
        DoorSwap<SalesDoors>::record(handed, false);
        DoorSwap<ThxsDoors>::record(handed, false);
        DoorSwap<ExchangeDoors>::record(handed, false);
        DoorSwap<PurchaseDoors>::record(handed, true);
        PartnerAccountDoors::customer = [handed](const PartnerAccountCall& c) {
            *handed << c.partnerSn;
        };
        PartnerAccountDoors::supplier = PartnerAccountDoors::customer;
    }

    static BillWindow* show(const Kind& k) {
        billMode = QString::fromLatin1(k.mode);
        BillWindow* w = k.open();
        if (w->isVisible()) w->hide();
        w->show();
        return w;
    }
    static void addLine(BillWindow* w, const Kind& k) {
        if (k.supplier)
            ExecSql(
                "insert into jxc_jhsp (j_sn,g_sn,jh_dj,jh_sl,jh_zje,a_name) values "
                "(?,'G1',10,1,10,?)",
                {w->billNo(), curAdminName});
        else
            ExecSql(
                "insert into jxc_lsxssp (gl_djh,g_sn,ls_dj,ls_sl,ls_zje,ls_dzl,ls_zhje,a_name) "
                "values (?,'G1',10,1,10,1,10,?)",
                {w->billNo(), curAdminName});
        w->linesChanged();
    }
    // The box changed by the keyboard: its text selected and typed over, or deleted.
    static void type(QLineEdit* box, const QString& text) {
        box->setFocus();
        box->selectAll();
        QKeyEvent del(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
        QApplication::sendEvent(box, &del);
        for (const QChar ch : text) {
            QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(box, &key);
        }
    }
    // Takes the partner the change starts from and changes the box.
    static void takeAndChange(BillWindow* w, const Kind& k, Change c) {
        const QString taken = c == Change::Retyped ? k.shared : k.a;
        ASSERT_TRUE(test::ChooseBillPartner(w, taken));
        auto* box = child<QLineEdit>(w, k.box);
        switch (c) {
            case Change::Kept:
                break;
            case Change::OtherName:
                type(box, PartnerName(k, k.b));
                break;
            case Change::Shared:
            case Change::Retyped:
                type(box, k.sharedName);
                break;
            case Change::Unknown:
                type(box, k.unknownName);
                break;
            case Change::Emptied:
                type(box, QString());
                break;
            case Change::Barred:
                // Barred after the take: the chooser no longer lists him (setBarred).
                break;
        }
        w->closePartnerChooser();
    }
    // Bars or clears partner A of the kind.
    static void setBarred(const Kind& k, bool barred) {
        if (k.supplier)
            ExecSql("update jxc_ghsxx set ghs_forbid=? where ghs_sn=?", {barred ? 1 : 0, k.a});
        else
            ExecSql("update jxc_khxx set kh_forbid=? where kh_sn=?", {barred ? 1 : 0, k.a});
    }
    static QString PartnerName(const Kind& k, const QString& code) {
        return k.supplier ? GetFirstValue("select ghs_name from jxc_ghsxx where ghs_sn=?", {code})
                          : GetFirstValue("select kh_name from jxc_khxx where kh_sn=?", {code});
    }
    // The refusal of a typed name, as the box rule words it.
    static QString refusal(const Kind& k, Change c) {
        const QString party = k.supplier ? QStringLiteral("供货商") : QStringLiteral("客户");
        const QString tail = QStringLiteral("的") + party + QStringLiteral("，请从") + party +
                             QStringLiteral("列表中选择") + party + QStringLiteral("！");
        switch (c) {
            case Change::Shared:
            case Change::Retyped:
                return QStringLiteral("有多个名为“") + k.sharedName + QStringLiteral("”") + tail;
            case Change::Unknown:
                return QStringLiteral("没有名为“") + k.unknownName + QStringLiteral("”") + tail;
            case Change::Barred:
                return QStringLiteral("没有名为“") + PartnerName(k, k.a) + QStringLiteral("”") +
                       tail;
            case Change::Emptied:
                return QStringLiteral("请从") + party + QStringLiteral("列表中选择") + party +
                       QStringLiteral("！");
            default:
                return {};
        }
    }
    static void run(BillWindow* w, Command c) {
        switch (c) {
            case Command::Picker:
                w->btnAddClick();
                break;
            case Command::LineEdit:
                w->lineGrid()->setCurrentRow(w->lineGrid()->firstRow());
                w->btnModiClick();
                break;
            case Command::Card:
                w->findChild<QAction*>(w->config().account.cardName)->trigger();
                break;
            case Command::Account:
                w->openPartnerAccount();
                break;
        }
    }

    // What the picker and its price dialog act on when open picks goods item G1 and takes
    // the first quote offered for it: the partner in the shared code of the kind as each
    // opens, the quoted prices listed and the price proposed (-1 without a quote).
    struct Picked {
        QString pickerPartner, dialogPartner;
        QStringList quotes;
        double proposed = -1;
    };
    static Picked pickG1(bool supplier, const std::function<void()>& open) {
        const QString& shared = supplier ? currentSupplierCode : currentCustomerCode;
        Picked p;
        SetModalHandler([&](QDialog* d) {
            d->show();
            if (auto* picker = qobject_cast<GoodsPickerDialog*>(d)) {
                // The picker takes the shared code as it opens, and hands it on to the price
                // dialog.
                p.pickerPartner = shared;
                // Every goods item, not only the warehouse's stock rows.
                picker->warehouseOnlyBox()->setChecked(false);
                EXPECT_TRUE(picker->goodsGrid()->locate("g_sn", QStringLiteral("G1")));
                picker->addSelected();
            } else if (auto* price = qobject_cast<LinePriceDialog*>(d)) {
                p.dialogPartner = shared;
                DataGrid* q = price->quoteGrid();
                const char* column = supplier ? "gb_bj" : "kb_bj";
                for (int r : q->visibleRows()) p.quotes << ValueText(q->value(r, column));
                if (!q->visibleRows().isEmpty()) {
                    q->setCurrentRow(q->visibleRows().first());
                    price->takeQuoteRow();
                    p.proposed = price->priceBox()->text().toDouble();
                }
            }
            if (d->isVisible()) d->reject();
            return d->result();
        });
        test::ScriptedPrompts prompts;
        prompts.answer(PromptAnswer::No);  // the picker's closing question, if asked
        open();
        SetModalHandler(nullptr);
        return p;
    }

    DoorSwap<SalesDoors> sales_;
    DoorSwap<PurchaseDoors> purchases_;
    DoorSwap<ThxsDoors> transfers_;
    DoorSwap<ExchangeDoors> exchanges_;
    PartnerAccountDoors::Door customerAccount_, supplierAccount_;
    test::BooksBaseline seeded_;
};

// Each window, each change of the box after the take, each command: the partner handed over
// (the shared code when the door opens) against the hand count, or the refusal with nothing
// opened. The account strip leaves the dropped partner as soon as the clerk types.
TEST_F(BillPartnerBoxTest, CommandsActOnThePartnerTheBoxNames) {
    QStringList handed;
    recordDoors(&handed);
    for (const Kind& k : kKinds) {
        for (const Change ch : {Change::Kept, Change::OtherName, Change::Shared, Change::Unknown,
                                Change::Emptied, Change::Retyped}) {
            for (const Command cmd :
                 {Command::Picker, Command::LineEdit, Command::Card, Command::Account}) {
                SCOPED_TRACE(std::string(k.name) + ", " + changeName(ch) + ", " + commandName(cmd));
                BillWindow* w = show(k);
                addLine(w, k);
                takeAndChange(w, k, ch);
                auto* strip = child<QFrame>(w, k.strip);
                if (ch == Change::Kept)
                    EXPECT_TRUE(strip->isVisibleTo(w)) << "the taken partner's account";
                else
                    EXPECT_FALSE(strip->isVisibleTo(w)) << "no account of the dropped partner";

                handed.clear();
                const QString stale = QStringLiteral("stale");
                (k.supplier ? currentSupplierCode : currentCustomerCode) = stale;
                test::ScriptedPrompts prompts;
                // An empty box means no partner to the picker, the line edit and the account
                // window; the card shows one partner.
                const bool emptyGoesOn = ch == Change::Emptied && cmd != Command::Card;
                const QString expectedRefusal = emptyGoesOn ? QString() : refusal(k, ch);
                if (!expectedRefusal.isEmpty()) prompts.answer(PromptAnswer::Ok);
                run(w, cmd);
                if (!expectedRefusal.isEmpty()) {
                    EXPECT_EQ(prompts.texts(), QStringList{expectedRefusal});
                    EXPECT_TRUE(handed.isEmpty()) << "nothing opened";
                } else {
                    EXPECT_TRUE(prompts.texts().isEmpty())
                        << prompts.texts().join('|').toStdString();
                    const QString expected = ch == Change::Kept        ? k.a
                                             : ch == Change::OtherName ? k.b
                                                                       : QString();
                    EXPECT_EQ(handed, QStringList{expected});
                    // A typed name resolved stands taken, with its account.
                    if (ch == Change::OtherName) {
                        EXPECT_EQ(w->entry().partnerSn, k.b);
                        EXPECT_TRUE(strip->isVisibleTo(w));
                    }
                }
                ExecSql(QStringLiteral("delete from ") + k.linesTable + QStringLiteral(" where ") +
                            k.linesNumber + QStringLiteral("=?"),
                        {w->billNo()});
                w->hide();
            }
        }
    }
    EXPECT_BOOKS_BALANCED(seeded_);
}

// The save: the bill is saved for the partner the box names, or refused with nothing
// written; a shared name taken and typed again names no one partner, and a partner barred
// after the take is one the chooser no longer offers.
TEST_F(BillPartnerBoxTest, TheSaveTakesThePartnerTheBoxNames) {
    for (const Kind& k : kKinds) {
        if (!*k.saveDialog) continue;
        for (const Change ch : {Change::Kept, Change::OtherName, Change::Shared, Change::Unknown,
                                Change::Emptied, Change::Retyped, Change::Barred}) {
            SCOPED_TRACE(std::string(k.name) + ", " + changeName(ch));
            BillWindow* w = show(k);
            addLine(w, k);
            const QString no = w->billNo();
            takeAndChange(w, k, ch);
            if (ch == Change::Barred) setBarred(k, true);
            SetModalHandler([&](QDialog* d) {
                d->show();
                if (d->objectName() == QLatin1String(k.saveDialog)) {
                    child<QRadioButton>(d, "rChk")->setChecked(true);
                    click(d, "btnOK");
                }
                if (d->isVisible()) d->reject();
                return d->result();
            });
            test::ScriptedPrompts prompts;
            const bool saves = ch == Change::Kept || ch == Change::OtherName;
            prompts.answer(saves ? PromptAnswer::Yes : PromptAnswer::Ok);
            EXPECT_EQ(w->btnSaveClick(), saves);
            const QString header = k.supplier ? "jxc_jhd" : "jxc_lsxsd";
            const QString partner = k.supplier ? "ghs_sn" : "kh_sn";
            if (saves) {
                EXPECT_EQ(GetFirstValue("select " + partner + " from " + header + " where " +
                                            QString::fromLatin1(k.linesNumber) + "=?",
                                        {no}),
                          ch == Change::Kept ? k.a : k.b);
            } else {
                const QString why = ch == Change::Emptied
                                        ? (k.supplier ? QStringLiteral("请选择供货商！")
                                                      : QStringLiteral("请选择客户！"))
                                        : refusal(k, ch);
                EXPECT_EQ(prompts.texts(), QStringList{why});
                EXPECT_EQ(count(header, QString::fromLatin1(k.linesNumber) + "=?", {no}), 0);
                ExecSql(QStringLiteral("delete from ") + k.linesTable + QStringLiteral(" where ") +
                            k.linesNumber + QStringLiteral("=?"),
                        {no});
            }
            SetModalHandler(nullptr);
            if (ch == Change::Barred) setBarred(k, false);
            w->hide();
        }
    }
    EXPECT_BOOKS_BALANCED(seeded_);
}

// 销售开单 with its own picker and price dialog: 张庄农场 taken, 李家农场 typed over it. The
// picker lists for 李家农场, and the price dialog's 报价记录 shows 李家农场's quote, whose
// price "确定" proposes.
TEST_F(BillPartnerBoxTest, ThePriceDialogQuotesThePartnerTyped) {
    RegisterSpxsLineDialogs();
    // The seed's goods have no stock rows in the warehouse.
    const QString zeroStock = allowZeroStock;
    allowZeroStock = QStringLiteral("1");
    const Kind& k = kKinds[0];
    BillWindow* w = show(k);
    takeAndChange(w, k, Change::OtherName);
    const Picked p = pickG1(false, [w] { w->btnAddClick(); });
    EXPECT_EQ(p.pickerPartner, k.b);
    EXPECT_EQ(p.dialogPartner, k.b);
    EXPECT_EQ(p.quotes, QStringList{"13"});
    EXPECT_DOUBLE_EQ(p.proposed, 13);
    allowZeroStock = zeroStock;
    EXPECT_BOOKS_BALANCED(seeded_);
}

// The bill printed and previewed after the box changed: for the partner the box names, with
// his contact, telephone and address (a typed exact name resolved and then shown taken); a
// name two partners share, no partner has, or a partner barred since the take is refused as
// the save refuses it, with nothing printed; an empty box prints no partner.
TEST_F(BillPartnerBoxTest, TheBillIsPrintedForThePartnerTheBoxNames) {
    ASSERT_TRUE(test::PdfTextAvailable()) << "pdftotext (poppler-utils) is not installed";
    ExecSql(
        "update jxc_khxx set kh_lxr='张庄联系人',kh_tele='0531-1001',kh_address='张庄东街' "
        "where kh_sn='200001'");
    ExecSql(
        "update jxc_khxx set kh_lxr='李家联系人',kh_tele='0531-2002',kh_address='李家西路' "
        "where kh_sn='200002'");
    ExecSql(
        "update jxc_ghsxx set ghs_lxr='丰收联系人',ghs_tele='0531-3003',ghs_address='丰收南路' "
        "where ghs_sn='300001'");
    ExecSql(
        "update jxc_ghsxx set ghs_lxr='绿源联系人',ghs_tele='0531-4004',ghs_address='绿源北路' "
        "where ghs_sn='300002'");
    const auto particulars = [](const Kind& k, const QString& code) {
        const QString p = k.supplier ? QStringLiteral("ghs") : QStringLiteral("kh");
        QStringList out;
        for (const QString& c : QStringList{p + "_lxr", p + "_tele", p + "_address"})
            out << GetFirstValue("select " + c + " from jxc_" + p + "xx where " + p + "_sn=?",
                                 {code});
        return out;
    };
    for (const Kind& k : kKinds) {
        for (const Change ch : {Change::Kept, Change::OtherName, Change::Shared, Change::Unknown,
                                Change::Emptied, Change::Barred}) {
            SCOPED_TRACE(std::string(k.name) + ", " + changeName(ch));
            BillWindow* w = show(k);
            addLine(w, k);
            takeAndChange(w, k, ch);
            if (ch == Change::Barred) setBarred(k, true);
            const bool refused =
                ch == Change::Shared || ch == Change::Unknown || ch == Change::Barred;
            test::ScriptedPrompts prompts;
            if (refused) prompts.answer(PromptAnswer::Ok);
            int previews = 0;
            const QString paper = test::PrintedText([w] { w->previewDj(); }, &previews);
            if (refused) {
                EXPECT_EQ(previews, 0);
                EXPECT_EQ(prompts.texts(), QStringList{refusal(k, ch)});
                // The print dialog is not reached either.
                int dialogs = 0;
                SetModalHandler([&](QDialog*) {
                    ++dialogs;
                    return int(QDialog::Rejected);
                });
                prompts.answer(PromptAnswer::Ok);
                w->printDj(1);
                SetModalHandler(nullptr);
                EXPECT_EQ(dialogs, 0);
                EXPECT_EQ(prompts.texts().size(), 2);
            } else {
                EXPECT_TRUE(prompts.texts().isEmpty()) << prompts.texts().join('|').toStdString();
                ASSERT_EQ(previews, 1);
                const QString printed = ch == Change::Kept        ? k.a
                                        : ch == Change::OtherName ? k.b
                                                                  : QString();
                for (const QString& code : {k.a, k.b}) {
                    for (const QString& t : particulars(k, code))
                        EXPECT_EQ(paper.contains(test::PaperForm(t)), code == printed)
                            << t.toStdString();
                    EXPECT_EQ(paper.contains(test::PaperForm(PartnerName(k, code))),
                              code == printed);
                }
                // The typed name now stands taken: the save would take the same partner.
                EXPECT_EQ(w->entry().partnerSn, printed);
            }
            if (ch == Change::Barred) setBarred(k, false);
            ExecSql(QStringLiteral("delete from ") + k.linesTable + QStringLiteral(" where ") +
                        k.linesNumber + QStringLiteral("=?"),
                    {w->billNo()});
            w->hide();
        }
    }
    EXPECT_BOOKS_BALANCED(seeded_);
}

// The 待审核 tab of 销售开单 and 采购进货 while the bill page holds partner A (and the shared
// code holds A, handed over last): the pending bill of partner B gets its lines through the
// picker and the price dialog on B (B's quotes, B's quoted price proposed), and its line edit
// opens on B. The shared code is A again afterwards.
TEST_F(BillPartnerBoxTest, ThePendingTabsLineDialogsActOnThePendingBillsPartner) {
    RegisterSpxsLineDialogs();
    RegisterCgjhLineDialogs();
    const auto salesTab = SalesDoors::makePendingTab;
    const auto purchaseTab = PurchaseDoors::makePendingTab;
    const auto pendingEdit = PurchaseDoors::pendingLineEdit;
    RegisterSpxsPendingTab();
    RegisterCgjhPendingTab();
    const QString zeroStock = allowZeroStock;
    allowZeroStock = QStringLiteral("1");
    // 丰收农资 quoted 6 for G1, 绿源种业 7.
    ExecSql(
        "insert into jxc_ghsbj (g_sn,gb_bj,ghs_sn,gb_bjrq,u_sn,a_name,gb_note) values "
        "('G1',6,'300001','2024-05-01','100001','admin',''),"
        "('G1',7,'300002','2024-05-01','100001','admin','')");
    struct Case {
        const Kind& kind;
        const char* pendingNo;
        const char* flag;
        const char* quote;  // B's quoted price of G1
        std::function<void()>* lineEdit;
    };
    const Case cases[] = {
        {kKinds[0], "XS240506000001", "xs", "13", &SalesDoors::lineEdit},
        {kKinds[3], "CJ240506000001", "cj", "7", &PurchaseDoors::pendingLineEdit},
    };
    for (const Case& c : cases) {
        const Kind& k = c.kind;
        SCOPED_TRACE(k.name);
        ExecSql(
            "insert into jxc_shdj (gl_djh,ghs_sn,ck_sn,sh_rq,sh_yfje,sh_sfje,sh_yhje,u_sn,sh_note,"
            "a_name,gl_djh2,sh_th,sh_flag,sh_djzt,sh_kmmc) values "
            "(?,?,'100001','2024-05-06',10,0,0,'100002','','admin','',0,?,0,'现金')",
            {QString::fromLatin1(c.pendingNo), k.b, QString::fromLatin1(c.flag)});
        ExecSql(
            "insert into jxc_shsp (gl_djh,g_sn,sh_dj,sh_sl,sh_zje,sh_dzl,sh_zhje,a_name) values "
            "(?,'G1',10,1,10,1,10,'admin')",
            {QString::fromLatin1(c.pendingNo)});
        BillWindow* w = show(k);
        ASSERT_TRUE(test::ChooseBillPartner(w, k.a));
        auto* tab = qobject_cast<PendingBillsTab*>(w->pendingTab());
        ASSERT_NE(tab, nullptr);
        tab->runSearch();
        ASSERT_TRUE(tab->billGrid()->locate("gl_djh", QString::fromLatin1(c.pendingNo)));
        QString& shared = k.supplier ? currentSupplierCode : currentCustomerCode;
        shared = k.a;

        const Picked p = pickG1(k.supplier, [tab] { tab->addLines(); });
        EXPECT_EQ(p.pickerPartner, k.b);
        EXPECT_EQ(p.dialogPartner, k.b);
        EXPECT_EQ(p.quotes, QStringList{QString::fromLatin1(c.quote)});
        EXPECT_DOUBLE_EQ(p.proposed, QString::fromLatin1(c.quote).toDouble());
        EXPECT_EQ(shared, k.a) << "the bill page's code is put back";

        // The line edit of the pending line.
        const std::function<void()> realEdit = *c.lineEdit;
        QString editPartner;
        *c.lineEdit = [&] { editPartner = shared; };
        ASSERT_GT(tab->currentPendingLineId(), 0);
        tab->modifyLine();
        *c.lineEdit = realEdit;
        EXPECT_EQ(editPartner, k.b);
        EXPECT_EQ(shared, k.a);
        // The bill page still acts on its own partner.
        EXPECT_EQ(w->entry().partnerSn, k.a);
        w->hide();
    }
    allowZeroStock = zeroStock;
    SalesDoors::makePendingTab = salesTab;
    PurchaseDoors::makePendingTab = purchaseTab;
    PurchaseDoors::pendingLineEdit = pendingEdit;
    EXPECT_BOOKS_BALANCED(seeded_);
}

}  // namespace
