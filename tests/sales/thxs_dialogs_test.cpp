// The transfer sale's line dialogs and prints through their controls: the goods picker
// (warehouse filter, picked lines with their supplier and transfer price, written onto
// the bill), quick new goods from the window (openMode "thxs") and from the picker
// ("thxsadd"), the supplier chooser's add (F8) and modify (F9), the receipt copy that
// fixes the customer, the two transfer prints with their variables and lines, and the
// key characters the supplier box refuses.

#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTableView>

#include "books.h"
#include "capitals.h"
#include "cgjh_goods_add.h"
#include "datagrid.h"
#include "datamodule.h"
#include "fixture.h"
#include "ghsgl.h"
#include "globals.h"
#include "goodsclass.h"
#include "goodsclass_logic.h"
#include "helpers.h"
#include "khgl.h"
#include "lookups.h"
#include "modal.h"
#include "partner_kind.h"
#include "partner_logic.h"
#include "prompts.h"
#include "receipt_copy_seed.h"
#include "report.h"
#include "seeds.h"
#include "spxs_cgd_import.h"
#include "spxs_save.h"
#include "spxxgl_copy.h"
#include "thxs.h"
#include "thxs_host.h"
#include "thxs_lines.h"
#include "thxs_query.h"

using namespace jxc;
using jxc::test::child;
using jxc::test::click;
using jxc::test::rowOf;

namespace {

// What the scripted entry dialog enters: quantity, transfer price and the supplier, typed
// (a name) or, with chooseCode, picked in the supplier chooser.
struct LineEntry {
    QString qty;
    QString transferPrice;
    QString supplierName;
    QString chooseCode;
    QString price;  // empty: the proposed sale price stays
};

class ThxsDialogsTest : public test::AccountSetTest {
protected:
    void SetUp() override {
        AccountSetTest::SetUp();
        test::seed::SeedBillWindowData(100);
        ExecSql(
            "insert into jxc_ghsxx (ghs_sn,ghs_name,ghs_jm,ghs_lxr,ghs_tele,ghs_address,ghs_lwje,"
            "ghs_pl,ghs_forbid) values ('200001','丰收农资','FSNZ','赵六','138','郑州',0,0,0),"
            "('200002','绿源种业','LYZY','钱七','139','洛阳',0,0,0)");
        ExecSql(
            "insert into jxc_khxx (kh_sn,kh_name,kh_jm,kh_lxr,kh_tele,kh_address,kh_lwje,"
            "kh_default,kh_pl,kh_forbid) values "
            "('100002','王庄合作社','WZHZS','王五','0371-5','新乡',0,0,0,0)");
        // Only 复合肥 has a stock row in the main warehouse.
        ExecSql(
            "insert into jxc_kcsp (ck_sn,g_sn,kc_sl,kc_cbj,kc_xssl) values "
            "('100001','G1',30,10,0)");
        cid_ = AddGoodsClass(1, QStringLiteral("化肥"));
        RegisterThxsDialogs();
        seeded_ = test::BooksBaseline::Take();
    }
    void TearDown() override {
        SetModalHandler(nullptr);
        delete F_Thxs, F_Thxs = nullptr;
        delete F_Thxs_Sele, F_Thxs_Sele = nullptr;
        delete F_Thxs_Modi, F_Thxs_Modi = nullptr;
        delete F_Thxs_Add, F_Thxs_Add = nullptr;
        delete F_Cgjh_Goods_Add, F_Cgjh_Goods_Add = nullptr;
        F_Spxxgl_Copy = nullptr;  // owned by the quick goods window
        delete F_Ghsgl_Add, F_Ghsgl_Add = nullptr;
        delete F_Ghsgl_Modi, F_Ghsgl_Modi = nullptr;
        delete F_Khgl_Copy, F_Khgl_Copy = nullptr;
        delete F_Spxs_Cgd_Import, F_Spxs_Cgd_Import = nullptr;
        delete F_Spxs_Save_Cecl, F_Spxs_Save_Cecl = nullptr;
        RegisterQuickGoodsFollowUp(QStringLiteral("thxs"), {});
        RegisterQuickGoodsFollowUp(QStringLiteral("thxsadd"), {});
        ThxsDoors::receiptCopy = nullptr;
        for (QString* g : {&openMode, &currentGoodsCode, &currentSupplierCode, &currentBillNo,
                           &dialogResult, &callerParam, &callerTag})
            g->clear();
        AccountSetTest::TearDown();
    }

