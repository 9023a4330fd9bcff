/*
 * Runs the salesman window TF_Ywygl the way a user does, by typing, clicking, activating rows and
 * pressing Esc, and reads the outcome from labels, grids, reports and the database. Confirming an
 * employee in the chooser puts his code into the global currentGoodsCode and loads his bills,
 * totals, lines and diary. Dialogs do not wait for a user: SetModalHandler receives them, and
 * ScriptedPrompts answers the questions. The window, its dialogs and several texts live in
 * globals, so TearDown has to reset them for the next test.
 */
#include <QAction>
#include <QCoreApplication>
#include <QDateEdit>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QTabWidget>

#include "capitals.h"
#include "datagrid.h"
#include "datamodule.h"
#include "fixture.h"
#include "globals.h"
#include "helpers.h"
#include "modal.h"
#include "prompts.h"
#include "shortcode.h"
#include "user.h"
#include "voucher_cells.h"
#include "ywygl.h"

using namespace jxc;
using jxc::test::child;

namespace {

QString label(QWidget* w, const char* name) {
    return child<QLabel>(w, name)->text();
}

// Goes by the visible rows, so rows that a filter hides stay out of the result.
QStringList column(const DataGrid* g, const char* field) {
    QStringList out;
    for (int r : g->visibleRows()) out << g->value(r, field).toString();
    return out;
}

class SalesmanWindowTest : public test::AccountSetTest {
protected:
    void SetUp() override {
        AccountSetTest::SetUp();
        // The short name heads the vouchers; the full company name is set later, in the preview
        // test.
        companyShortName = QStringLiteral("农资店");
        ExecSql(
            "insert into jxc_user (u_sn,u_name,u_jm,u_duty,u_tele,u_address,u_note,u_cg,u_xs,u_kc) "
            "values ('200001','张三','ZS','业务员','123','城东','老员工',1,1,1)");
        // 李四 has no bills and no note and so serves as the empty case.
        ExecSql(
            "insert into jxc_user (u_sn,u_name,u_jm,u_cg,u_xs,u_kc) values "
            "('200002','李四','LS',1,1,1)");
        ExecSql(
            "insert into jxc_ghsxx (ghs_sn,ghs_name,ghs_lxr,ghs_tele) values "
            "('G01','供一','王','555')");
        ExecSql("insert into jxc_khxx (kh_sn,kh_name,kh_tele) values ('K01','客一','666')");
        ExecSql(
            "insert into jxc_goods (g_sn,g_name,dw_name,gg_name,g_jy) values "
            "('10000001','尿素','袋','50kg',0)");
        ExecSql(
            "insert into jxc_goods (g_sn,g_name,dw_name,g_jy) values ('10000002','钾肥','袋',0)");
        ExecSql(
            "insert into jxc_jhd (j_sn,ghs_sn,ck_sn,u_sn,j_yfje,j_sfje,j_jhrq,j_note,a_name) "
            "values "
            "('CJ1','G01','100001','200001',300,100,'2024-05-06','首批','admin')");
        // The lines add up to the bill: 10 times 20 and 5 times 20 make 300. The third has no
        // goods code; the grid shows it, the print leaves it out.
        ExecSql(
            "insert into jxc_jhsp (j_sn,g_sn,jh_sl,jh_dj,jh_zje) values "
            "('CJ1','10000001',10,20,200),('CJ1','10000002',5,20,100),('CJ1','',0,0,0)");
        ExecSql(
            "insert into jxc_ghsfk (gf_sn,ghs_sn,u_sn,gf_fkje,gf_je,gf_fkfs) values "
            "('GF1','G01','200001',200,200,'现金')");
        ExecSql(
            "insert into jxc_lsxsd (gl_djh,kh_sn,ck_sn,u_sn,ls_yfje,ls_sfje) values "
            "('XS1','K01','100001','200001',500,400)");
        // The second line has the factor 0, which keeps it off the printed bill.
        ExecSql(
            "insert into jxc_lsxssp (gl_djh,g_sn,ls_sl,ls_dj,ls_zje,ls_dzl) values "
            "('XS1','10000001',10,50,500,1),('XS1','10000002',1,9,0,0)");
        // 1234.5 has a different digit in each place, so swapped digit cells would be noticed.
        ExecSql(
            "insert into jxc_khfk (kf_sn,kh_sn,u_sn,kf_fkje,kf_je,kf_fkfs,kf_note,a_name) values "
            "('KF1','K01','200001',1234.5,1234.5,'现金','尾款','admin')");
    }
    // The modal handler and the hooks outlive a test and hold lambdas that refer to its local
    // variables, so they are cleared first. The windows are deleted before the base fixture takes
    // its account set down.
    void TearDown() override {
        SetModalHandler({});
        YwyglHooks::purchaseStats = {};
        YwyglHooks::salesStats = {};
        delete F_Ywygl;  // owns the diary dialogs
        F_Ywygl = nullptr;
        // The dialog went with the window that owns it, so the pointer is merely cleared; deleting
        // it here would free it twice.
        F_Ywyrz_Add = nullptr;
        F_Ywyrz_Modi = nullptr;
        // Only the test that opens the employee list may have filled this; deleting a null pointer
        // does nothing.
        delete F_User;
        F_User = nullptr;
        companyShortName.clear();
        companyName.clear();
        currentGoodsCode.clear();
        presetText.clear();
        AccountSetTest::TearDown();
    }
    // The window is kept in the global through which TearDown deletes it. A second call in one
    // test would lose the first window.
    TF_Ywygl* window() {
        F_Ywygl = new TF_Ywygl;
        F_Ywygl->runActivate();
        return F_Ywygl;
    }
    // The order is purchases, paid to suppliers, sales, received from customers, as in the
    // expected lists.
    QStringList totals(TF_Ywygl* w) {
        return {label(w, "cgje"), label(w, "wfyf"), label(w, "xsje"), label(w, "khyf")};
    }
};

TEST_F(SalesmanWindowTest, ChosenEmployeeShowsHisBillsLinesAndTotals) {
    TF_Ywygl* w = window();
    // Activation confirms the first employee.
    EXPECT_EQ(currentGoodsCode, "200001");
    EXPECT_EQ(label(w, "uname"), QStringLiteral("张三"));
    EXPECT_EQ(label(w, "uduty"), QStringLiteral("业务员"));
    // Paid to suppliers is 100 on CJ1 plus 200 by GF1, which makes 300. Received is 400 on XS1
    // plus 1234.5 by KF1, which makes 1634.5.
    EXPECT_EQ(totals(w), (QStringList{"300", "300", "500", "1634.5"}));
    EXPECT_EQ(column(w->listGrid(), "djh"), (QStringList{"CJ1", "GF1", "XS1", "KF1"}));
    EXPECT_EQ(w->listGrid()->footerText(0), QStringLiteral("记录数：4"));
    // These are the lines of CJ1, the first row of the list. The line without goods is there with
    // an empty name.
    EXPECT_EQ(column(w->detailGrid(), "g_name"),
              (QStringList{QStringLiteral("尿素"), QStringLiteral("钾肥"), QString()}));
    EXPECT_TRUE(w->chooser()->isHidden());

    // Typing shows the chooser filtered; confirming shows the other employee.
    child<QLineEdit>(w, "tkey")->setText("ls");
    EXPECT_FALSE(w->chooser()->isHidden());
    // "ls" is found through the short code LS, not through the name.
    EXPECT_EQ(column(w->userGrid(), "u_name"), QStringList{QStringLiteral("李四")});
    child<QPushButton>(w, "btnGhs1OK")->click();
    EXPECT_TRUE(w->chooser()->isHidden());
    EXPECT_EQ(currentGoodsCode, "200002");
    EXPECT_EQ(label(w, "uname"), QStringLiteral("李四"));
    // The totals and both grids must be emptied, so that nothing of 张三 remains under the name of
    // 李四.
    EXPECT_EQ(totals(w), (QStringList{"0", "0", "0", "0"}));
    EXPECT_EQ(w->listGrid()->rowCount(), 0);
    EXPECT_EQ(w->detailGrid()->rowCount(), 0);

    // Esc hides the chooser first and leaves the window open.
    child<QLineEdit>(w, "tkey")->setText("zs");
    ASSERT_FALSE(w->chooser()->isHidden());
    // Closing a dialog sets its result to 0 or 1, so a result that is still -1 shows that Esc did
    // not close the window.
    w->setResult(-1);
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &esc);
    EXPECT_TRUE(w->chooser()->isHidden());
    EXPECT_EQ(w->result(), -1);
    // Activating a row confirms the employee just as the button does. The grid still stands on 张三
    // from the search for "zs", although the chooser is hidden.
    emit w->userGrid()->rowActivated(w->userGrid()->currentRow());
    EXPECT_EQ(currentGoodsCode, "200001");

