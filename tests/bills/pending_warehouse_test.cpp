// The line dialogs of 销售开单 and 采购进货 act on the warehouse of the bill they write to. The
// bill page stands on warehouse A (主仓库) and the 待审核 tab holds a pending bill of warehouse
// B (二号仓库); A and B keep different stock and costs of 复合肥. Opened from the tab, the goods
// picker lists and filters B's stock (its warehouse box, its recent goods), its price dialog
// shows B's stock and warns from B's stock and cost, the picked line's edit shows B's stock,
// and the line lands in B's bill. Opened from the bill page, every one of them reads A.

#include <QCheckBox>
#include <QTabWidget>
#include <functional>

#include "bill_partner.h"
#include "bill_window.h"
#include "books.h"
#include "cgjh.h"
#include "cgjh_add.h"
#include "cgjh_goods_add.h"
#include "cgjh_host.h"
#include "cgjh_modi.h"
#include "cgjh_pending.h"
#include "cgjh_sele.h"
#include "datagrid.h"
#include "datamodule.h"
#include "fixture.h"
#include "globals.h"
#include "goods_picker.h"
#include "helpers.h"
#include "line_edit_dialog.h"
#include "line_price_dialog.h"
#include "modal.h"
#include "pending_tab.h"
#include "prompts.h"
#include "seeds.h"
#include "spxs.h"
#include "spxs_add.h"
#include "spxs_host.h"
#include "spxs_lines_logic.h"
#include "spxs_modi.h"
#include "spxs_pending.h"
#include "spxs_sele.h"
#include "tips.h"
#include "user2.h"

using namespace jxc;
using jxc::test::child;