    TF_Thxs* open() {
        TF_Thxs* w = EnsureThxs();
        if (w->isVisible()) w->hide();
        w->show();
        w->openPartnerChooser();
        EXPECT_TRUE(w->partnerGrid()->locate("kh_sn", "100002"));
        click(w, "btnKhChoose");
        return w;
    }

    // The entry dialog as the operator fills it; the supplier shown when it opened goes
    // into *proposed.
    static int enter(QDialog* d, const LineEntry& e, QString* proposed = nullptr) {
        auto* dialog = static_cast<ThxsLineDialog*>(d);
        d->show();
        if (proposed) *proposed = dialog->supplierBox()->text();
        dialog->quantityBox()->setText(e.qty);
        dialog->transferPriceBox()->setText(e.transferPrice);
        if (!e.price.isEmpty()) dialog->priceBox()->setText(e.price);
        if (!e.supplierName.isEmpty()) dialog->supplierBox()->setText(e.supplierName);
        if (!e.chooseCode.isEmpty()) click(d, "btnGhsSele");
        click(d, "BtnOk");
        if (d->isVisible()) d->reject();
        return d->result();
    }

    // The supplier chooser takes the supplier of that code.
    static int choose(QDialog* d, const QString& code) {
        // The chooser opens on the supplier shown; cleared, it lists every supplier.
        child<QLineEdit>(d, "tGhsSearch")->clear();
        auto* grid = child<DataGrid>(d, "GridGhs");
        EXPECT_TRUE(grid->locate("ghs_sn", code));
        click(d, "btnGhsOk");
        return d->result();
    }

    // The bill's lines: goods, sale price x quantity = amount, transfer price, supplier.
    static QString lines(const QString& no) {
        return rowOf(
                   "select group_concat(g_sn||':'||printf('%g',ls_dj)||'x'||printf('%g',ls_sl)||"
                   "'='||printf('%g',ls_zje)||'@'||printf('%g',ls_dhdj)||'/'||ghs_sn||'/'||"
                   "ls_dhbz,' ') from (select * from jxc_lsxssp where gl_djh=? order by id)",
                   {no})
            .value(0);
    }

    // Fills the quick new goods window for a new goods item of the test's class and saves.
    void saveQuickGoods(TF_Cgjh_Goods_Add* w, const QString& sn, const QString& qty) {
        w->show();
        w->classTree()->selectCid(cid_);
        w->confirmClass();
        child<QLineEdit>(w, "EditSn")->setText(sn);
        child<QLineEdit>(w, "EditName")->setText(QString(QStringLiteral("新品") + sn));
        QComboBox* unit = w->unitList();
        unit->blockSignals(true);
        unit->setCurrentText(QStringLiteral("袋"));
        unit->blockSignals(false);
        child<QLineEdit>(w, "EditJj")->setText("7");
        w->openingQtyBox()->setText(qty);
        w->save();
    }

