// Every box with a list in the account, query and statistics windows acts on what it shows:
// a partner taken from the list is acted on by its code while the box shows its name, text
// typed over it is the window's text match (or, where the window needs one partner, the
// one partner of exactly that name, else refused), an emptied box means every partner. And
// a query window opened without a partner handed over shows an empty key box over the list
// of every partner, one opened with a partner shows that partner taken over its rows.
//
// The fixture's names contain one another: suppliers 王庄 and 王庄农资, customers 张庄农场
// and 张庄农场二队, each with bills of today.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <functional>
#include <memory>

#include "bill_query_panel.h"
#include "bill_search_dialog.h"
#include "books.h"
#include "cgjh.h"
#include "cgjh_logic.h"
#include "cgjh_pending.h"
#include "cgth_zdth.h"
#include "cgth_zdth_search.h"
#include "datagrid.h"
#include "datamodule.h"
#include "fixture.h"
#include "globals.h"
#include "goodsclass.h"
#include "helpers.h"
#include "modal.h"
#include "prompts.h"
#include "seeds.h"
#include "spcgtj.h"
#include "spxs_logic.h"
#include "spxstj.h"
#include "stat_support.h"
#include "wlzwghs.h"
#include "wlzwkh.h"
#include "xsdjcx.h"
#include "xsth_search.h"
#include "ywycgtj.h"

using namespace jxc;
using jxc::test::child;
using jxc::test::ScriptedPrompts;