    // A voucher row has no lines; a sales row lists the lines with a discount above 0.
    ASSERT_TRUE(w->listGrid()->locate("djh", "KF1"));
    w->setYwyDetail();
    EXPECT_EQ(w->detailGrid()->rowCount(), 0);
    ASSERT_TRUE(w->listGrid()->locate("djh", "XS1"));
    w->setYwyDetail();
    // The line with ls_dzl 0 is listed here too; the preview test shows that the print drops it.
    EXPECT_EQ(column(w->detailGrid(), "g_sn"), (QStringList{"10000001", "10000002"}));

    // "业务员管理" opens the employee list and reopens the employees on return.
    SetModalHandler([&](QDialog* d) {
        EXPECT_NE(qobject_cast<TF_User*>(d), nullptr);
        d->reject();  // the list closes its query on the way out
        return int(QDialog::Rejected);
    });
    child<QPushButton>(w, "btnUser")->click();
    // Both seeded employees have been read again; a query that stayed closed would give no rows.
    EXPECT_EQ(w->userGrid()->model()->rowCount(), 2);
}

// The vouchers of the list (and of the statistics and partner windows, which preview
// through the same routine) fill their digit cells like every other voucher.
TEST_F(SalesmanWindowTest, VoucherPreviewsFillTheDigitCells) {
    int n = 0;
    for (const test::VoucherCellCase& c : test::VoucherCellCases()) {
        // The two numbers share n, which is raised in the first and reused in the second: GF91 and
        // KF91, then GF92 and KF92. New numbers keep the vouchers of the cases apart.
        const QString gf = QStringLiteral("GF9%1").arg(++n), kf = QStringLiteral("KF9%1").arg(n);
        ExecSql(
            "insert into jxc_ghsfk (gf_sn,ghs_sn,u_sn,gf_fkje,gf_je,gf_fkfs) values "
            "(?,'G01','200001',?,?,'现金')",
            {gf, c.amount, c.amount});
        ExecSql(
            "insert into jxc_khfk (kf_sn,kh_sn,u_sn,kf_fkje,kf_je,kf_fkfs) values "
            "(?,'K01','200001',?,?,'现金')",
            {kf, c.amount, c.amount});
        for (const QString& number : {gf, kf}) {
            // Called without an object: the report is built from the number alone, with no window
            // open.
            const std::optional<Report> voucher = TF_Ywygl::setPrinPara(number);
            ASSERT_TRUE(voucher.has_value()) << number.toStdString();
            QMap<QString, QString> cells;
            for (const char* name : {"shiyi", "yi", "qianwan", "baiwan", "shiwan", "wan", "qian",
                                     "bai", "shi", "yuan", "jiao", "fen"})
                cells[QLatin1String(name)] = voucher->variable(QLatin1String(name));
            // Payment and collection of the same amount must fill the cells alike, so one expected
            // row serves both.
            EXPECT_EQ(test::VoucherCellRow(cells), QString::fromUtf8(c.row))
                << number.toStdString() << " " << c.amount;
            EXPECT_EQ(voucher->variable("sf"), AmountToCapitals(c.amount)) << c.amount;
        }
    }
}