    qint64 cid_ = 0;
    test::BooksBaseline seeded_;
};

TEST_F(ThxsDialogsTest, PickerWritesPickedLinesWithSupplierAndTransferPrice) {
    TF_Thxs* w = open();
    const QString no = w->billNo();
    QList<LineEntry> entries = {{"10", "9", "丰收农资", {}, {}}, {"5", "6", {}, "200002", {}}};
    QStringList proposed, seen;
    SetModalHandler([&](QDialog* d) {
        seen << d->objectName();
        if (auto* picker = qobject_cast<TF_Thxs_Add*>(d)) {
            picker->show();
            // Ticked, the warehouse filter offers only goods stocked there, with that stock.
            auto* warehouseOnly = child<QCheckBox>(picker, "ChkCk");
            EXPECT_TRUE(warehouseOnly->isChecked());
            DataGrid* goods = picker->goodsGrid();
            EXPECT_EQ(goods->rowCount(), 1);
            EXPECT_EQ(goods->value(0, "g_sn").toString(), "G1");
            EXPECT_DOUBLE_EQ(goods->value(0, "kc_sl").toDouble(), 30.0);
            // Unticked, every goods item with its total stock.
            warehouseOnly->setChecked(false);
            EXPECT_EQ(goods->rowCount(), 2);
            for (const char* sn : {"G1", "G2"}) {
                EXPECT_TRUE(goods->locate("g_sn", sn));
                click(picker, "BtnAdd");
            }
            // The picked lines show their supplier and transfer price; nothing is on the
            // bill yet.
            DataGrid* picked = picker->scratchGrid();
            const QAbstractItemModel* shown = picked->view()->model();
            QStringList captions;
            for (int c = 0; c < picked->columnCount(); ++c)
                captions << shown->headerData(c, Qt::Horizontal).toString();
            EXPECT_EQ(captions, (QStringList{"商品名称", "单位", "规格", "供货商名称", "调货单价",
                                             "销售单价", "数量", "销售总金额"}));
            QStringList rows;
            for (int r = 0; r < picked->rowCount(); ++r)
                rows << picked->value(r, "g_sn").toString() + "|" +
                            shown->index(r, picked->columnOf("gg_name")).data().toString() + "|" +
                            picked->value(r, "ghs_name").toString() + "|" +
                            QString::number(picked->value(r, "ts_dzl").toDouble());
            rows.sort();
            EXPECT_EQ(rows, (QStringList{"G1|50kg|丰收农资|9", "G2|1kg|绿源种业|6"}));
            // The footer sums quantity and amount under their columns.
            EXPECT_DOUBLE_EQ(picked->footerValue(picked->columnOf("ts_sl")).toDouble(), 15.0);
            EXPECT_DOUBLE_EQ(picked->footerValue(picked->columnOf("ts_zje")).toDouble(), 160.0);
            EXPECT_EQ(count("jxc_lsxssp", "gl_djh=?", {no}), 0);
            click(picker, "BtnOk");
            return picker->result();
        }
        if (d->objectName() == QLatin1String("pnlGhs")) return choose(d, "200002");
        if (qobject_cast<TF_Thxs_Sele*>(d)) {
            EXPECT_EQ(openMode, "thxsadd");
            QString supplier;
            const int r = enter(d, entries.takeFirst(), &supplier);
            proposed << supplier;
            return r;
        }
        ADD_FAILURE() << "unexpected window " << d->objectName().toStdString();
        return int(QDialog::Rejected);
    });
    click(w, "btnAdd");
    EXPECT_EQ(seen, (QStringList{"F_Thxs_Add", "F_Thxs_Sele", "F_Thxs_Sele", "pnlGhs"}));
    // The second goods item proposes the supplier chosen for the first.
    ASSERT_EQ(proposed.size(), 2);
    EXPECT_EQ(proposed.at(1), "丰收农资");
    EXPECT_EQ(lines(no), "G1:12x10=120@9/200001/1 G2:8x5=40@6/200002/1");
    EXPECT_EQ(count("jxc_tempspxf"), 0) << "the picked lines are emptied";
    EXPECT_EQ(w->lineGrid()->rowCount(), 2);
    EXPECT_EQ(child<QLabel>(w, "lysje")->text(), "160.00");
    EXPECT_DOUBLE_EQ(child<QDoubleSpinBox>(w, "tssje")->value(), 160.0);
    EXPECT_BOOKS_BALANCED(seeded_);
}

TEST_F(ThxsDialogsTest, QuickNewGoodsGoesOnIntoTheEntryDialog) {
    TF_Thxs* w = open();
    const QString no = w->billNo();

    // From the window (openMode "thxs"): the new goods item becomes a line of the bill.
    QStringList seen;
    SetModalHandler([&](QDialog* d) {
        seen << d->objectName() + ":" + openMode;
        if (auto* goods = qobject_cast<TF_Cgjh_Goods_Add*>(d)) {
            saveQuickGoods(goods, "Q1", "0");
            return goods->result();
        }
        if (qobject_cast<TF_Thxs_Sele*>(d)) return enter(d, {"4", "5.5", "丰收农资", {}, "15"});
        ADD_FAILURE() << "unexpected window " << d->objectName().toStdString();
        return int(QDialog::Rejected);
    });
    click(w, "btnNew");
    EXPECT_TRUE(seen.value(0).endsWith(":thxs"));
    EXPECT_EQ(seen.value(1), "F_Thxs_Sele:thxs");
    EXPECT_EQ(count("jxc_goods", "g_sn='Q1'"), 1);
    EXPECT_TRUE(openMode.isEmpty());
    EXPECT_EQ(lines(no), "Q1:15x4=60@5.5/200001/1");
    EXPECT_EQ(w->lineGrid()->rowCount(), 1);

    // From the picker's "添加新商品" (openMode "thxsadd"): a picked line, with the opening
    // quantity shown as stock, written onto the bill on confirmation.
    seen.clear();
    QString stockShown;
    SetModalHandler([&](QDialog* d) {
        seen << d->objectName() + ":" + openMode;
        if (auto* picker = qobject_cast<TF_Thxs_Add*>(d)) {
            picker->show();
            click(picker, "BtnNew");
            EXPECT_EQ(picker->scratchGrid()->rowCount(), 1);
            EXPECT_EQ(picker->scratchGrid()->value(0, "g_sn").toString(), "Q2");
            EXPECT_EQ(picker->scratchGrid()->value(0, "ghs_name").toString(), "绿源种业");
            click(picker, "BtnOk");
            return picker->result();
        }
        if (auto* goods = qobject_cast<TF_Cgjh_Goods_Add*>(d)) {
            saveQuickGoods(goods, "Q2", "3");
            return goods->result();
        }
        if (auto* sele = qobject_cast<TF_Thxs_Sele*>(d)) {
            sele->show();
            stockShown = sele->stockText();
            return enter(d, {"2", "7", "绿源种业", {}, "11"});
        }
        ADD_FAILURE() << "unexpected window " << d->objectName().toStdString();
        return int(QDialog::Rejected);
    });
    click(w, "btnAdd");
    EXPECT_EQ(seen.value(0), "F_Thxs_Add:");
    EXPECT_TRUE(seen.value(1).endsWith(":thxsadd"));
    EXPECT_EQ(seen.value(2), "F_Thxs_Sele:thxsadd");
    EXPECT_EQ(stockShown, "3");
    EXPECT_EQ(lines(no), "Q1:15x4=60@5.5/200001/1 Q2:11x2=22@7/200002/1");
    EXPECT_EQ(count("jxc_tempspxf"), 0);
    // Q2's opening quantity went into stock.
    EXPECT_BOOKS_BALANCED(seeded_);
}

TEST_F(ThxsDialogsTest, SupplierChooserAddsAndModifiesSuppliers) {
    TF_Thxs* w = open();
    const QString no = w->billNo();
    const auto shortcut = [](QDialog* d, Qt::Key key) {
        for (QShortcut* s : d->findChildren<QShortcut*>())
            if (s->key() == QKeySequence(key)) return s;
        ADD_FAILURE() << "no shortcut " << key;
        return static_cast<QShortcut*>(nullptr);
    };
    QStringList seen;
    SetModalHandler([&](QDialog* d) {
        seen << d->objectName();
        if (qobject_cast<TF_Thxs_Sele*>(d)) return enter(d, {"1", "3", {}, "chooser", {}});
        if (d->objectName() == QLatin1String("pnlGhs")) {
            auto* grid = child<DataGrid>(d, "GridGhs");
            const int before = grid->rowCount();
            // F8: the supplier add window; the new supplier is listed and current.
            emit shortcut(d, Qt::Key_F8)->activated();
            EXPECT_EQ(grid->rowCount(), before + 1);
            EXPECT_EQ(grid->value(grid->currentRow(), "ghs_name").toString(), "新农资站");
            // F9 on 丰收农资: the modify window changes that supplier, which stays current.
            EXPECT_TRUE(grid->locate("ghs_sn", "200001"));
            emit shortcut(d, Qt::Key_F9)->activated();
            EXPECT_EQ(grid->value(grid->currentRow(), "ghs_sn").toString(), "200001");
            EXPECT_EQ(grid->value(grid->currentRow(), "ghs_name").toString(), "丰收农资公司");
            // The buttons carry the same commands.
            EXPECT_EQ(child<QPushButton>(d, "btnGhsAdd")->text(), "添加供货商(F8)");
            EXPECT_EQ(child<QPushButton>(d, "btnGhsModi")->text(), "修改(F9)");
            click(d, "btnGhsOk");
            return d->result();
        }
        if (qobject_cast<TF_Ghsgl_Add*>(d)) {
            d->show();
            child<QLineEdit>(d, "tname")->setText("新农资站");
            click(d, "btnOK");
            return d->result();
        }
        if (qobject_cast<TF_Ghsgl_Modi*>(d)) {
            d->show();
            auto* name = child<QLineEdit>(d, "tname");
            EXPECT_EQ(name->text(), "丰收农资") << "the modify window opens on the current row";
            name->setText("丰收农资公司");
            click(d, "btnOK");
            return d->result();
        }
        ADD_FAILURE() << "unexpected window " << d->objectName().toStdString();
        return int(QDialog::Rejected);
    });
    // The barcode box opens the entry dialog; its supplier comes from the chooser.
    child<QLineEdit>(w, "tSptm")->setText("6901");
    w->barcodeEntered();
    EXPECT_EQ(seen.size(), 4);
    EXPECT_EQ(seen.value(1), "pnlGhs");
    EXPECT_EQ(count("jxc_ghsxx", "ghs_name='新农资站'"), 1);
    EXPECT_EQ(rowOf("select ghs_sn,ghs_name from jxc_ghsxx where ghs_sn='200001'"),
              (QStringList{"200001", "丰收农资公司"}));
    EXPECT_EQ(lines(no), "G1:12x1=12@3/200001/1");

    // Without rows, "修改(F9)" opens nothing.
    seen.clear();
    SetModalHandler([&](QDialog* d) {
        seen << d->objectName();
        if (d->objectName() == QLatin1String("pnlGhs")) {
            child<QLineEdit>(d, "tGhsSearch")->setText("没有这个供货商");
            EXPECT_EQ(child<DataGrid>(d, "GridGhs")->rowCount(), 0);
            click(d, "btnGhsModi");
            d->reject();
            return d->result();
        }
        ADD_FAILURE() << "unexpected window " << d->objectName().toStdString();
        return int(QDialog::Rejected);
    });
    QString sn, name;
    EXPECT_FALSE(ChooseSupplier(w, QString(), &sn, &name));
    EXPECT_EQ(seen, QStringList{"pnlGhs"});
}

// The chooser searches a list of its own. After a search there, chosen or not, the supplier
// list that other windows show and run again keeps every supplier, and the window that
// copies suppliers to customers offers them all.
TEST_F(ThxsDialogsTest, SupplierChooserLeavesTheSupplierListWhole) {
    TF_Thxs* w = open();
    const auto names = [](const DataGrid* g) {
        QStringList out;
        for (int r = 0; r < g->rowCount(); ++r) out << g->value(r, "ghs_name").toString();
        return out;
    };
    const auto listed = [] {
        QSqlQueryModel* m = PartnerQuery(PartnerKind::Supplier());
        while (m->canFetchMore()) m->fetchMore();
        QStringList out;
        for (int r = 0; r < m->rowCount(); ++r) out << m->record(r).value("ghs_name").toString();
        return out;
    };
    const QStringList every = {GetDefaultGhsName(), "丰收农资", "绿源种业"};
    struct Case {
        const char* name;
        bool listOpen;  // whether the supplier list was open before
        QString search;
        bool modify;  // "修改(F9)" on the row found
        bool chosen;  // "确定(F5)"; else "退出(Esc)"
    };
    const Case cases[] = {
        {"a search chosen", true, "丰收", false, true},
        {"a search finding nothing, left", true, "没有这个供货商", false, false},
        {"a supplier modified, then chosen", true, "绿源", true, true},
        {"the list closed before, a search chosen", false, "丰收", false, true},
        {"the list closed before, a supplier modified", false, "绿源", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.listOpen)
            OpenGhsList();
        else
            ClosePartnerQuery(PartnerKind::Supplier());
        ASSERT_EQ(listed(), c.listOpen ? every : QStringList());
        QStringList modified;
        SetModalHandler([&](QDialog* d) {
            if (d->objectName() == QLatin1String("pnlGhs")) {
                child<QLineEdit>(d, "tGhsSearch")->setText(c.search);
                if (c.modify) click(d, "btnGhsModi");
                click(d, c.chosen ? "btnGhsOk" : "btnGhsClose");
                return d->result();
            }
            if (qobject_cast<TF_Ghsgl_Modi*>(d)) {
                d->show();
                modified << child<QLineEdit>(d, "tname")->text();
                d->reject();
                return d->result();
            }
            ADD_FAILURE() << "unexpected window " << d->objectName().toStdString();
            return int(QDialog::Rejected);
        });
        QString sn, name;
        EXPECT_EQ(ChooseSupplier(w, QString(), &sn, &name), c.chosen);
        EXPECT_EQ(modified, c.modify ? QStringList{"绿源种业"} : QStringList())
            << "the modify window opens on the row found";
        if (c.listOpen) {
            EXPECT_EQ(listed(), every);
        }

        QStringList offered;
        SetModalHandler([&](QDialog* d) {
            d->show();
            offered = names(child<DataGrid>(d, "DBGrid"));
            d->reject();
            return d->result();
        });
        ShowModal(EnsureKhglCopy());
        SetModalHandler(nullptr);
        EXPECT_EQ(offered, every);
    }
}

TEST_F(ThxsDialogsTest, ReceiptCopyFixesTheCustomerOnlyWhenLinesWereCopied) {
    // A posted receipt of 4 x 复合肥 at 9.00 from 普通供货商.
    test::PostReceiptToCopy(QStringLiteral("CJ240310010001"), {{"G1", 9, 4}});
    // The copy takes the goods item's own supplier, here another than the receipt's.
    ExecSql("update jxc_goods set ghs_sn='200001' where g_sn='G1'");
    const test::BooksBaseline afterReceipt = test::BooksBaseline::Take();

    TF_Thxs* w = open();
    const QString no = w->billNo();
    auto* customer = child<QLineEdit>(w, "tkh");
    auto* chooserButton = child<QPushButton>(w, "btnKhSele");
    auto* received = child<QDoubleSpinBox>(w, "tssje");
    received->setValue(5);
    const auto answer = [](const QString& search) {
        SetModalHandler([search](QDialog* d) {
            auto* dialog = qobject_cast<TF_Spxs_Cgd_Import*>(d);
            EXPECT_NE(dialog, nullptr);
            if (!dialog) return int(QDialog::Rejected);
            dialog->show();
            dialog->searchBox()->setText(search);
            click(dialog, "btnSearch");
            click(dialog, "btnOK");
            if (dialog->isVisible()) dialog->reject();
            return dialog->result();
        });
    };

    // Confirmed on an empty list: the transfer sale stays as it was.
    answer(QStringLiteral("没有这张单据"));
    w->copyReceipt();
    EXPECT_EQ(callerParam, "thxs");
    EXPECT_EQ(count("jxc_lsxssp", "gl_djh=?", {no}), 0);
    EXPECT_DOUBLE_EQ(received->value(), 5.0) << "the received amount stays as typed";
    EXPECT_TRUE(customer->isEnabled());
    EXPECT_TRUE(chooserButton->isVisible());
    EXPECT_FALSE(child<QWidget>(w, "btnModi")->isVisible());

    // Copied: the line at the sale price with the receipt's price as transfer price and the
    // goods' own supplier; the customer is fixed.
    answer(QStringLiteral("普通供货商"));
    w->copyReceipt();
    EXPECT_EQ(lines(no), "G1:12x4=48@9/200001/1");
    EXPECT_EQ(child<QLabel>(w, "lysje")->text(), "48.00");
    EXPECT_DOUBLE_EQ(received->value(), 48.0);
    EXPECT_FALSE(customer->isEnabled());
    EXPECT_FALSE(chooserButton->isVisible());
    EXPECT_EQ(customer->text(), "王庄合作社");

    // Saved: the next bill lets the customer be chosen again.
    SetModalHandler([](QDialog* d) {
        ADD_FAILURE() << "unexpected window " << d->objectName().toStdString();
        return int(QDialog::Rejected);
    });
    {
        test::ScriptedPrompts prompts;
        prompts.answer(PromptAnswer::Yes);
        click(w, "btnSave");
        EXPECT_EQ(prompts.texts(), QStringList{PostedSaleQuestion()});
    }
    EXPECT_EQ(count("jxc_lsxsd", "gl_djh=? and ls_dhbz=1 and kh_sn='100002'", {no}), 1);
    EXPECT_NE(w->billNo(), no);
    EXPECT_TRUE(customer->isEnabled());
    EXPECT_TRUE(chooserButton->isVisible());
    EXPECT_BOOKS_BALANCED(afterReceipt);
}

TEST_F(ThxsDialogsTest, TransferPrintsCarryTheirVariablesAndLines) {
    companyName = QStringLiteral("河南农资公司");
    TF_Thxs* w = open();
    const QString no = w->billNo();
    // 5 x 玉米种子 at 8 from 绿源种业 at 6, then 10 x 复合肥 at 12 from 丰收农资 at 9.
    for (const TransferLine& l :
         {TransferLine{"G2", 8, 5, 40, 6, "200002"}, TransferLine{"G1", 12, 10, 120, 9, "200001"}})
        AddTransferLine(no, l);
    w->linesChanged();
    child<QDoubleSpinBox>(w, "tssje")->setValue(150);

    // The window's print menu previews both transfer prints.
    QStringList previews;
    SetModalHandler([&](QDialog* d) {
        if (qobject_cast<QPrintPreviewDialog*>(d)) previews << d->windowTitle();
        return int(QDialog::Rejected);
    });
    child<QAction>(w, "actPrintThxs")->trigger();
    child<QAction>(w, "actPrintTh")->trigger();
    EXPECT_EQ(previews, (QStringList{"调货销售单", "调货单"}));
    EXPECT_EQ(count("jxc_lsxsd"), 0) << "printing posts nothing";

    // The transfer sales bill: the customer, the sale's receivable and received amount in
    // capitals, the lines by supplier at transfer prices.
    const BillHeader shown = PostingHeader(w->entry());
    const Report sale = MakeTransferReport(shown, TransferReport::TransferSalesBill);
    EXPECT_EQ(sale.title(), "调货销售单");
    EXPECT_EQ(sale.variable("khName"), "王庄合作社");
    EXPECT_EQ(sale.variable("khLxr"), "王五");
    EXPECT_EQ(sale.variable("khTele"), "0371-5");
    EXPECT_EQ(sale.variable("khAddress"), "新乡");
    EXPECT_EQ(sale.variable("ckName"), "主仓库");
    EXPECT_EQ(sale.variable("jhDate"), shown.date);
    EXPECT_EQ(sale.variable("yf"), AmountToCapitals(160));
    EXPECT_EQ(sale.variable("sf"), AmountToCapitals(150));
    const QString saleHtml = sale.html();
    EXPECT_LT(saleHtml.indexOf("丰收农资"), saleHtml.indexOf("绿源种业"))
        << "lines by supplier code";
    for (const char* cell : {"赵六", "钱七", "90.00", "30.00", "120.00"})
        EXPECT_TRUE(saleHtml.contains(QString::fromUtf8(cell))) << cell;

    // The transfer bill: the suppliers' total 10 x 9 + 5 x 6 = 120 in capitals and figures.
    const Report transfer = MakeTransferReport(shown, TransferReport::TransferBill);
    EXPECT_EQ(transfer.title(), "调货单");
    EXPECT_EQ(transfer.variable("yf"), AmountToCapitals(120));
    EXPECT_EQ(transfer.variable("sf"), "120.00");
    EXPECT_TRUE(transfer.html().contains("120.00"));

    // From the query tab, the posted sale's header: its receivable and received amount.
    SetModalHandler([&](QDialog* d) {
        if (d->objectName() == QLatin1String("F_Spxs_Save_Cecl")) {
            d->show();
            child<QRadioButton>(d, "rQk")->setChecked(true);
            click(d, "btnOK");
            return d->result();
        }
        if (qobject_cast<QPrintPreviewDialog*>(d)) previews << d->windowTitle();
        return int(QDialog::Rejected);
    });
    {
        test::ScriptedPrompts prompts;
        prompts.answer(PromptAnswer::Yes);
        click(w, "btnSave");
    }
    ASSERT_EQ(count("jxc_lsxsd", "gl_djh=?", {no}), 1);
    const BillHeader posted = TransferSaleHeader(no);
    EXPECT_EQ(MakeTransferReport(posted, TransferReport::TransferSalesBill).variable("sf"),
              AmountToCapitals(150));
    EXPECT_EQ(MakeTransferReport(posted, TransferReport::TransferBill).variable("sf"), "120.00");
    previews.clear();
    ThxsQueryTab* q = w->queryTab();
    q->runQuery();
    ASSERT_EQ(q->billGrid()->rowCount(), 1);
    q->previewTransferSalesBill();
    q->previewTransferBill();
    EXPECT_EQ(previews, (QStringList{"调货销售单", "调货单"}));
    EXPECT_BOOKS_BALANCED(seeded_);
    companyName.clear();
}

// The supplier box of the entry and the edit refuses, as it is typed, the characters from
// "!" to "/", "?" and "@", like every partner box; other characters go in.
TEST_F(ThxsDialogsTest, SupplierBoxRefusesTheKeyCharacters) {
    const QStringList refused = [] {
        QStringList out{QStringLiteral("?"), QStringLiteral("@")};
        for (char32_t c = 33; c <= 47; ++c) out << QString::fromUcs4(&c, 1);
        return out;
    }();
    const QStringList accepted{"A", "z", "0", "9", " ", ":",  ";",  "<",  "=", ">",
                               "[", "]", "_", "~", "{", "绿", "（", "＠", "－"};
    for (ThxsLineDialog* d :
         std::initializer_list<ThxsLineDialog*>{EnsureThxsSele(), EnsureThxsModi()}) {
        SCOPED_TRACE(d->objectName().toStdString());
        QLineEdit* box = d->supplierBox();
        for (const QStringList* typed : {&refused, &accepted}) {
            for (const QString& text : *typed) {
                box->setText(QStringLiteral("丰收"));
                box->setFocus();
                box->end(false);
                QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, text);
                QApplication::sendEvent(box, &press);
                EXPECT_EQ(box->text(), typed == &refused ? QStringLiteral("丰收")
                                                         : QStringLiteral("丰收") + text)
                    << "typed " << text.toStdString();
            }
        }
    }
}