namespace {

const QString kSupA = QStringLiteral("200001"), kSupAName = QStringLiteral("王庄");
const QString kSupB = QStringLiteral("200002"), kSupBName = QStringLiteral("王庄农资");
const QString kCusA = QStringLiteral("300001"), kCusAName = QStringLiteral("张庄农场");
const QString kCusB = QStringLiteral("300002"), kCusBName = QStringLiteral("张庄农场二队");

QString today() {
    return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
}
QString billNo(const char* prefix, int n) {
    return QLatin1String(prefix) + QDate::currentDate().toString(QStringLiteral("yyMMdd")) +
           QStringLiteral("0100%1").arg(n, 2, 10, QLatin1Char('0'));
}

// "rows|sum" over the rows a grid shows, the sum of the field with two decimals.
QString Figures(const DataGrid* g, const char* field) {
    double sum = 0;
    for (int row : g->visibleRows()) sum += g->value(row, QLatin1String(field)).toDouble();
    return QString::number(g->visibleRows().size()) + QLatin1Char('|') +
           QString::number(sum, 'f', 2);
}

// A window shown as the program shows it (its set-up runs).
void Show(QWidget* w) {
    if (w->isVisible()) w->hide();
    w->show();
    QApplication::processEvents();
}

class TakenBoxesTest : public test::AccountSetTest {
protected:
    void SetUp() override {
        AccountSetTest::SetUp();
        test::seed::SeedPostingMasterData(test::seed::kPurchaseHandlerName);
        for (const auto& [sn, name, jm] :
             {std::tuple{kSupA, kSupAName, "WZ"}, std::tuple{kSupB, kSupBName, "WZNZ"}})
            ExecSql(QStringLiteral("insert into jxc_ghsxx (ghs_sn,ghs_name,ghs_jm,ghs_lwje,ghs_pl,"
                                   "ghs_forbid) values (?,?,?,0,0,0)"),
                    {sn, name, QLatin1String(jm)});
        for (const auto& [sn, name, jm] :
             {std::tuple{kCusA, kCusAName, "ZZNC"}, std::tuple{kCusB, kCusBName, "ZZNCED"}})
            ExecSql(QStringLiteral("insert into jxc_khxx (kh_sn,kh_name,kh_jm,kh_lwje,kh_pl,"
                                   "kh_forbid,kh_default) values (?,?,?,0,0,0,0)"),
                    {sn, name, QLatin1String(jm)});
        const test::BooksBaseline before = test::BooksBaseline::Take();
        // 王庄: one receipt of 50, paid. 王庄农资: one of 20 owed and one of 16 paid.
        receive(billNo("CJ", 1), kSupA, test::seed::kGoodsA, 5, 10, 50);
        receive(billNo("CJ", 2), kSupB, test::seed::kGoodsA, 5, 4, 0);
        receive(billNo("CJ", 3), kSupB, test::seed::kGoodsB, 8, 2, 16);
        // 张庄农场: one sale of 21, received. 张庄农场二队: one of 14 owed and one of 11
        // received.
        sell(billNo("XS", 1), kCusA, kCusAName, test::seed::kGoodsA, 7, 3, 21);
        sell(billNo("XS", 2), kCusB, kCusBName, test::seed::kGoodsA, 7, 2, 0);
        sell(billNo("XS", 3), kCusB, kCusBName, test::seed::kGoodsB, 11, 1, 11);
        EXPECT_TRUE(test::BooksBalanced(before));
        // Pending purchase bills, as the pending save leaves them: 王庄 one of 50, 王庄农资
        // one of 20 and one of 16.
        int n = 0;
        for (const auto& [supplier, amount] :
             {std::pair{kSupA, 50.0}, std::pair{kSupB, 20.0}, std::pair{kSupB, 16.0}}) {
            const QString no = billNo("CJ", 90 + ++n);
            ExecSql(QStringLiteral("insert into jxc_shsp (gl_djh,g_sn,sh_dj,sh_sl,sh_zje,sh_dzl,"
                                   "sh_zhje,a_name) values (?,?,?,1,?,0,0,'admin')"),
                    {no, test::seed::kGoodsA, amount, amount});
            ExecSql(QStringLiteral("insert into jxc_shdj (gl_djh,ghs_sn,ck_sn,sh_rq,sh_yfje,"
                                   "sh_sfje,sh_yhje,u_sn,sh_note,a_name,gl_djh2,sh_th,sh_flag,"
                                   "sh_djzt,sh_kmmc) values (?,?,?,?,?,0,0,?,'','admin','',0,"
                                   "'cj',0,'现金')"),
                    {no, supplier, test::seed::kWarehouse, today(), amount, test::seed::kHandler});
        }
        prompts_ = std::make_unique<ScriptedPrompts>();
        RegisterCgthZdth();
        RegisterXsdjcx();
    }
    void TearDown() override {
        SetModalHandler(nullptr);
        prompts_.reset();
        TF_Cgth_Zdth::search = nullptr;
        TF_Xsdjcx::search = nullptr;
        for (QWidget** w :
             {reinterpret_cast<QWidget**>(&F_Cgth_Zdth), reinterpret_cast<QWidget**>(&F_Xsdjcx),
              reinterpret_cast<QWidget**>(&F_Cgth_Zdth_Search),
              reinterpret_cast<QWidget**>(&F_Xsth_Search), reinterpret_cast<QWidget**>(&F_WlzwKh),
              reinterpret_cast<QWidget**>(&F_WlzwGhs), reinterpret_cast<QWidget**>(&F_Cgjh)}) {
            delete *w;
            *w = nullptr;
        }
        F_Spcgtj_Cx = nullptr;
        F_Ywycgtj_Cx = nullptr;
        F_Spxstj_Cx = nullptr;
        callerTag.clear();
        callerParam.clear();
        presetText.clear();
        dialogResult.clear();
        billMode.clear();
        currentSupplierCode.clear();
        currentCustomerCode.clear();
        AccountSetTest::TearDown();
    }