TEST_F(SalesmanWindowTest, PreviewOfBillsAndVouchers) {
    TF_Ywygl* w = window();
    std::optional<Report> bill = w->setPrinPara("CJ1");
    ASSERT_TRUE(bill.has_value());
    EXPECT_EQ(bill->variable("title"), QStringLiteral("采购进货单"));
    EXPECT_EQ(bill->variable("ghsName"), QStringLiteral("供一"));
    EXPECT_EQ(bill->variable("ghsLxr"), QStringLiteral("王"));
    EXPECT_EQ(bill->variable("ckName"), QStringLiteral("主仓库"));
    EXPECT_EQ(bill->variable("jhDate"), "2024-05-06");
    EXPECT_EQ(bill->variable("uName"), QStringLiteral("张三"));
    EXPECT_EQ(bill->variable("Note"), QStringLiteral("首批"));
    // Owed 300 and paid 100 differ on this bill, so mixed-up amounts would show.
    EXPECT_EQ(bill->variable("yf"), AmountToCapitals(300.0));
    EXPECT_EQ(bill->variable("sf"), AmountToCapitals(100.0));
    const QString html = bill->html();
    EXPECT_TRUE(html.contains(QStringLiteral("尿素")));
    EXPECT_TRUE(html.contains(QStringLiteral("50kg")));
    // Two lines: the line without goods code is left out.
    EXPECT_TRUE(html.contains("<td align=\"center\">2</td>"));
    // Looks for the running number that a third line would have. Any other centred cell holding
    // just a 3 would also make this fail.
    EXPECT_FALSE(html.contains("<td align=\"center\">3</td>"));
    // The blank "单据说明", and the receiver's signature on the last line.
    EXPECT_TRUE(html.contains(QStringLiteral("单据说明：")));
    // No further table row may begin after the signature, which places it on the last line.
    const qsizetype receiver = html.indexOf(QStringLiteral("收货人："));
    ASSERT_GE(receiver, 0);
    EXPECT_EQ(html.mid(receiver).count(QStringLiteral("<tr")), 0);
    // The named query that takes the goods lines must be left without rows once the preview has
    // been built.
    EXPECT_EQ(F_DataModule->NamedQuery("Q_GoodsPrin")->rowCount(), 0);

    std::optional<Report> sale = w->setPrinPara("XS1");
    ASSERT_TRUE(sale.has_value());
    EXPECT_EQ(sale->variable("khName"), QStringLiteral("客一"));
    EXPECT_FALSE(sale->html().contains(QStringLiteral("钾肥")));  // discount factor 0

    // Set before the vouchers are built, because they take the full name for the company's side
    // and the short name for the title.
    companyName = QStringLiteral("农资店经营部");
    std::optional<Report> voucher = w->setPrinPara("KF1");
    ASSERT_TRUE(voucher.has_value());
    EXPECT_EQ(voucher->variable("bTitle"), QStringLiteral("农资店收款单"));
    EXPECT_EQ(voucher->variable("khName"), QStringLiteral("客一"));
    // The customer pays the company; on a payment the company pays the supplier.
    EXPECT_EQ(voucher->variable("payerName"), QStringLiteral("客一"));
    EXPECT_EQ(voucher->variable("payeeName"), QStringLiteral("农资店经营部"));
    EXPECT_EQ(w->setPrinPara("GF1")->variable("payerName"), QStringLiteral("农资店经营部"));
    EXPECT_EQ(w->setPrinPara("GF1")->variable("payeeName"), QStringLiteral("供一"));
    EXPECT_EQ(voucher->variable("fkfs"), QStringLiteral("现金"));
    EXPECT_EQ(voucher->variable("pnote"), QStringLiteral("尾款"));
    EXPECT_EQ(voucher->variable("uname"), QStringLiteral("张三"));
    EXPECT_EQ(voucher->variable("sf"), AmountToCapitals(1234.5));
    // Listed from the smallest place upwards. 1234.5 gives 0, 5, 4, 3, 2, 1, then the currency
    // sign in the place before the first digit, and the place beyond it stays blank.
    const QStringList cells = {"fen", "jiao", "yuan", "shi", "bai", "qian", "wan", "shiwan"};
    QStringList got;
    for (const QString& c : cells) got << voucher->variable(c);
    EXPECT_EQ(got, (QStringList{"0", "5", "4", "3", "2", "1", QStringLiteral("￥"), ""}));
    EXPECT_EQ(w->setPrinPara("GF1")->variable("bTitle"), QStringLiteral("农资店付款单"));
    EXPECT_FALSE(w->setPrinPara("ZZ1").has_value());

    // A double click on a row previews it.
    QStringList previews;
    // Stands in for the preview window and notes its object name and title, which shows which kind
    // of bill was opened.
    SetModalHandler([&](QDialog* d) {
        previews << d->objectName() + ":" + d->windowTitle();
        return int(QDialog::Rejected);
    });
    ASSERT_TRUE(w->listGrid()->locate("djh", "XS1"));
    // The signal takes the place of the double click.
    emit w->listGrid()->rowActivated(w->listGrid()->currentRow());
    EXPECT_EQ(previews, QStringList{QStringLiteral("reportPreview:商品销售单")});
}

