// The sales statistics and the sales ranking on the fixture's May: what each shows first,
// the goods tab's own customer and the filter dialog writing its warehouse into the
// window's list, the table each tab exports, the analysis opened for a row's goods item and
// the points of its chart, Esc on the ranking's goods picker, the goods picked by code on
// "商品明细排行", and the reference lists filled and changed through their windows; the
// partner boxes' refused characters; what the lists of these windows and of the salesman
// sales statistics print.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QPushButton>
#include <QSet>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>

#include "bill_query_panel.h"
#include "chart_bars.h"
#include "chart_marks.h"
#include "charts.h"
#include "datagrid.h"
#include "datamodule.h"
#include "globals.h"
#include "kccx_jth.h"
#include "modal.h"
#include "pdf_text.h"
#include "pixels.h"
#include "prompt.h"
#include "spxsph.h"
#include "spxstj.h"
#include "spxstj_fx.h"
#include "stat_window_fixture.h"
#include "ywyxstj.h"

using namespace jxc;
using namespace jxc::test;

namespace {

const QDate kMay1(2024, 5, 1), kMay31(2024, 5, 31);

class SalesWindowTest : public StatisticsWindowTest {
protected:
    void SetUp() override {
        StatisticsWindowTest::SetUp();
        SeedSalesRows();
    }
    static void press(QWidget* w, int key) {
        QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }
};

TEST_F(SalesWindowTest, GoodsTabKeepsItsOwnCustomerAndTheDialogsWarehouseInTheWindowsList) {
    auto w = shown<TF_Spxstj>();
    const QDate today = QDate::currentDate();
    EXPECT_EQ(w->goodsPanel()->from(), QDate(today.year(), today.month(), 1));
    EXPECT_EQ(w->goodsPanel()->to(), today);
    EXPECT_EQ(w->tabs()->currentIndex(), TF_Spxstj::GoodsTab);
    EXPECT_EQ(w->goodsPanel()->view(), 0);
    EXPECT_EQ(w->warehouseBox()->currentText(), "所有仓库");
    EXPECT_EQ(w->findChild<QLineEdit*>("tsplb")->text(), "所有类别");
    DataGrid* detail = w->goodsPanel()->grid(0);
    w->goodsPanel()->setPeriod(kMay1, kMay31);
    w->runStatistics();
    EXPECT_EQ(detail->rowCount(), 7);

    // A customer chosen on the customer tab does not narrow the goods tab.
    w->tabs()->setCurrentIndex(TF_Spxstj::CustomerTab);
    w->customerPanel()->setPeriod(kMay1, kMay31);
    ASSERT_TRUE(w->customerList()->locate("kh_sn", "400001"));
    w->findChild<QPushButton*>("btnKhOk")->click();
    EXPECT_EQ(w->tabCustomer(), "400001");
    EXPECT_TRUE(currentCustomerCode.isEmpty()) << "the shared code is not the tab's";
    EXPECT_EQ(w->customerText()->text(), "客户甲");
    EXPECT_EQ(w->customerPanel()->grid(0)->rowCount(), 1);
    EXPECT_EQ(w->customerLines()->rowCount(), 4);
    w->showCustomerView(1);  // goods of the customer: the discount goods, 尿素, 碳铵
    EXPECT_EQ(w->customerGoods()->rowCount(), 3);
    w->tabs()->setCurrentIndex(TF_Spxstj::GoodsTab);
    w->runStatistics();
    EXPECT_EQ(detail->rowCount(), 7);

    // The filter dialog: returns from 二号库. Its warehouse goes into the window's list,
    // which alone decides afterwards; the bill kind stays in force and is shown.
    confirmNextDialog([](StatSearchDialog* s) {
        s->warehouseBox()->setCurrentText("二号库");
        s->kindBox()->setCurrentText("退货单");
    });
    w->filter();
    EXPECT_EQ(w->warehouseBox()->currentText(), "二号库");
    EXPECT_EQ(detail->rowCount(), 1);  // XT240513010001
    EXPECT_EQ(w->statusLine()->text(), "仓库：二号库  单据：退货单");
    w->warehouseBox()->setCurrentText("主仓库");
    ASSERT_EQ(detail->rowCount(), 1);
    EXPECT_EQ(detail->value(0, "gl_djh").toString(), "XT240512010001");

    // A cancelled dialog changes nothing.
    SetModalHandler([](QDialog*) { return int(QDialog::Rejected); });
    w->filter();
    w->runStatistics();
    EXPECT_EQ(detail->rowCount(), 1);
    EXPECT_EQ(w->statusLine()->text(), "仓库：主仓库  单据：退货单");
    w->hide();
}

// The supplier and customer tabs' "..." list every partner not barred while the box reads
// "全部供货商" / "全部客户"; typing filters. Esc hides a list shown and leaves the window open;
// with nothing shown Esc and F2 do nothing (the window has no keys of its own).
TEST_F(SalesWindowTest, PartnerListsShowEveryPartnerAndTheWindowHasNoKeys) {
    ExecSql("update jxc_ghsxx set ghs_forbid=1 where ghs_sn=(select max(ghs_sn) from jxc_ghsxx)");
    ExecSql("update jxc_khxx set kh_forbid=1 where kh_sn=(select max(kh_sn) from jxc_khxx)");
    auto w = shown<TF_Spxstj>();
    struct Side {
        int tab;
        QLineEdit* text;
        const char *list, *panel, *all, *table;
        DataGrid* grid;
    };
    for (const Side& side :
         {Side{TF_Spxstj::SupplierTab, w->supplierText(), "btnGhsList", "RzPanel_Ghs", "全部供货商",
               "select count(*) from jxc_ghsxx where ghs_forbid=0", w->supplierList()},
          Side{TF_Spxstj::CustomerTab, w->customerText(), "btnKhList", "RzPanel_Kh", "全部客户",
               "select count(*) from jxc_khxx where kh_forbid=0", w->customerList()}}) {
        SCOPED_TRACE(side.panel);
        w->tabs()->setCurrentIndex(side.tab);
        QApplication::processEvents();
        EXPECT_EQ(side.text->text(), QString::fromUtf8(side.all));
        auto* panel = w->findChild<QWidget*>(side.panel);
        const int partners = GetFirstValue(QString::fromLatin1(side.table)).toInt();
        ASSERT_GE(partners, 2);
        w->findChild<QPushButton*>(side.list)->click();
        EXPECT_TRUE(panel->isVisible());
        EXPECT_EQ(side.grid->rowCount(), partners) << "every partner not barred";
        press(side.text, Qt::Key_Escape);
        EXPECT_FALSE(panel->isVisible()) << "Esc left the list shown";
        EXPECT_TRUE(w->isVisible()) << "Esc closed the window";
        press(side.text, Qt::Key_Escape);
        EXPECT_TRUE(w->isVisible()) << "Esc with nothing shown closed the window";
        // A typed text filters the list; "..." shows it as typed.
        const QString name =
            side.grid
                ->value(side.grid->firstRow(),
                        side.tab == TF_Spxstj::SupplierTab ? "ghs_name" : "kh_name")
                .toString();
        side.text->setText(name);
        w->findChild<QPushButton*>(side.list)->click();
        EXPECT_GE(side.grid->rowCount(), 1);
        EXPECT_LT(side.grid->rowCount(), partners);
        press(side.grid->view(), Qt::Key_Escape);
        EXPECT_FALSE(panel->isVisible());
        EXPECT_TRUE(w->isVisible());
    }
    // F2 starts nothing; the button runs the statistics.
    w->tabs()->setCurrentIndex(TF_Spxstj::GoodsTab);
    w->goodsPanel()->setPeriod(kMay1, kMay31);
    press(w.get(), Qt::Key_F2);
    EXPECT_EQ(w->goodsPanel()->grid(0)->rowCount(), 0);
    w->findChild<QPushButton*>("btnTj")->click();
    EXPECT_EQ(w->goodsPanel()->grid(0)->rowCount(), 7);
    w->hide();
}

TEST_F(SalesWindowTest, ExportTakesTheTableOfTheTabInFrontAndAnalysisTheRowsGoods) {
    auto w = shown<TF_Spxstj>();
    w->goodsPanel()->setPeriod(kMay1, kMay31);
    for (int page = 0; page < 3; ++page) {
        w->goodsPanel()->setView(page);
        EXPECT_EQ(w->exportedGrid(), w->goodsPanel()->grid(page)) << page;
    }
    w->goodsPanel()->setView(3);
    EXPECT_EQ(w->exportedGrid(), nullptr);
    w->tabs()->setCurrentIndex(TF_Spxstj::SupplierTab);
    EXPECT_EQ(w->exportedGrid(), w->supplierPanel()->grid(0));
    // The supplier tab on first showing: every supplier, the lines of the first.
    w->supplierPanel()->setPeriod(kMay1, kMay31);
    w->runStatistics();
    EXPECT_EQ(w->supplierPanel()->grid(0)->rowCount(), 4);
    EXPECT_EQ(w->supplierLines()->rowCount(), 1);  // the discount line of the default supplier
    w->tabs()->setCurrentIndex(TF_Spxstj::CustomerTab);
    EXPECT_EQ(w->exportedGrid(), w->customerPanel()->grid(0));

    // The analysis of the summary's current row.
    w->tabs()->setCurrentIndex(TF_Spxstj::GoodsTab);
    w->goodsPanel()->setView(1);
    DataGrid* summary = w->goodsPanel()->grid(1);
    ASSERT_TRUE(summary->locate("g_sn", "10000001"));
    QString shownFor;
    int rows = 0;
    SetModalHandler([&](QDialog* d) {
        auto* fx = qobject_cast<TF_Spxstj_Fx*>(d);
        EXPECT_NE(fx, nullptr);
        if (!fx) return int(QDialog::Rejected);
        fx->show();
        QApplication::processEvents();
        shownFor = currentGoodsCode;
        rows = fx->table()->rowCount();
        EXPECT_EQ(fx->pages()->currentIndex(), 0);
        EXPECT_EQ(fx->findChild<QLabel*>("lblGoods")->text(), "尿素");
        // The table for the fixture's day and the monthly chart of the year.
        fx->computeTable({2024, 5, 12});
        EXPECT_EQ(fx->table()->value(0, "ts_dj").toDouble(), 7);
        EXPECT_EQ(fx->table()->value(8, "ts_note").toString(), "销售成本(元)");
        fx->showMonthly();
        fx->monthSpins()[0]->setValue(2024);
        fx->monthSpins()[2]->setValue(2024);
        fx->runMonthly();
        EXPECT_EQ(F_DataModule->NamedQuery("Q_ChartDpfx2")->rowCount(), 3);
        fx->hide();
        return int(QDialog::Rejected);
    });
    w->analyse();
    EXPECT_EQ(shownFor, "10000001");
    EXPECT_EQ(rows, 9);
    // Nothing on the class page.
    w->goodsPanel()->setView(2);
    shownFor.clear();
    w->analyse();
    EXPECT_TRUE(shownFor.isEmpty());
    w->hide();
}

// 单品分析's chart by day and by month: every point a round mark in a colour of its own, apart
// from the line's, with its value written beside it in the chart's text colour; a chart of
// one point shows that point and its value.
TEST_F(SalesWindowTest, AnalysisChartMarksEachPointInItsOwnColourWithItsValue) {
    struct Case {
        const char* what;
        QList<Movement> added;
        QList<double> byDay, byMonth;  // March 2025 by day, 2025 by month
    };
    const Case cases[] = {
        {"one day's sale",
         {{"xs", "XS250310010001", "2025-03-10", "10000001", "100001", "400001", 4, 48, 20,
           "张三"}},
         {4},
         {4}},
        {"more sales and a return",
         {{"xs", "XS250312010001", "2025-03-12", "10000001", "100001", "400001", 2.5, 30, 12,
           "张三"},
          {"xt", "XT250320010001", "2025-03-20", "10000001", "100001", "400001", -1, -12, -5,
           "张三"},
          {"xs", "XS250605010001", "2025-06-05", "10000001", "100001", "400002", 7, 84, 35, "李四"},
          {"xs", "XS250901010001", "2025-09-01", "10000001", "100001", "400002", 1, 12, 5, "李四"}},
         {4, 2.5, -1},
         {5.5, 7, 1}},
    };
    TF_Spxstj_Fx fx;
    fx.setGoods("10000001", "尿素");
    fx.resize(720, 480);
    fx.show();
    QApplication::processEvents();
    fx.pages()->setCurrentIndex(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const Movement& m : c.added) InsertMovement(m);
        for (const bool byDay : {true, false}) {
            SCOPED_TRACE(byDay ? "by day" : "by month");
            ChartView* view = byDay ? fx.dailyChart() : fx.monthlyChart();
            if (byDay) {
                fx.showDaily();
                fx.dailyFrom()->setDate({2025, 3, 1});
                fx.dailyTo()->setDate({2025, 3, 31});
                fx.runDaily();
            } else {
                fx.showMonthly();
                fx.monthSpins()[0]->setValue(2025);
                fx.monthSpins()[2]->setValue(2025);
                fx.runMonthly();
            }
            QApplication::processEvents();
            ASSERT_TRUE(view->isVisible());
            QChart* chart = view->chart();
            const QList<ChartPoint> points = ChartPoints(chart);
            const QList<double> expected = byDay ? c.byDay : c.byMonth;
            ASSERT_EQ(points.size(), expected.size());
            auto* line = qobject_cast<QLineSeries*>(chart->series().first());
            ASSERT_TRUE(line);
            EXPECT_EQ(line->pen().widthF(), 2);
            const QImage image = RenderedChart(chart);
            const QPointF origin = chart->sceneBoundingRect().topLeft();
            const QColor ground = Background(image);
            const QRectF plot = chart->mapToScene(chart->plotArea()).boundingRect();
            const QList<ChartText> texts = ChartTexts(chart);
            QSet<QRgb> colours;
            for (int i = 0; i < points.size(); ++i) {
                const ChartPoint& p = points[i];
                EXPECT_EQ(p.value, expected[i]) << i;
                // A mark, not the line: its colour on all four sides of the point, within the
                // mark's ring.
                ASSERT_TRUE(p.colour.isValid()) << i;
                EXPECT_NE(p.colour.rgb(), ground.rgb()) << i;
                EXPECT_NE(p.colour.rgb(), line->pen().color().rgb()) << i;
                const QPointF m = p.at - origin;
                const QPoint middle(int(std::floor(m.x())), int(std::floor(m.y())));
                for (const QPoint side : {QPoint(2, 0), QPoint(-2, 0), QPoint(0, 2), QPoint(0, -2)})
                    EXPECT_EQ(image.pixel(middle + side), p.colour.rgb())
                        << i << " at " << side.x() << "," << side.y();
                colours.insert(p.colour.rgb());
                // Its value beside it, drawn in ink that stands out from the ground.
                const QString value = QString::number(expected[i]);
                const auto own = std::find_if(texts.begin(), texts.end(), [&](const ChartText& t) {
                    return t.text == value && plot.contains(t.rect) && t.rect.left() <= p.at.x() &&
                           p.at.x() <= t.rect.right() &&
                           qMin(qAbs(t.rect.bottom() - p.at.y()), qAbs(t.rect.top() - p.at.y())) <=
                               ChartMarks::kPointRadius + 4;
                });
                ASSERT_NE(own, texts.end()) << value.toStdString();
                EXPECT_GE(
                    StrongestContrast(image, own->rect.translated(-origin).toAlignedRect(), ground),
                    4.5)
                    << value.toStdString();
            }
            EXPECT_EQ(colours.size(), points.size());
        }
    }
    fx.hide();
}

