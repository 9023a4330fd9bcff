#include "wlzwkh.h"

#include <QDate>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QShortcut>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>

#include "datagrid.h"
#include "datamodule.h"
#include "datepresets_menu.h"
#include "deletion_logic.h"
#include "globals.h"
#include "lookups.h"
#include "modal.h"
#include "prompt.h"
#include "report.h"
#include "tips.h"
#include "wlzwkh_logic.h"
#include "wlzwkh_sk.h"

namespace jxc {

TF_WlzwKh* F_WlzwKh = nullptr;
TF_Wlzwkh_Dele* F_Wlzwkh_Dele = nullptr;

namespace {

template <class W>
W* named(W* w, const char* name) {
    w->setObjectName(QLatin1String(name));
    return w;
}

QPushButton* button(QBoxLayout* lay, const char* name, const QString& text) {
    auto* b = named(new QPushButton(text), name);
    lay->addWidget(b);
    return b;
}

QString ymd(const QDate& d) {
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}

}  // namespace

TF_Wlzwkh_Dele::TF_Wlzwkh_Dele(QWidget* parent) : BaseWindow(parent) {
    setObjectName(QStringLiteral("F_Wlzwkh_Dele"));
    setWindowTitle(QStringLiteral("删除原因"));
    lTitle = named(new QLabel, "lTitle");
    ldjh = named(new QLabel, "ldjh");
    lghs = named(new QLabel, "lghs");
    lyfje = named(new QLabel, "lyfje");
    lsfje = named(new QLabel, "lsfje");
    lsm = named(new QLabel, "lsm");
    lsm->setStyleSheet(QStringLiteral("color: blue;"));
    for (QLabel* l : {ldjh, lghs, lyfje, lsfje})
        l->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    tnote = named(new QTextEdit, "tnote");
    auto* lay = new QVBoxLayout(this);
    auto* head = new QHBoxLayout;
    head->addWidget(lTitle);
    head->addWidget(ldjh, 1);
    lay->addLayout(head);
    for (const auto& [caption, label] :
         {std::pair{"客户名称：", lghs}, std::pair{"应收金额：", lyfje},
          std::pair{"实收金额：", lsfje}}) {
        auto* row = new QHBoxLayout;
        row->addWidget(new QLabel(QString::fromUtf8(caption)));
        row->addWidget(label, 1);
        lay->addLayout(row);
    }
    lay->addWidget(new QLabel(QStringLiteral("请在下面输入删除原因（原因将存入系统日志）：")));
    lay->addWidget(tnote);
    lay->addWidget(lsm);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    QPushButton* ok = button(buttons, "btnOK", QStringLiteral("确定(F5)"));
    QPushButton* cancel = button(buttons, "btnCancel", QStringLiteral("取消(Esc)"));
    setMainButton(ok);
    lay->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &TF_Wlzwkh_Dele::btnOKClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TF_Wlzwkh_Dele::Activate() {
    tnote->clear();
}

void TF_Wlzwkh_Dele::btnOKClick() {
    // The reason is at most 200 characters, as the box takes it.
    const QString reason = tnote->toPlainText().left(200);
    try {
        DeleteDocument(CustomerSide(), ldjh->text(), reason);
    } catch (const DbError& e) {
        Prompt::Info(e.message(), this);
        return;
    }
    ShowTip(QStringLiteral("信息删除成功！"));
    accept();
}

TF_WlzwKh::TF_WlzwKh(QWidget* parent) : BaseWindow(parent) {
    setObjectName(QStringLiteral("F_WlzwKh"));
    setWindowTitle(QStringLiteral("往来账务(客户)"));
    auto* tabs = named(new QTabWidget, "cxPage");
    auto* tab1 = named(new QWidget, "cxTab1");
    tabs->addTab(tab1, QStringLiteral("客户所有单据"));
    auto* buttons = new QHBoxLayout;
    QPushButton* fk = button(buttons, "btn_FuKuan", QStringLiteral("我方收款"));
    QPushButton* ck = button(buttons, "btn_ChaKan", QStringLiteral("查看单据"));
    QPushButton* de = button(buttons, "btn_Dele", QStringLiteral("删除单据"));
    QPushButton* th = button(buttons, "btn_Zdth", QStringLiteral("整单退货"));
    QPushButton* gl = button(buttons, "btn_GuoLv", QStringLiteral("数据过滤"));
    QPushButton* ex = button(buttons, "btn_Export", QStringLiteral("导出"));
    QPushButton* pr = button(buttons, "btn_Prin", QStringLiteral("打印"));
    QPushButton* quit = button(buttons, "btn_Exit", QStringLiteral("退出"));
    buttons->addStretch();

    tdate1 = named(new QDateEdit, "tdate1");
    tdate2 = named(new QDateEdit, "tdate2");
    for (QDateEdit* d : {tdate1, tdate2}) {
        d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        d->setCalendarPopup(true);
    }
    tKhName1 = named(new QLineEdit, "tKhName1");
    tKhName1->setToolTip(QStringLiteral("回车键开始查询"));
    tKhName1->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^!-/?@]*")), tKhName1));
    auto* range = new QHBoxLayout;
    range->addWidget(new QLabel(QStringLiteral("往来时间：")));
    range->addWidget(tdate1);
    auto* dateMenu = named(new QPushButton(QStringLiteral("...")), "btnDate1");
    range->addWidget(dateMenu);
    range->addWidget(new QLabel(QStringLiteral("至")));
    range->addWidget(tdate2);
    range->addWidget(new QLabel(QStringLiteral("客户名称：")));
    range->addWidget(tKhName1, 1);
    QPushButton* query = button(range, "btnSearch1", QStringLiteral("查询(F2)"));

    grid = named(new DataGrid, "cxGrid11");
    F_DataModule->NamedQuery(QStringLiteral("Q_KhDj"))->clear();
    grid->setModel(F_DataModule->NamedQuery(QStringLiteral("Q_KhDj")));
    grid->addColumn(QStringLiteral("kh_name"), QStringLiteral("客户名称"), 120);
    grid->addColumn(QStringLiteral("rq"), QStringLiteral("日期"), 90);
    grid->addColumn(QStringLiteral("djh"), QStringLiteral("单据号"), 130);
    grid->addColumn(QStringLiteral("fktype"), QStringLiteral("付款类型"), 100);
    for (const auto& [f, c] : {std::pair{"yfje", "应收金额"}, std::pair{"sfje", "实收金额"},
                               std::pair{"yhje", "优惠金额"}, std::pair{"wfje", "欠款金额"}}) {
        grid->addColumn(QLatin1String(f), QString::fromUtf8(c), 90,
                        ColumnKind::Money(2, QStringLiteral("￥,0.00;-￥,0.00")));
        grid->setFooter(QLatin1String(f), FooterItem::Sum());
    }
    grid->addColumn(QStringLiteral("u_name"), QStringLiteral("经办人"), 70);
    grid->addColumn(QStringLiteral("a_name"), QStringLiteral("操作员"), 70);
    grid->addColumn(QStringLiteral("dnote"), QStringLiteral("备注"), 200);
    grid->setFooter(0, FooterItem::Caption(QStringLiteral("单据合计：")));
    grid->setFooter(1, FooterItem::Count());

    khmsg = named(new QLabel, "khmsg");
    auto* details = named(new QTabWidget, "cxPage2");
    goodsGrid = named(new DataGrid, "cxGrid12");
    F_DataModule->NamedQuery(QStringLiteral("Q_KhDjList"))->clear();
    goodsGrid->setModel(F_DataModule->NamedQuery(QStringLiteral("Q_KhDjList")));
    goodsGrid->addColumn(QStringLiteral("g_sn"), QStringLiteral("商品编号"), 90);
    goodsGrid->addColumn(QStringLiteral("g_name"), QStringLiteral("商品名称"), 120);
    goodsGrid->addColumn(QStringLiteral("dw_name"), QStringLiteral("单位"), 50);
    goodsGrid->addColumn(QStringLiteral("gl_dj"), QStringLiteral("单价"), 70, ColumnKind::Money());
    goodsGrid->addColumn(QStringLiteral("sl"), QStringLiteral("数量"), 60, ColumnKind::Quantity());
    goodsGrid->addColumn(QStringLiteral("zje"), QStringLiteral("总金额"), 90, ColumnKind::Money());
    goodsGrid->addColumn(QStringLiteral("gg_name"), QStringLiteral("规格型号"), 80);
    goodsGrid->addColumn(QStringLiteral("color_name"), QStringLiteral("颜色"), 60);
    goodsGrid->setFooter(0, FooterItem::Caption(QStringLiteral("品种合计：")));
    goodsGrid->setFooter(1, FooterItem::Count());
    goodsGrid->setFooter(QStringLiteral("sl"), FooterItem::Sum());
    goodsGrid->setFooter(QStringLiteral("zje"), FooterItem::Sum());
    moneyGrid = named(new DataGrid, "cxGrid13");
    F_DataModule->NamedQuery(QStringLiteral("Q_KhDjFk"))->clear();
    moneyGrid->setModel(F_DataModule->NamedQuery(QStringLiteral("Q_KhDjFk")));
    moneyGrid->addColumn(QStringLiteral("kh_name"), QStringLiteral("客户名称"), 120);
    moneyGrid->addColumn(QStringLiteral("rq"), QStringLiteral("日期"), 90);
    moneyGrid->addColumn(QStringLiteral("djh"), QStringLiteral("单据号"), 130);
    moneyGrid->addColumn(QStringLiteral("fktype"), QStringLiteral("类型"), 100);
    moneyGrid->addColumn(QStringLiteral("sfje"), QStringLiteral("收款金额"), 90,
                         ColumnKind::Money());
    moneyGrid->addColumn(QStringLiteral("u_name"), QStringLiteral("经办人"), 70);
    moneyGrid->addColumn(QStringLiteral("a_name"), QStringLiteral("操作员"), 70);
    moneyGrid->addColumn(QStringLiteral("dnote"), QStringLiteral("备注"), 200);
    moneyGrid->setFooter(0, FooterItem::Caption(QStringLiteral("单据合计：")));
    moneyGrid->setFooter(1, FooterItem::Count());
    moneyGrid->setFooter(QStringLiteral("sfje"), FooterItem::Sum());
    details->addTab(goodsGrid, QStringLiteral("单据的商品信息"));
    details->addTab(moneyGrid, QStringLiteral("单据的收款信息"));

    auto* t1 = new QVBoxLayout(tab1);
    t1->addLayout(buttons);
    t1->addLayout(range);
    t1->addWidget(grid, 2);
    t1->addWidget(new QLabel(QStringLiteral("单据的详细信息：")));
    t1->addWidget(khmsg);
    t1->addWidget(details, 1);
    (new QVBoxLayout(this))->addWidget(tabs);
    resize(1000, 640);

    auto* filters = new QMenu(this);
    filters->setObjectName(QStringLiteral("PopupMenu_Filter"));
    filters->addAction(QStringLiteral("所有单据(&U)"), this, [this] { filter("djh", {}, false); });
    filters->addAction(QStringLiteral("销售单(&V)"), this, [this] { filter("djh", "XS", false); });
    filters->addAction(QStringLiteral("退货单(&W)"), this, [this] { filter("djh", "XT", false); });
    filters->addAction(QStringLiteral("收款单(&X)"), this, [this] { filter("djh", "KF", false); });
    filters->addAction(QStringLiteral("欠款单据查询(&Y)"), this,
                       [this] { filter("wfje", {}, true); });
    filters->addAction(QStringLiteral("优惠单据查询(&Z)"), this,
                       [this] { filter("yhje", {}, true); });
    connect(gl, &QPushButton::clicked, this,
            [gl, filters] { filters->popup(gl->mapToGlobal(QPoint(0, gl->height()))); });
    QMenu* dates = MakeDatePresetMenu(this, true, [this](const DateRange& r) {
        tdate1->setDate(r.from);
        tdate2->setDate(r.to);
        btnSearch1Click();
    });
    connect(dateMenu, &QPushButton::clicked, this, [dateMenu, dates] {
        dates->popup(dateMenu->mapToGlobal(QPoint(0, dateMenu->height())));
    });

    connect(fk, &QPushButton::clicked, this, &TF_WlzwKh::btn_FuKuanClick);
    connect(ck, &QPushButton::clicked, this, &TF_WlzwKh::btn_ChaKanClick);
    connect(de, &QPushButton::clicked, this, &TF_WlzwKh::btn_DeleClick);
    connect(th, &QPushButton::clicked, this, &TF_WlzwKh::btn_ZdthClick);
    connect(ex, &QPushButton::clicked, this, [this] { grid->exportToXls(); });
    connect(pr, &QPushButton::clicked, this, &TF_WlzwKh::btn_PrinClick);
    connect(quit, &QPushButton::clicked, this, &QDialog::reject);
    connect(query, &QPushButton::clicked, this, &TF_WlzwKh::btnSearch1Click);
    connect(tKhName1, &QLineEdit::returnPressed, this, &TF_WlzwKh::btnSearch1Click);
    connect(grid, &DataGrid::rowActivated, this, &TF_WlzwKh::btn_ChaKanClick);
    connect(grid->view(), &QAbstractItemView::clicked, this, [this] { setDjDetailList(); });
    new QShortcut(QKeySequence(Qt::Key_F2), this, [this] { btnSearch1Click(); });
}

void TF_WlzwKh::Activate() {
    const QDate today = QDate::currentDate();
    tdate1->setDate(QDate(today.year(), today.month(), 1));
    tdate2->setDate(today);
    if (!presetText.isEmpty()) tKhName1->setText(presetText);
    OpenKhList();
    btnSearch1Click();
    if (callerTag == QLatin1String("spxs1") || callerTag == QLatin1String("spxs5")) {
        tKhName1->setText(callerParam);
        btnSearch1Click();
    }
    presetText.clear();
}

void TF_WlzwKh::btnSearch1Click() {
    grid->clearFilter();
    Params p;
    const QString sql = KhDjSql(tKhName1->text(), ymd(tdate1->date()), ymd(tdate2->date()), &p);
    F_DataModule->OpenNamedQuery(QStringLiteral("Q_KhDj"), sql, p);
    if (grid->rowCount() > 0) grid->setCurrentRow(grid->visibleRows().value(0));
    setDjDetailList();
}

void TF_WlzwKh::filter(const QString& field, const QString& text, bool nonZero) {
    const QString expr =
        nonZero ? QString(field + QStringLiteral(" <> 0"))
                : QString(field + QStringLiteral(" like '%") + text + QStringLiteral("%'"));
    if (!grid->setFilterText(expr)) grid->clearFilter();
    setDjDetailList();
}

void TF_WlzwKh::setDjDetailList() {
    const int row = grid->currentRow();
    if (row < 0) {
        F_DataModule->NamedQuery(QStringLiteral("Q_KhDjList"))->clear();
        F_DataModule->NamedQuery(QStringLiteral("Q_KhDjFk"))->clear();
        khmsg->clear();
        return;
    }
    const QString n = grid->value(row, QStringLiteral("djh")).toString();
    const QString k = n.left(2);
    QString msg = n + QLatin1Char(' ') + grid->value(row, QStringLiteral("kh_name")).toString();
    auto* details = findChild<QTabWidget*>(QStringLiteral("cxPage2"));
    details->setTabVisible(1, false);
    details->setCurrentIndex(0);
    if (k == QLatin1String("KF")) {
        F_DataModule->NamedQuery(QStringLiteral("Q_KhDjList"))->clear();
        F_DataModule->NamedQuery(QStringLiteral("Q_KhDjFk"))->clear();
        khmsg->setText(msg);
        return;
    }
    msg += (k == QLatin1String("XS") ? QStringLiteral("  出货仓库：")
                                     : QStringLiteral("  入货仓库："));
    khmsg->setText(msg + grid->value(row, QStringLiteral("ck_name")).toString());
    F_DataModule->OpenNamedQuery(QStringLiteral("Q_KhDjList"), KhDjListSql(), {n});
    F_DataModule->OpenNamedQuery(QStringLiteral("Q_KhDjFk"), KhDjFkSql(), {n, n, n});
    if (moneyGrid->rowCount() > 0) {
        details->setTabVisible(1, true);
        details->setCurrentIndex(1);
    }
}

void TF_WlzwKh::btn_FuKuanClick() {
    const int row = grid->currentRow();
    if (row < 0) return;
    currentCustomerCode = grid->value(row, QStringLiteral("kh_sn")).toString();
    currentBillNo.clear();
    const QString n = grid->value(row, QStringLiteral("djh")).toString();
    if (!F_WlzwKh_SK) F_WlzwKh_SK = new TF_WlzwKh_SK();
    F_WlzwKh_SK->warehouseName = grid->value(row, QStringLiteral("ck_name")).toString();
    if (n.startsWith(QLatin1String("XS")) &&
        RoundMoney(grid->value(row, QStringLiteral("wfje")).toDouble()) > 0) {
        if (!F_Wlzwkh_Skfs) F_Wlzwkh_Skfs = new TF_Wlzwkh_Skfs();
        F_Wlzwkh_Skfs->rDj->setText(QStringLiteral("为单据") + n + QStringLiteral("收款"));
        F_Wlzwkh_Skfs->rDj->setChecked(true);
        currentBillNo = n;
        ShowModal(F_Wlzwkh_Skfs);
    } else {
        ShowModal(F_WlzwKh_SK);
    }
    btnSearch1Click();
}

void TF_WlzwKh::btn_ChaKanClick() {
    const int row = grid->currentRow();
    if (row < 0) return;
    const QString n = grid->value(row, QStringLiteral("djh")).toString();
    currentCustomerCode = grid->value(row, QStringLiteral("kh_sn")).toString();
    if (!n.startsWith(QLatin1String("KF"))) {
        Prompt::Info(QStringLiteral("单据打印尚未接通！"), this);
        return;
    }
    // The voucher prints the collection's money, not what is left of it.
    const double je =
        GetFirstValue(QStringLiteral("select kf_je from jxc_khfk where kf_sn=?"), {n}).toDouble();
    const double amount =
        RoundMoney(je) != 0 ? je : grid->value(row, QStringLiteral("sfje")).toDouble();
    Report report(QStringLiteral("voucher"));
    const QMap<QString, QString> vars = CollectionVoucherVariables(
        currentCustomerCode, n, grid->value(row, QStringLiteral("fktype")).toString(),
        grid->value(row, QStringLiteral("dnote")).toString(),
        grid->value(row, QStringLiteral("u_name")).toString(),
        grid->value(row, QStringLiteral("a_name")).toString(), amount);
    for (auto it = vars.begin(); it != vars.end(); ++it)
        report.setVariable(it.key(), QLatin1Char('\'') + it.value() + QLatin1Char('\''));
    report.preview(this);
}

void TF_WlzwKh::btn_DeleClick() {
    const int row = grid->currentRow();
    if (row < 0) return;
    const QString n = grid->value(row, QStringLiteral("djh")).toString();
    currentCustomerCode = grid->value(row, QStringLiteral("kh_sn")).toString();
    if (const QString r = DeletionRefusal(CustomerSide(), n); !r.isEmpty()) {
        Prompt::Info(r, this);
        return;
    }
    if (!F_Wlzwkh_Dele) F_Wlzwkh_Dele = new TF_Wlzwkh_Dele();
    const DeletionTexts texts = DeletionTextsOf(CustomerSide(), n);
    F_Wlzwkh_Dele->lTitle->setText(texts.title);
    F_Wlzwkh_Dele->lsm->setText(texts.hint);
    F_Wlzwkh_Dele->ldjh->setText(n);
    F_Wlzwkh_Dele->lghs->setText(grid->value(row, QStringLiteral("kh_name")).toString());
    F_Wlzwkh_Dele->lyfje->setText(MoneyText(grid->value(row, QStringLiteral("yfje")).toDouble()));
    F_Wlzwkh_Dele->lsfje->setText(MoneyText(grid->value(row, QStringLiteral("sfje")).toDouble()));
    if (ShowModal(F_Wlzwkh_Dele) == QDialog::Accepted) btnSearch1Click();
}

void TF_WlzwKh::btn_ZdthClick() {
    const int row = grid->currentRow();
    if (row < 0) return;
    const QString n = grid->value(row, QStringLiteral("djh")).toString();
    if (!n.startsWith(QLatin1String("XS"))) {
        Prompt::Info(
            QStringLiteral("单据") + n + QStringLiteral("不能退货，只有“XS”开头的单据才能退货！"),
            this);
        return;
    }
    if (!GetFirstValue(QStringLiteral("select gl_djh from jxc_lsxsd where gl_djh=? and ls_th=1"),
                       {n})
             .isEmpty()) {
        Prompt::Info(QStringLiteral("该单据已经进行过整单退货，不能重复退货！"), this);
        return;
    }
    if (!wholeReturnDoor) {
        Prompt::Info(QStringLiteral("顾客退货窗口尚未接通，不能整单退货！"), this);
        return;
    }
    currentCustomerCode = grid->value(row, QStringLiteral("kh_sn")).toString();
    wholeReturnDoor(n);
    OpenKhList();
    btnSearch1Click();
}

void TF_WlzwKh::btn_PrinClick() {
    Report report(QStringLiteral("list"));
    const QString who = tKhName1->text().trimmed();
    report.setVariable(QStringLiteral("title"),
                       QLatin1Char('\'') + (who.isEmpty() ? QStringLiteral("所有客户") : who) +
                           QStringLiteral("往来账务'"));
    report.setVariable(QStringLiteral("subtitle"), QStringLiteral("'统计日期：") +
                                                       ymd(tdate1->date()) + QStringLiteral("至") +
                                                       ymd(tdate2->date()) + QLatin1Char('\''));
    report.addDataset(QStringLiteral("rows"), grid->printDataset());
    report.preview(this);
}

}  // namespace jxc