TEST_F(SalesmanWindowTest, StatisticsEntriesStayDisabledUntilTheirWindowsExist) {
    TF_Ywygl* w = window();
    QMenu* menu = w->statsMenu();
    ASSERT_EQ(menu->actions().size(), 2);
    EXPECT_EQ(menu->actions()[0]->text(), QStringLiteral("采购业绩 (&Y)"));
    EXPECT_EQ(menu->actions()[1]->text(), QStringLiteral("销售业绩(&Z)"));
    // Whether an entry can be used is settled when the button is clicked, from the hooks set at
    // that moment. That is why the button is clicked again after a hook has been set.
    child<QPushButton>(w, "btnYj")->click();
    EXPECT_FALSE(menu->actions()[0]->isEnabled());
    EXPECT_FALSE(menu->actions()[1]->isEnabled());
    menu->hide();

    QString seen;
    // The hook copies presetText while it runs, because the text is empty again once the call is
    // over.
    YwyglHooks::salesStats = [&] { seen = presetText; };
    child<QPushButton>(w, "btnYj")->click();
    menu->hide();
    // The two entries depend on separate hooks, so setting the sales one must leave purchases
    // disabled.
    EXPECT_FALSE(menu->actions()[0]->isEnabled());
    ASSERT_TRUE(menu->actions()[1]->isEnabled());
    menu->actions()[1]->trigger();
    EXPECT_EQ(seen, QStringLiteral("张三"));
    EXPECT_EQ(presetText, "");
}