// 单品分析 handles no keys of its own: F2 draws nothing afresh and Esc leaves it open; its
// 查询 draws and its 退出 closes it.
TEST_F(SalesWindowTest, AnalysisHasNoKeysOfItsOwn) {
    TF_Spxstj_Fx fx;
    fx.setGoods("10000001", "尿素");
    fx.show();
    QApplication::processEvents();
    fx.pages()->setCurrentIndex(1);
    const QString today = QDate::currentDate().toString("yyyy-MM-dd");
    const QByteArray day = today.toLatin1();
    InsertMovement({"xs", "XS990101010001", day.constData(), "10000001", "100001", "400002", 3, 36,
                    15, "李四"});
    press(&fx, Qt::Key_F2);
    EXPECT_TRUE(ChartPoints(fx.dailyChart()->chart()).isEmpty());
    press(&fx, Qt::Key_Escape);
    EXPECT_TRUE(fx.isVisible());
    fx.findChild<QPushButton*>("btnDayQuery")->click();
    EXPECT_EQ(ChartPoints(fx.dailyChart()->chart()).size(), 1);
    fx.findChild<QPushButton*>("btnExit")->click();
    EXPECT_FALSE(fx.isVisible());
}

TEST_F(SalesWindowTest, RankingPickerEscItemByCodeAndReferenceLists) {
    auto w = shown<TF_Spxsph>();
    EXPECT_EQ(w->tabs()->currentIndex(), TF_Spxsph::BasicTab);
    EXPECT_EQ(w->warehouseBox(TF_Spxsph::BasicTab)->currentText(), "所有仓库");
    BillQueryPanel* basic = w->panel(TF_Spxsph::BasicTab);
    basic->setPeriod(kMay1, kMay31);
    w->runStatistics();
    ASSERT_EQ(basic->grid(0)->rowCount(), 3);

    // "商品明细排行": the picked item by its code; a typed name keeps the exact-name rule.
    w->tabs()->setCurrentIndex(TF_Spxsph::ItemTab);
    BillQueryPanel* item = w->panel(TF_Spxsph::ItemTab);
    item->setPeriod(kMay1, kMay31);
    item->keyEdit()->setText("玉米");
    w->showPicker();
    ASSERT_TRUE(w->pickerGrid()->locate("g_sn", "10010001"));
    w->takeGoods();
    EXPECT_EQ(w->itemInfo(), "10010001|玉米种|袋|");
    EXPECT_EQ(item->keyEdit()->text(), "玉米种");
    ASSERT_EQ(item->grid(0)->rowCount(), 1);
    EXPECT_EQ(item->grid(0)->value(0, "kt_name").toString(), "零售");
    EXPECT_EQ(w->exportedGrid(), item->grid(0));

    // The pairs tab from the basic ranking's current row.
    w->tabs()->setCurrentIndex(TF_Spxsph::BasicTab);
    ASSERT_TRUE(basic->grid(0)->locate("g_sn", "10000001"));
    w->customerRanking();
    EXPECT_EQ(w->tabs()->currentIndex(), TF_Spxsph::PairsTab);
    EXPECT_EQ(w->panel(TF_Spxsph::PairsTab)->keyEdit()->text(), "尿素");
    EXPECT_TRUE(presetText.isEmpty());

    // On the purchase reference list through the quantity dialog, then its quantity
    // changed after the question.
    w->tabs()->setCurrentIndex(TF_Spxsph::BasicTab);
    basic->setPeriod(kMay1, kMay31);
    w->runStatistics();
    ASSERT_TRUE(basic->grid(0)->locate("g_sn", "10000001"));
    int quantity = 4;
    QStringList tags;
    SetModalHandler([&](QDialog* d) {
        EXPECT_EQ(d->objectName(), "F_Kccx_Sele");
        d->show();
        QApplication::processEvents();
        tags << callerTag;
        d->findChild<QSpinBox*>("tsl")->setValue(quantity);
        static_cast<BaseWindow*>(d)->mainButton()->click();
        d->hide();
        return int(QDialog::Accepted);
    });
    w->addToReference(true);
    QStringList asked;
    Prompt::SetHandler([&](const PromptCall& c) {
        asked << c.text;
        return PromptAnswer::Yes;
    });
    quantity = 9;
    w->addToReference(true);
    EXPECT_EQ(tags, QStringList({"jadd", "jmodi"}));
    EXPECT_EQ(asked, QStringList({"参考中已存在该商品，是否修改数量？"}));
    EXPECT_EQ(GetFirstValue("select count(*)||'|'||cast(max(jt_sl) as int) from jxc_ckjth where "
                            "g_sn='10000001' and jt_flag='j'"),
              "1|9");

    // Esc with the picker shown closes the whole window, not only the picker.
    w->showPicker();
    EXPECT_TRUE(w->picker()->isVisible());
    press(w->pickerGrid()->view(), Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
}

// The supplier and customer boxes refuse, as they are typed, the characters from "!" to
// "/", "?" and "@", like every partner box; other characters and a Chinese name go in.
TEST_F(SalesWindowTest, PartnerBoxesRefuseTheKeyCharacters) {
    auto w = shown<TF_Spxstj>();
    const QStringList refused = [] {
        QStringList out{QStringLiteral("?"), QStringLiteral("@")};
        for (char32_t c = 33; c <= 47; ++c) out << QString::fromUcs4(&c, 1);
        return out;
    }();
    const QStringList accepted{"A", "7", " ", ":", "_", "~", "甲", "（", "＠"};
    for (const char* name : {"tghs", "tkh"}) {
        SCOPED_TRACE(name);
        auto* box = w->findChild<QLineEdit*>(name);
        ASSERT_NE(box, nullptr);
        w->tabs()->setCurrentIndex(QByteArray(name) == "tkh" ? TF_Spxstj::CustomerTab
                                                             : TF_Spxstj::SupplierTab);
        auto type = [box](const QString& text) {
            box->setFocus();
            box->end(false);
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, text);
            QApplication::sendEvent(box, &press);
        };
        for (const QStringList* typed : {&refused, &accepted}) {
            for (const QString& text : *typed) {
                box->setText(QStringLiteral("丰收"));
                type(text);
                EXPECT_EQ(box->text(), typed == &refused ? QStringLiteral("丰收")
                                                         : QStringLiteral("丰收") + text)
                    << "typed " << text.toStdString();
            }
        }
        // A name typed whole goes in as typed.
        box->clear();
        for (const QChar c : QStringLiteral("客户甲农资店")) type(QString(c));
        EXPECT_EQ(box->text(), "客户甲农资店");
    }
}