namespace {

const QString kA = QStringLiteral("100001");  // the bill page's warehouse (主仓库)
const QString kB = QStringLiteral("100002");  // the pending bill's (二号仓库)

// The doors the test sets, put back as they were afterwards.
template <class Doors>
struct SavedDoors {
    std::function<void()> picker = Doors::picker, lineEdit = Doors::lineEdit,
                          quickGoods = Doors::quickGoods, priceDialog = Doors::priceDialog;
    std::function<QWidget*(QWidget*)> makePendingTab = Doors::makePendingTab;
    void restore() const {
        Doors::picker = picker;
        Doors::lineEdit = lineEdit;
        Doors::quickGoods = quickGoods;
        Doors::priceDialog = priceDialog;
        Doors::makePendingTab = makePendingTab;
    }
};

// What the dialogs showed while one line of 复合肥 (G1) was picked.
struct Seen {
    QStringList warehouseList;  // the picker's goods with "只显示所选仓库的商品信息": code|stock
    QStringList recent;    // the picker's recent goods bought in (sales picker only)
    QString priceStock;    // "当前库存：" of the price dialog
    QString scratchStock;  // "当前库存：" of the picked line's edit
};

class PendingWarehouseTest : public test::AccountSetTest {
protected:
    void SetUp() override {
        AccountSetTest::SetUp();
        test::seed::SeedBillWindowData(0);
        allowZeroStock = QStringLiteral("0");
        costMethod = QStringLiteral("0");
        Transaction tx;
        ExecSql(
            "insert into jxc_ckxx (ck_sn,ck_name,ck_default,ck_pos) values "
            "('100002','二号仓库',0,0)");
        // 复合肥 (G1, sale price 12, preset purchase price 10): 40 in A at cost 8, 3 in B at
        // cost 13 (above its sale price). 玉米种子 (G2): 20 in A only. Their opening stock is
        // what was last bought in.
        ExecSql(
            "insert into jxc_kcsp (ck_sn,g_sn,kc_sl,kc_cbj,kc_xssl) values "
            "('100001','G1',40,8,0),('100002','G1',3,13,0),('100001','G2',20,4,0)");
        ExecSql("update jxc_goods set g_kc=43 where g_sn='G1'");
        ExecSql("update jxc_goods set g_kc=20 where g_sn='G2'");
        ExecSql(
            "insert into jxc_goodslist (gl_flag,gl_djh,gl_kdrq,g_sn,gl_dj,gl_sl,gl_zje,ck_sn,"
            "ghs_name,a_name) values "
            "('cj','','2024-05-01','G1',8,40,320,'100001','期初建账','admin'),"
            "('cj','','2024-05-01','G1',13,3,39,'100002','期初建账','admin'),"
            "('cj','','2024-05-01','G2',4,20,80,'100001','期初建账','admin')");
        ExecSql(
            "insert into jxc_khxx (kh_sn,kh_name,kh_jm,kh_lwje,kh_default,kh_pl,kh_forbid) values "
            "('200001','张庄农场','ZZNC',0,0,0,0),('200002','李家农场','LJNC',0,0,0,0)");
        ExecSql(
            "insert into jxc_ghsxx (ghs_sn,ghs_name,ghs_jm,ghs_lwje,ghs_pl,ghs_forbid) values "
            "('300001','丰收农资','FSNZ',0,0,0),('300002','绿源种业','LYZY',0,0,0)");
        // One pending bill of each kind in B, for the second partner, with one line of G1.
        for (const auto& [no, partner, flag] : {std::tuple{"XS240506000001", "200002", "xs"},
                                                std::tuple{"CJ240506000001", "300002", "cj"}}) {
            ExecSql(
                "insert into jxc_shdj (gl_djh,ghs_sn,ck_sn,sh_rq,sh_yfje,sh_sfje,sh_yhje,u_sn,"
                "sh_note,a_name,gl_djh2,sh_th,sh_flag,sh_djzt,sh_kmmc) values "
                "(?,?,'100002','2024-05-06',12,0,0,'100002','','admin','',0,?,0,'现金')",
                {QString::fromLatin1(no), QString::fromLatin1(partner), QString::fromLatin1(flag)});
            ExecSql(
                "insert into jxc_shsp (gl_djh,g_sn,sh_dj,sh_sl,sh_zje,sh_dzl,sh_zhje,a_name) "
                "values (?,'G1',12,1,12,1,12,'admin')",
                {QString::fromLatin1(no)});
        }
        tx.commit();
        RegisterSpxsLineDialogs();
        RegisterCgjhLineDialogs();
        RegisterSpxsPendingTab();
        RegisterCgjhPendingTab();
        seeded_ = test::BooksBaseline::Take();
    }
    void TearDown() override {
        SetModalHandler(nullptr);
        delete F_Spxs, F_Spxs = nullptr;
        delete F_Cgjh, F_Cgjh = nullptr;
        delete F_Spxs_Add, F_Spxs_Add = nullptr;
        delete F_Spxs_Sele, F_Spxs_Sele = nullptr;
        delete F_Spxs_Modi, F_Spxs_Modi = nullptr;
        delete F_Cgjh_Add, F_Cgjh_Add = nullptr;
        delete F_Cgjh_Sele, F_Cgjh_Sele = nullptr;
        delete F_Cgjh_Modi, F_Cgjh_Modi = nullptr;
        delete F_Cgjh_Modi2, F_Cgjh_Modi2 = nullptr;
        delete F_User2, F_User2 = nullptr;
        delete F_Tips, F_Tips = nullptr;
        sales_.restore();
        purchases_.restore();
        PurchaseDoors::pendingLineEdit = pendingLineEdit_;
        RegisterQuickGoodsFollowUp(QStringLiteral("spxs"), {});
        RegisterQuickGoodsFollowUp(QStringLiteral("spxs_add"), {});
        RegisterQuickGoodsFollowUp(QStringLiteral("cgjh"), {});
        RegisterQuickGoodsFollowUp(QStringLiteral("cgjh_add"), {});
        billMode.clear();
        lineEditMode.clear();
        openMode.clear();
        callerParam.clear();
        currentBillNo.clear();
        currentCustomerCode.clear();
        currentSupplierCode.clear();
        dialogResult.clear();
        AccountSetTest::TearDown();
    }

    static QStringList rows(const DataGrid* g, const QStringList& columns) {
        QStringList out;
        for (int r : g->visibleRows()) {
            QStringList cells;
            for (const QString& c : columns) cells << ValueText(g->value(r, c));
            out << cells.join('|');
        }
        return out;
    }