    static void receive(const QString& no, const QString& supplier, const QString& goods,
                        double price, double qty, double paid) {
        ExecSql(QStringLiteral("insert into jxc_jhsp (j_sn,g_sn,jh_dj,jh_sl,jh_zje,a_name) "
                               "values (?,?,?,?,?,'admin')"),
                {no, goods, price, qty, price * qty});
        PurchaseReceipt r;
        r.billNo = no;
        r.ghsSn = supplier;
        r.ghsName = supplier == kSupA ? kSupAName : kSupBName;
        r.ckSn = test::seed::kWarehouse;
        r.ckName = test::seed::kWarehouseName;
        r.date = today();
        r.payable = price * qty;
        r.paid = paid;
        r.userSn = test::seed::kHandler;
        r.userName = test::seed::kPurchaseHandlerName;
        r.account = test::seed::kAccount;
        r.choice = paid < price * qty ? QStringLiteral("qk") : QString();
        PostPurchaseReceipt(r);
    }
    static void sell(const QString& no, const QString& customer, const QString& name,
                     const QString& goods, double price, double qty, double received) {
        ExecSql(QStringLiteral("insert into jxc_lsxssp (gl_djh,g_sn,ls_dj,ls_sl,ls_zje,ls_dzl,"
                               "ls_zhje,a_name) values (?,?,?,?,?,1,?,'admin')"),
                {no, goods, price, qty, price * qty, price * qty});
        SalesBill b;
        b.billNo = no;
        b.khSn = customer;
        b.khName = name;
        b.ckSn = test::seed::kWarehouse;
        b.ckName = test::seed::kWarehouseName;
        b.date = today();
        b.receivable = price * qty;
        b.received = received;
        b.userSn = test::seed::kHandler;
        b.userName = test::seed::kPurchaseHandlerName;
        b.account = test::seed::kAccount;
        b.choice = received < price * qty ? QStringLiteral("qk") : QString();
        PostSale(b);
    }

    // The partner list shown next (a search dialog's picker) stands on the partner and
    // takes it; the search dialog is then confirmed as it stands after change.
    static void searchNext(const QString& partner, const std::function<void(QLineEdit*)>& change) {
        SetModalHandler([partner, change](QDialog* d) {
            if (auto* picker = qobject_cast<BillSearchPartnerPicker*>(d)) {
                picker->show();
                QApplication::processEvents();
                const QString field = partner.startsWith(QLatin1Char('3'))
                                          ? QStringLiteral("kh_sn")
                                          : QStringLiteral("ghs_sn");
                EXPECT_TRUE(picker->grid()->locate(field, partner));
                picker->choose();
                picker->hide();
                return int(QDialog::Accepted);
            }
            auto* s = qobject_cast<BillSearchDialog*>(d);
            EXPECT_NE(s, nullptr);
            if (!s) return int(QDialog::Rejected);
            s->show();
            QApplication::processEvents();
            s->pickPartner();
            QLineEdit* box = s->findChild<QLineEdit*>(QStringLiteral("tghs"));
            if (!box) box = s->findChild<QLineEdit*>(QStringLiteral("tkh"));
            change(box);
            s->confirm();
            s->hide();
            return int(QDialog::Accepted);
        });
    }
    // The statistics search dialog shown next takes the partner from its list, then the
    // change, then its main button.
    static void statSearchNext(const QString& partner,
                               const std::function<void(QLineEdit*)>& change) {
        SetModalHandler([partner, change](QDialog* d) {
            auto* s = qobject_cast<StatSearchDialog*>(d);
            EXPECT_NE(s, nullptr);
            if (!s) return int(QDialog::Rejected);
            s->show();
            QApplication::processEvents();
            s->filterPartners();
            const QString field = partner.startsWith(QLatin1Char('3')) ? QStringLiteral("kh_sn")
                                                                       : QStringLiteral("ghs_sn");
            EXPECT_TRUE(s->partnerGrid()->locate(field, partner));
            s->takePartner();
            change(s->partnerEdit());
            s->mainButton()->click();
            const bool accepted = s->result() == QDialog::Accepted;
            s->hide();
            return int(accepted ? QDialog::Accepted : QDialog::Rejected);
        });
    }