// The lists print what their layouts name: the warehouse chosen under "统计仓库：" (the
// lines numbered where the layout numbers them), the goods item of "商品明细排行" in its
// block, the salesman before the titles of his goods summary and sales lines.
TEST_F(SalesWindowTest, ListPrintsNameTheirWarehouseGoodsAndSalesman) {
    if (!PdfTextAvailable()) GTEST_SKIP() << "pdftotext is missing";
    auto stj = shown<TF_Spxstj>();
    auto ph = shown<TF_Spxsph>();
    auto ywy = shown<TF_Ywyxstj>();
    auto choose = [](QComboBox* box, const char* text) {
        const int i = box->findText(QString::fromUtf8(text));
        ASSERT_GE(i, 0) << text;
        box->setCurrentIndex(i);
    };
    // The goods tab's page in front, over May in a warehouse.
    auto goodsPage = [&](int page, const char* warehouse) {
        return [&, page, warehouse] {
            choose(stj->warehouseBox(), warehouse);
            stj->goodsPanel()->setPeriod(kMay1, kMay31);
            stj->goodsPanel()->setView(page);
            stj->printList();
        };
    };
    // A ranking tab over May, in a warehouse where it has a list of them.
    auto rankingTab = [&](int tab, const char* warehouse) {
        return [&, tab, warehouse] {
            ph->tabs()->setCurrentIndex(tab);
            if (warehouse) choose(ph->warehouseBox(tab), warehouse);
            ph->panel(tab)->setPeriod(kMay1, kMay31);
            ph->runStatistics();
            ph->printList();
        };
    };
    // "商品明细排行" on an inner page, for 玉米种 picked.
    auto itemPage = [&](int page) {
        return [&, page] {
            ph->tabs()->setCurrentIndex(TF_Spxsph::ItemTab);
            BillQueryPanel* item = ph->panel(TF_Spxsph::ItemTab);
            item->setPeriod(kMay1, kMay31);
            item->showView(page);
            item->keyEdit()->setText("玉米");
            ph->showPicker();
            ASSERT_TRUE(ph->pickerGrid()->locate("g_sn", "10010001"));
            ph->takeGoods();
            ph->printList();
        };
    };
    auto salesmanPage = [&](int page) {
        return [&, page] {
            choose(ywy->salesmanBox(), "张三");
            ywy->detailPanel()->setPeriod(kMay1, kMay31);
            ywy->detailPanel()->setView(page);
            ywy->printList();
        };
    };
    const QStringList goodsBlock{"商品编号：10010001", "商品名称：玉米种", "单位：袋",
                                 "规格型号："};
    struct Case {
        const char* name;
        std::function<void()> print;
        QStringList printed, notPrinted;
    };
    const std::vector<Case> cases = {
        {"sales detail",
         goodsPage(0, "二号库"),
         {"销售统计报表", "统计仓库：二号库", "序号", "玉米种", "敌杀死"},
         {"尿素"}},
        {"sales summary",
         goodsPage(1, "所有仓库"),
         {"销售商品汇总表", "统计仓库：所有仓库", "序号", "尿素", "玉米种"},
         {}},
        {"sales classes",
         goodsPage(2, "主仓库"),
         {"销售商品分类统计表", "统计仓库：主仓库", "序号"},
         {}},
        {"basic ranking",
         rankingTab(TF_Spxsph::BasicTab, "主仓库"),
         {"商品销售排行统计", "统计仓库：主仓库", "尿素"},
         {"序号", "玉米种"}},
        {"class ranking",
         rankingTab(TF_Spxsph::ClassTab, "二号库"),
         {"商品销售统计排行", "统计仓库：二号库", "序号"},
         {"尿素"}},
        {"slow movers",
         rankingTab(TF_Spxsph::SlowTab, "所有仓库"),
         {"商品销售排行统计", "统计仓库：所有仓库"},
         {"序号"}},
        {"item by type", itemPage(0), QStringList{"按客户类型统计"} + goodsBlock, {"统计仓库"}},
        {"item by region", itemPage(1), QStringList{"按所属地区统计"} + goodsBlock, {}},
        {"item by name", itemPage(2), QStringList{"按客户名称统计"} + goodsBlock, {}},
        {"pairs",
         rankingTab(TF_Spxsph::PairsTab, nullptr),
         {"商品销售客户排行统计"},
         {"统计仓库", "商品编号：10010001"}},
        {"salesman goods", salesmanPage(1), {"张三商品销售汇总表", "尿素"}, {"玉米种"}},
        {"salesman lines", salesmanPage(2), {"张三商品销售明细表", "尿素"}, {"玉米种"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int previews = 0;
        const QString text = PrintedText(c.print, &previews);
        EXPECT_EQ(previews, 1);
        for (const QString& s : c.printed)
            EXPECT_TRUE(text.contains(PaperForm(s))) << s.toStdString() << "\n"
                                                     << text.toStdString();
        for (const QString& s : c.notPrinted)
            EXPECT_FALSE(text.contains(PaperForm(s))) << s.toStdString();
    }
}

}  // namespace