    // Picks G1 in the picker open opens: the lists with the warehouse box ticked, the price
    // dialog with quantity 5 confirmed (its questions answered by the prompts the caller
    // scripted), the picked line's edit looked at and left, the picker confirmed.
    static Seen pickG1(const std::function<void()>& open) {
        Seen s;
        SetModalHandler([&s](QDialog* d) {
            d->show();
            if (auto* picker = qobject_cast<GoodsPickerDialog*>(d)) {
                picker->warehouseOnlyBox()->setChecked(true);
                s.warehouseList = rows(picker->goodsGrid(), {"g_sn", "kc_sl"});
                if (picker->recentGrid() && qobject_cast<TF_Spxs_Add*>(picker)) {
                    picker->tabs()->setCurrentIndex(2);  // 最近商品, bought in
                    s.recent = rows(picker->recentGrid(), {"g_sn"});
                    picker->tabs()->setCurrentIndex(0);
                }
                EXPECT_TRUE(picker->goodsGrid()->locate("g_sn", QStringLiteral("G1")));
                picker->addSelected();
                EXPECT_EQ(picker->scratchGrid()->rowCount(), 1);
                picker->modifyLine();
                picker->confirm();
            } else if (auto* price = qobject_cast<LinePriceDialog*>(d)) {
                s.priceStock = price->stockText();
                price->quantityBox()->setText(QStringLiteral("5"));
                price->confirm();
            } else if (auto* edit = qobject_cast<LineEditDialog*>(d)) {
                s.scratchStock = edit->stockText();
            }
            if (d->isVisible()) d->reject();
            return d->result();
        });
        open();
        SetModalHandler(nullptr);
        return s;
    }

    // The line edit of the bill's first line: its stock shown.
    static QString lineEditStock(const std::function<void()>& open) {
        QString stock;
        SetModalHandler([&stock](QDialog* d) {
            d->show();
            if (auto* edit = qobject_cast<LineEditDialog*>(d)) stock = edit->stockText();
            d->reject();
            return d->result();
        });
        open();
        SetModalHandler(nullptr);
        return stock;
    }

    static QStringList lines(const QString& sql, const QString& billNo) {
        QStringList out;
        QSqlQuery& q = OpenSelect(sql, {billNo});
        while (q.next())
            out << QStringList{q.value(0).toString(), MoneyText(q.value(1).toDouble()),
                               MoneyText(q.value(2).toDouble()), MoneyText(q.value(3).toDouble())}
                       .join('|');
        q.finish();
        return out;
    }