    std::unique_ptr<ScriptedPrompts> prompts_;
};

// How a box is changed after partner A was taken into it.
struct Change {
    const char* name;
    QString text;  // what the box then shows
    bool keep;     // the box left as it was taken
};

// What one box does: the window opened, A taken into the box and the change made, the
// window's own command run, and the figures it then shows.
struct BoxCase {
    const char* name;
    bool customers;  // a customer box (else a supplier box)
    std::function<QString(const Change&)> run;
    // Figures after: A taken; B's exact name typed over it; a part of both names typed;
    // the box emptied.
    QString taken, exactB, part, emptied;
    bool partRefused = false;  // the part of a name is refused with a message
};

TEST_F(TakenBoxesTest, EachBoxActsOnThePartnerItShowsOrOnTheTextTypedOverIt) {
    // The bill queries: a receipt's payable j_yfje, a sale's receivable ls_yfje; the
    // account windows' money tabs: the money received or paid.
    const std::vector<BoxCase> cases = {
        {"采购单据查询: 详细查找's supplier, then 查询(F2)", false,
         [](const Change& c) {
             TF_Cgth_Zdth* w = EnsureCgthZdth();
             Show(w);
             searchNext(kSupA, [](QLineEdit*) {});
             w->detailSearch();
             QLineEdit* key = child<QLineEdit>(w, "tkey");
             EXPECT_EQ(key->text(), kSupAName);
             if (!c.keep) key->setText(c.text);
             child<QPushButton>(w, "btnQuery")->click();
             return Figures(w->grid(TF_Cgth_Zdth::View::Bills), "j_yfje");
         },
         "1|50.00", "2|36.00", "3|86.00", "3|86.00"},
        {"采购单据查询: the search dialog's own supplier box", false,
         [](const Change& c) {
             TF_Cgth_Zdth* w = EnsureCgthZdth();
             Show(w);
             searchNext(kSupA, [c](QLineEdit* box) {
                 if (!c.keep) box->setText(c.text);
             });
             w->detailSearch();
             return Figures(w->grid(TF_Cgth_Zdth::View::Bills), "j_yfje");
         },
         "1|50.00", "2|36.00", "3|86.00", "3|86.00"},
        {"销售单据查询: the customer a sales bill hands over, then 查询(F2)", true,
         [](const Change& c) {
             TF_Xsdjcx* w = EnsureXsdjcx();
             callerTag = QStringLiteral("spxs");
             callerParam = kCusAName;
             currentCustomerCode = kCusA;
             Show(w);
             callerTag.clear();
             callerParam.clear();
             QLineEdit* key = child<QLineEdit>(w, "tkey");
             EXPECT_EQ(key->text(), kCusAName);
             if (!c.keep) key->setText(c.text);
             child<QPushButton>(w, "btnQuery")->click();
             return Figures(w->grid(TF_Xsdjcx::View::Bills), "ls_yfje");
         },
         "1|21.00", "2|25.00", "3|46.00", "3|46.00"},
        {"销售单据查询: the search dialog's customer box", true,
         [](const Change& c) {
             TF_Xsdjcx* w = EnsureXsdjcx();
             Show(w);
             searchNext(kCusA, [c](QLineEdit* box) {
                 if (!c.keep) box->setText(c.text);
             });
             w->detailSearch();
             return Figures(w->grid(TF_Xsdjcx::View::Bills), "ls_yfje");
         },
         "1|21.00", "2|25.00", "3|46.00", "3|46.00"},
        {"往来账务(客户) 客户所有单据: the customer list, then 查询(F2)", true,
         [](const Change& c) {
             if (!F_WlzwKh) F_WlzwKh = new TF_WlzwKh();
             TF_WlzwKh* w = F_WlzwKh;
             Show(w);
             w->showKhPicker(false);
             EXPECT_TRUE(w->khGrid->locate(QStringLiteral("kh_sn"), kCusA));
             child<QPushButton>(w, "btnOK2")->click();
             if (!c.keep) w->tKhName1->setText(c.text);
             child<QPushButton>(w, "btnSearch1")->click();
             return Figures(w->grid, "yfje");
         },
         "1|21.00", "2|25.00", "3|46.00", "3|46.00"},
        {"往来账务(客户) 客户回款明细: the customer list, then 查询(F2)", true,
         [](const Change& c) {
             if (!F_WlzwKh) F_WlzwKh = new TF_WlzwKh();
             TF_WlzwKh* w = F_WlzwKh;
             Show(w);
             w->cxPage->setCurrentWidget(w->cxTab5);
             w->showKhPicker(false);
             EXPECT_TRUE(w->khGrid->locate(QStringLiteral("kh_sn"), kCusA));
             child<QPushButton>(w, "btnOK2")->click();
             if (!c.keep) w->tKhName5->setText(c.text);
             child<QPushButton>(w, "btnSearch5")->click();
             return Figures(w->grid5, "sfje");
         },
         "1|21.00", "1|11.00", "2|32.00", "2|32.00"},
        {"往来账务(供货商) 供货商所有单据: the supplier list, then 查询(F2)", false,
         [](const Change& c) {
             if (!F_WlzwGhs) F_WlzwGhs = new TF_WlzwGhs();
             TF_WlzwGhs* w = F_WlzwGhs;
             Show(w);
             child<QPushButton>(w, "btnGhs1")->click();
             EXPECT_TRUE(w->ghsGrid->locate(QStringLiteral("ghs_sn"), kSupA));
             child<QPushButton>(w, "btnGhsOK")->click();
             if (!c.keep) w->tGhsName->setText(c.text);
             child<QPushButton>(w, "btnSearch2")->click();
             return Figures(w->grid, "yfje");
         },
         "1|50.00", "2|36.00", "3|86.00", "3|86.00"},
        {"往来账务(供货商) 我方付款明细: the supplier list, then 查询(F2)", false,
         [](const Change& c) {
             if (!F_WlzwGhs) F_WlzwGhs = new TF_WlzwGhs();
             TF_WlzwGhs* w = F_WlzwGhs;
             Show(w);
             w->cxPage->setCurrentIndex(4);
             child<QPushButton>(w, "btnGhs5")->click();
             EXPECT_TRUE(w->ghsGrid1->locate(QStringLiteral("ghs_sn"), kSupA));
             child<QPushButton>(w, "btnGhsOK1")->click();
             if (!c.keep) w->tGhsName4->setText(c.text);
             child<QPushButton>(w, "btnCx4")->click();
             return Figures(w->grid5, "je");
         },
         // Each receipt has its journal row, the unpaid one of 0.
         "1|50.00", "2|16.00", "3|66.00", "3|66.00"},
        {"待审核采购单: the supplier chooser, then 查询(F2)", false,
         [](const Change& c) {
             auto tab = std::make_unique<CgjhPendingTab>();
             tab->resize(1000, 700);
             tab->show();
             tab->runSearch();
             child<QPushButton>(tab.get(), "btnGhs")->click();
             EXPECT_TRUE(
                 child<DataGrid>(tab.get(), "gridGhs")->locate(QStringLiteral("ghs_sn"), kSupA));
             tab->chooseSupplier();
             if (!c.keep) child<QLineEdit>(tab.get(), "tGhsName")->setText(c.text);
             child<QPushButton>(tab.get(), "btnQuery")->click();
             return Figures(tab->billGrid(), "sh_yfje");
         },
         "1|50.00", "2|36.00", "3|86.00", "3|86.00"},
        {"业务员采购统计: 查找's supplier", false,
         [](const Change& c) {
             auto w = std::make_unique<TF_Ywycgtj>();
             Show(w.get());
             w->panel()->setPeriod(QDate::currentDate(), QDate::currentDate());
             w->panel()->runQuery();
             statSearchNext(kSupA, [c](QLineEdit* box) {
                 if (!c.keep) box->setText(c.text);
             });
             w->search();
             const QString f = Figures(w->panel()->grid(w->panel()->view()), "yfje");
             F_Ywycgtj_Cx = nullptr;  // gone with its window
             return f;
         },
         "1|50.00", "2|36.00", "3|86.00", "3|86.00", true},
        {"商品采购统计: 高级查找's supplier (its typed text a text match)", false,
         [](const Change& c) {
             auto w = std::make_unique<TF_Spcgtj>();
             Show(w.get());
             w->panel()->setPeriod(QDate::currentDate(), QDate::currentDate());
             w->panel()->runQuery();
             statSearchNext(kSupA, [c](QLineEdit* box) {
                 if (!c.keep) box->setText(c.text);
             });
             w->advancedSearch();
             const QString f = Figures(w->panel()->grid(w->panel()->view()), "gl_zje");
             F_Spcgtj_Cx = nullptr;  // gone with its window
             return f;
         },
         "1|50.00", "2|36.00", "3|86.00", "3|86.00"},
        {"商品销售统计 按客户统计: the customer list, then 查询(F2)", true,
         [](const Change& c) {
             auto w = std::make_unique<TF_Spxstj>();
             Show(w.get());
             w->tabs()->setCurrentIndex(TF_Spxstj::CustomerTab);
             EXPECT_TRUE(w->customerList()->locate(QStringLiteral("kh_sn"), kCusA));
             child<QPushButton>(w.get(), "btnKhOk")->click();
             if (!c.keep) w->customerText()->setText(c.text);
             child<QPushButton>(w.get(), "btnTj3")->click();
             return Figures(w->customerPanel()->grid(0), "xsje");
         },
         "1|21.00", "1|25.00", "0|0.00", "2|46.00", true},
    };
    for (const BoxCase& bc : cases) {
        SCOPED_TRACE(bc.name);
        const bool customers = bc.customers;
        const QString b = customers ? kCusBName : kSupBName;
        // A part of both names that names neither exactly.
        const QString part = customers ? QStringLiteral("张庄") : QStringLiteral("王");
        const Change changes[] = {{"taken", QString(), true},
                                  {"B's exact name", b, false},
                                  {"a part of both names", part, false},
                                  {"emptied", QString(), false}};
        const QString expected[] = {bc.taken, bc.exactB, bc.part, bc.emptied};
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(changes[i].name);
            const qsizetype boxes = prompts_->calls().size();
            if (i == 2 && bc.partRefused) prompts_->answer(PromptAnswer::Ok);
            EXPECT_EQ(bc.run(changes[i]), expected[i]);
            const bool told = prompts_->calls().size() > boxes;
            EXPECT_EQ(told, i == 2 && bc.partRefused) << prompts_->texts().join('|').toStdString();
        }
        SetModalHandler(nullptr);
    }
}