// Each list of the picker hands its row's stock to the entry dialog as its current stock:
// on "最近进货" that is the stock in the bill's warehouse, not the goods' total.
TEST_F(ThxsDialogsTest, PickerHandsTheListedStockToTheEntryDialog) {
    // G1: 30 in the bill's warehouse, 100 in all; bought lately.
    ExecSql("insert into jxc_goodslist (g_sn,gl_flag,gl_kdrq) values ('G1','cj','2024-05-06')");
    TF_Thxs* w = open();
    const struct {
        const char* tab;
        bool warehouseOnly;
        double stock;
    } cases[] = {
        {"商品清单", true, 30},
        {"商品清单", false, 100},
        {"最近进货", true, 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.tab) + (c.warehouseOnly ? " warehouse" : " all"));
        QString handed, shown;
        SetModalHandler([&](QDialog* d) {
            if (auto* picker = qobject_cast<TF_Thxs_Add*>(d)) {
                picker->show();
                picker->warehouseOnlyBox()->setChecked(c.warehouseOnly);
                for (int i = 0; i < picker->tabs()->count(); ++i)
                    if (picker->tabs()->tabText(i) == QString::fromUtf8(c.tab))
                        picker->tabs()->setCurrentIndex(i);
                DataGrid* list = picker->activeGrid();
                EXPECT_EQ(picker->tabs()->tabText(picker->tabs()->currentIndex()),
                          QString::fromUtf8(c.tab));
                EXPECT_TRUE(list->locate("g_sn", "G1"));
                click(picker, "BtnAdd");
                picker->reject();
                return picker->result();
            }
            if (auto* entry = qobject_cast<TF_Thxs_Sele*>(d)) {
                handed = dialogResult;
                entry->show();
                shown = child<QLabel>(entry, "lKc")->text();
                entry->reject();
                return entry->result();
            }
            ADD_FAILURE() << "unexpected window " << d->objectName().toStdString();
            return int(QDialog::Rejected);
        });
        test::ScriptedPrompts prompts;
        click(w, "btnAdd");
        EXPECT_DOUBLE_EQ(handed.toDouble(), c.stock);
        EXPECT_DOUBLE_EQ(shown.toDouble(), c.stock) << shown.toStdString();
    }
}

}  // namespace