TEST_F(SalesmanWindowTest, DiaryThroughTheDialogsAndTheNote) {
    TF_Ywygl* w = window();
    // The second page holds the note and the diary.
    w->pages()->setCurrentIndex(1);
    EXPECT_EQ(child<QPlainTextEdit>(w, "MemoNote")->toPlainText(), QStringLiteral("老员工"));
    EXPECT_EQ(w->diaryGrid()->rowCount(), 0);

    test::ScriptedPrompts prompts;
    SetModalHandler([&](QDialog* d) {
        auto* dlg = qobject_cast<TF_Ywyrz_Add*>(d);
        EXPECT_NE(dlg, nullptr);
        if (!dlg) return int(QDialog::Rejected);
        // Starts from 0, so the check after the refused OK shows that the dialog was not accepted.
        dlg->setResult(0);
        dlg->runActivate();
        // Activation presets today's date; the test then replaces it with a fixed one.
        EXPECT_EQ(dlg->trq->date(), QDate::currentDate());
        dlg->tnote->setPlainText("   ");
        child<QPushButton>(dlg, "btnOK")->click();
        // Blank text brings a message and leaves the dialog open, so the same dialog can go on to
        // save.
        EXPECT_EQ(dlg->result(), 0);
        dlg->trq->setDate(QDate(2024, 5, 6));
        dlg->tnote->setPlainText(QStringLiteral(" 拜访客一 "));
        child<QPushButton>(dlg, "btnOK")->click();
        return dlg->result();
    });
    child<QPushButton>(w, "btnAddRz")->click();
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("日志内容必须填写！")});
    EXPECT_EQ(count("jxc_ywyrz", "u_sn='200001' and rz_rq='2024-05-06' and rz_note=?",
                    {QStringLiteral("拜访客一")}),
              1);
    // The grid shows the new entry without any further step, so the window has read the diary
    // again after the dialog.
    EXPECT_EQ(column(w->diaryGrid(), "rz_note"), QStringList{QStringLiteral("拜访客一")});

    SetModalHandler([&](QDialog* d) {
        auto* dlg = qobject_cast<TF_Ywyrz_Modi*>(d);
        EXPECT_NE(dlg, nullptr);
        if (!dlg) return int(QDialog::Rejected);
        dlg->setResult(0);
        // The handler does not activate this dialog, so date and text must have been filled in
        // from the chosen entry before it was opened.
        EXPECT_EQ(dlg->trq->date(), QDate(2024, 5, 6));
        EXPECT_EQ(dlg->tnote->toPlainText(), QStringLiteral("拜访客一"));
        dlg->tnote->clear();
        child<QPushButton>(dlg, "btnOK")->click();
        EXPECT_EQ(dlg->result(), 0);
        dlg->trq->setDate(QDate(2024, 5, 7));
        dlg->tnote->setPlainText(QStringLiteral("回访'客一'"));
        child<QPushButton>(dlg, "btnOK")->click();
        return dlg->result();
    });
    child<QPushButton>(w, "btnModiRz")->click();
    // One message from the blank text when adding and one from the blank text here.
    EXPECT_EQ(prompts.texts().size(), 2);
    EXPECT_EQ(prompts.texts().last(), QStringLiteral("日志内容必须填写！"));
    // The quotes go through the cleaning step before they are stored, so the expected text is
    // built with the same function.
    EXPECT_EQ(GetFirstValue("select rz_rq||'|'||rz_note from jxc_ywyrz"),
              "2024-05-07|" + SanitizeSqlTextShort(QStringLiteral("回访'客一'")));
    EXPECT_EQ(column(w->diaryGrid(), "rz_rq"), QStringList{"2024-05-07"});

    // The answer has to be set before the click, since the question is asked while the click is
    // handled. No keeps the entry, Yes removes it.
    prompts.answer(PromptAnswer::No);
    child<QPushButton>(w, "btnDeleRz")->click();
    EXPECT_EQ(count("jxc_ywyrz"), 1);
    prompts.answer(PromptAnswer::Yes);
    child<QPushButton>(w, "btnDeleRz")->click();
    EXPECT_EQ(prompts.texts().last(), QStringLiteral("您确定要删除该日志信息吗！"));
    EXPECT_EQ(count("jxc_ywyrz"), 0);
    EXPECT_EQ(w->diaryGrid()->rowCount(), 0);

    // The note is saved for the chosen employee even when the chooser moved meanwhile.
    child<QLineEdit>(w, "tkey")->setText("ls");
    // The search text "ls" moved the chooser to 李四 without confirming him, so the window still
    // belongs to 张三 and the note must go to his row.
    child<QPlainTextEdit>(w, "MemoNote")->setPlainText(QStringLiteral(" 重点培养 "));
    child<QPushButton>(w, "btnSave")->click();
    EXPECT_EQ(GetFirstValue("select u_note from jxc_user where u_sn='200001'"),
              QStringLiteral("重点培养"));
    // No note was ever given for 李四, so the column may be null; coalesce turns that into the empty
    // text to compare with.
    EXPECT_EQ(GetFirstValue("select coalesce(u_note,'') from jxc_user where u_sn='200002'"), "");
}

}  // namespace