// The purchase and sales bill queries and the two account windows opened without a
// partner handed over show an empty key box over every partner's bills, whatever an
// earlier opening put there; opened with a partner, the box shows it taken over its rows
// alone, also when the name it came with holds another partner's name.
TEST_F(TakenBoxesTest, AnOpeningShowsThePartnerHandedOverOrNone) {
    struct Opening {
        const char* name;
        const char* tag;  // callerTag of the opener that hands a partner over
        bool customers;
        std::function<QWidget*()> window;
        std::function<QLineEdit*(QWidget*)> box;
        std::function<QString(QWidget*)> figures;
        QString handed, all;  // figures with A handed over, with nothing handed over
    };
    const std::vector<Opening> openings = {
        {"采购单据查询", "cgjh", false, [] { return static_cast<QWidget*>(EnsureCgthZdth()); },
         [](QWidget* w) { return child<QLineEdit>(w, "tkey"); },
         [](QWidget*) { return Figures(F_Cgth_Zdth->grid(TF_Cgth_Zdth::View::Bills), "j_yfje"); },
         "1|50.00", "3|86.00"},
        {"销售单据查询", "spxs", true, [] { return static_cast<QWidget*>(EnsureXsdjcx()); },
         [](QWidget* w) { return child<QLineEdit>(w, "tkey"); },
         [](QWidget*) { return Figures(F_Xsdjcx->grid(TF_Xsdjcx::View::Bills), "ls_yfje"); },
         "1|21.00", "3|46.00"},
        {"往来账务(客户)", "spxs1", true,
         [] {
             if (!F_WlzwKh) F_WlzwKh = new TF_WlzwKh();
             return static_cast<QWidget*>(F_WlzwKh);
         },
         [](QWidget*) { return F_WlzwKh->tKhName1; },
         [](QWidget*) { return Figures(F_WlzwKh->grid, "yfje"); }, "1|21.00", "3|46.00"},
        {"往来账务(供货商)", "cgjh1", false,
         [] {
             if (!F_WlzwGhs) F_WlzwGhs = new TF_WlzwGhs();
             return static_cast<QWidget*>(F_WlzwGhs);
         },
         [](QWidget*) { return F_WlzwGhs->tGhsName; },
         [](QWidget*) { return Figures(F_WlzwGhs->grid, "yfje"); }, "1|50.00", "3|86.00"},
    };
    for (const Opening& o : openings) {
        SCOPED_TRACE(o.name);
        const QString a = o.customers ? kCusA : kSupA;
        const QString aName = o.customers ? kCusAName : kSupAName;
        QString& code = o.customers ? currentCustomerCode : currentSupplierCode;
        // A bill of partner A opens it, as 进货信息查询 or 客户往来帐务 do.
        callerTag = QLatin1String(o.tag);
        callerParam = aName;
        code = a;
        QWidget* w = o.window();
        Show(w);
        EXPECT_EQ(o.box(w)->text(), aName) << "handed over";
        EXPECT_EQ(o.figures(w), o.handed) << "handed over";
        w->hide();
        callerTag.clear();
        callerParam.clear();
        // Later, from the main menu: nothing handed over, a code left behind.
        Show(w);
        EXPECT_EQ(o.box(w)->text(), QString()) << "from the main menu";
        EXPECT_EQ(o.figures(w), o.all) << "from the main menu";
        w->hide();
        // A code another window left behind does not name the partner handed over by name.
        callerTag = QLatin1String(o.tag);
        callerParam = aName;
        code = o.customers ? kCusB : kSupB;
        Show(w);
        EXPECT_EQ(o.box(w)->text(), aName) << "stale code";
        EXPECT_EQ(o.figures(w), o.handed) << "stale code";
        w->hide();
        callerTag.clear();
        callerParam.clear();
        code.clear();
    }
    EXPECT_TRUE(prompts_->calls().isEmpty()) << prompts_->texts().join('|').toStdString();
}