    SavedDoors<SalesDoors> sales_;
    SavedDoors<PurchaseDoors> purchases_;
    std::function<void()> pendingLineEdit_ = PurchaseDoors::pendingLineEdit;
    test::BooksBaseline seeded_;
};

// Each kind, opened from the 待审核 tab and from the bill page: what the picker, its price
// dialog, the picked line's edit and the line edit read, the questions the price dialog
// asks, and the bill the picked line is written to.
TEST_F(PendingWarehouseTest, TheLineDialogsActOnTheWarehouseOfTheBillTheyWriteTo) {
    struct Case {
        const char* name;
        bool supplier;
        bool fromTab;
        QStringList warehouseList, recent;
        QString stock;          // the stock of G1 each dialog shows
        QStringList questions;  // the price dialog's
        const char* pendingNo;
    };
    const QStringList inB = {"G1|3"}, inA = {"G1|40", "G2|20"};
    const Case cases[] = {
        // 12 for a stock of 3 at cost 13 in B; 40 at cost 8 in A.
        {"sale, 待审核 tab",
         false,
         true,
         inB,
         {"G1"},
         "3",
         {kBelowCost, kStockShort},
         "XS240506000001"},
        {"sale, bill page", false, false, inA, {"G1", "G2"}, "40", {}, "XS240506000001"},
        {"purchase, 待审核 tab", true, true, inB, {}, "3", {}, "CJ240506000001"},
        {"purchase, bill page", true, false, inA, {}, "40", {}, "CJ240506000001"},
    };
    const QString pendingSql =
        QStringLiteral("select g_sn,sh_dj,sh_sl,sh_zje from jxc_shsp where gl_djh=? order by id");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        billMode = c.supplier ? QStringLiteral("0") : QStringLiteral("spxs");
        BillWindow* w = c.supplier ? static_cast<BillWindow*>(EnsureCgjh())
                                   : static_cast<BillWindow*>(EnsureSpxs());
        if (w->isVisible()) w->hide();
        w->show();
        ASSERT_TRUE(test::ChooseBillPartner(w, c.supplier ? "300001" : "200001"));
        ASSERT_EQ(w->warehouseKey(), kA);
        auto* tab = qobject_cast<PendingBillsTab*>(w->pendingTab());
        ASSERT_NE(tab, nullptr);
        tab->runSearch();
        ASSERT_TRUE(tab->billGrid()->locate("gl_djh", QString::fromLatin1(c.pendingNo)));
        ASSERT_EQ(tab->pendingWarehouseKey(), kB);
        const QStringList pendingBefore = lines(pendingSql, QString::fromLatin1(c.pendingNo));

        // Sold: 12 x 5 at the sale price; bought: 8 x 5 at the moving average.
        const QString picked =
            c.supplier ? QStringLiteral("G1|8|5|40") : QStringLiteral("G1|12|5|60");
        const QString billSql =
            c.supplier ? QStringLiteral(
                             "select g_sn,jh_dj,jh_sl,jh_zje from jxc_jhsp where j_sn=? "
                             "order by id")
                       : QStringLiteral(
                             "select g_sn,ls_dj,ls_sl,ls_zhje from jxc_lsxssp where "
                             "gl_djh=? order by id");
        Seen seen;
        {
            test::ScriptedPrompts prompts;
            for (int i = 0; i < c.questions.size(); ++i) prompts.answer(PromptAnswer::Yes);
            seen = pickG1([&] {
                if (c.fromTab)
                    tab->addLines();
                else
                    w->btnAddClick();
            });
            EXPECT_EQ(prompts.texts(), c.questions);
        }
        EXPECT_EQ(seen.warehouseList, c.warehouseList);
        EXPECT_EQ(seen.recent, c.recent);
        EXPECT_EQ(seen.priceStock, c.stock);
        EXPECT_EQ(seen.scratchStock, c.stock);

        // The picked line lands in the bill the dialogs read: B's pending bill or A's page.
        const QStringList pending = lines(pendingSql, QString::fromLatin1(c.pendingNo));
        const QStringList page = lines(billSql, w->billNo());
        if (c.fromTab) {
            EXPECT_EQ(pending, pendingBefore + QStringList{picked});
            EXPECT_TRUE(page.isEmpty());
            // The pending line edit of the line picked.
            ASSERT_TRUE(tab->lineGrid()->locate(
                "id", GetFirstValue("select max(id) from jxc_shsp where gl_djh=?",
                                    {QString::fromLatin1(c.pendingNo)})
                          .toLongLong()));
            EXPECT_EQ(lineEditStock([tab] { tab->modifyLine(); }), c.stock);
        } else {
            EXPECT_EQ(pending, pendingBefore);
            EXPECT_EQ(page, QStringList{picked});
            w->lineGrid()->setCurrentRow(w->lineGrid()->firstRow());
            EXPECT_EQ(lineEditStock([w] { w->btnModiClick(); }), c.stock);
            ExecSql(c.supplier ? "delete from jxc_jhsp where j_sn=?"
                               : "delete from jxc_lsxssp where gl_djh=?",
                    {w->billNo()});
            w->linesChanged();
        }
        // The bill page keeps its own warehouse and partner.
        EXPECT_EQ(w->warehouseKey(), kA);
        EXPECT_EQ(w->entry().partnerSn, c.supplier ? "300001" : "200001");
        w->hide();
    }
    EXPECT_BOOKS_BALANCED(seeded_);
}

}  // namespace