// As a new user would: a purchase bill on supplier 王庄 opens 进货信息查询, which shows 王庄
// taken over its receipts alone; closed, and later opened from the main menu, the query
// shows an empty key over every supplier's receipts.
TEST_F(TakenBoxesTest, TheReceiptQueryFromTheMainMenuAfterABillsQueryListsWhatItsKeyShows) {
    billMode = QStringLiteral("0");
    // 进货信息查询 of a purchase bill on 王庄: the key box and the receipts it shows.
    const auto receiptsFromPurchase = [] {
        TF_Cgjh* purchase = EnsureCgjh();
        Show(purchase);
        purchase->openSupplierChooser();
        EXPECT_TRUE(purchase->supplierGrid()->locate(QStringLiteral("ghs_sn"), kSupA));
        purchase->chooseSupplier();
        QStringList shown;
        SetModalHandler([&](QDialog* d) {
            d->show();
            QApplication::processEvents();
            shown << child<QLineEdit>(d, "tkey")->text()
                  << Figures(F_Cgth_Zdth->grid(TF_Cgth_Zdth::View::Bills), "j_yfje");
            d->hide();
            return int(QDialog::Rejected);
        });
        purchase->findChild<QAction*>(QStringLiteral("actGhsJhcx"))->trigger();
        SetModalHandler(nullptr);
        purchase->hide();
        return shown;
    };
    EXPECT_EQ(receiptsFromPurchase(), QStringList({kSupAName, "1|50.00"}))
        << "王庄's receipt alone, not 王庄农资's";
    // Later, from the main menu.
    TF_Cgth_Zdth* query = EnsureCgthZdth();
    Show(query);
    EXPECT_EQ(child<QLineEdit>(query, "tkey")->text(), QString());
    EXPECT_EQ(Figures(query->grid(TF_Cgth_Zdth::View::Bills), "j_yfje"), "3|86.00");
    // A look at the query as the clerk then sees it, when asked for (JXC_LOOK_DIR).
    const QString looks = qEnvironmentVariable("JXC_LOOK_DIR");
    if (!looks.isEmpty()) {
        query->resize(1024, 768);
        QApplication::processEvents();
        EXPECT_TRUE(query->grab().save(looks + QStringLiteral("/boxacc-cgth-zdth.png")));
    }
    // 查询(F2) then lists what the box shows: every supplier's receipts again.
    child<QPushButton>(query, "btnQuery")->click();
    EXPECT_EQ(Figures(query->grid(TF_Cgth_Zdth::View::Bills), "j_yfje"), "3|86.00");
    query->hide();
    // The bill hands its own 王庄 over with the name, also when another supplier has it.
    ExecSql(QStringLiteral("insert into jxc_ghsxx (ghs_sn,ghs_name,ghs_jm,ghs_lwje,ghs_pl,"
                           "ghs_forbid) values ('200003',?,'WZ',0,0,0)"),
            {kSupAName});
    EXPECT_EQ(receiptsFromPurchase(), QStringList({kSupAName, "1|50.00"}))
        << "the receipt of the bill's 王庄 alone";
    EXPECT_TRUE(prompts_->calls().isEmpty()) << prompts_->texts().join('|').toStdString();
}

// 商品销售统计's three class fields share one class tree: each keeps the class confirmed
// for it, whatever node the tree stands on when another tab confirms its own.
TEST_F(TakenBoxesTest, EachClassFieldKeepsTheClassConfirmedForIt) {
    // Two classes under the top class, neither code holding the other: goods A in 化肥, goods
    // B in 种子.
    ExecSql(
        QStringLiteral("insert into jxc_goodsclass (gc_sn,gc_name,gc_pid,gc_cid) values "
                       "('1000','化肥',1,2),('2000','种子',1,3)"));
    const QStringList first{QStringLiteral("1000"), QStringLiteral("化肥")};
    const QStringList second{QStringLiteral("2000"), QStringLiteral("种子")};
    ExecSql(QStringLiteral("update jxc_goods set gc_sn=? where g_sn=?"),
            {first[0], test::seed::kGoodsA});
    ExecSql(QStringLiteral("update jxc_goods set gc_sn=? where g_sn=?"),
            {second[0], test::seed::kGoodsB});
    auto w = std::make_unique<TF_Spxstj>();
    Show(w.get());
    auto* tree = w->findChild<GoodsClassTree*>(QStringLiteral("tvClass"));
    ASSERT_NE(tree, nullptr);
    // The goods tab confirms the first class: the two sales of goods A.
    ASSERT_TRUE(tree->selectByName(first[1]));
    w->chooseClass();
    EXPECT_EQ(Figures(w->goodsPanel()->grid(0), "gl_zje"), "2|35.00");
    // The supplier tab confirms the second; the tree now stands on it.
    w->tabs()->setCurrentIndex(TF_Spxstj::SupplierTab);
    ASSERT_TRUE(tree->selectByName(second[1]));
    w->chooseClass();
    // Back on the goods tab, its field still shows the first class, and its run counts it.
    w->tabs()->setCurrentIndex(TF_Spxstj::GoodsTab);
    EXPECT_EQ(child<QLineEdit>(w.get(), "tsplb")->text(), first[1]);
    w->runStatistics();
    EXPECT_EQ(Figures(w->goodsPanel()->grid(0), "gl_zje"), "2|35.00");
    // A node clicked in the tree and not confirmed changes nothing either.
    ASSERT_TRUE(tree->selectByName(second[1]));
    w->runStatistics();
    EXPECT_EQ(Figures(w->goodsPanel()->grid(0), "gl_zje"), "2|35.00");
    F_Spxstj_Cx = nullptr;
}

}  // namespace
