#include "cfkb_cx.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>

#include "bill_window.h"
#include "bill_window_support.h"
#include "datagrid.h"
#include "datepresets_menu.h"
#include "globals.h"
#include "keyedcombo.h"
#include "modal.h"
#include "prompt.h"
#include "report.h"
#include "stock_window_support.h"

namespace jxc {

using namespace bill_window;

TF_Cfkb_Cx* F_Cfkb_Cx = nullptr;

namespace {

const QString kDateFormat = QStringLiteral("yyyy-MM-dd");

int Index(CfkbKind kind) {
    return kind == CfkbKind::Split ? 0 : 1;
}

}  // namespace

TF_Cfkb_Cx::TF_Cfkb_Cx(QWidget* parent) : BaseWindow(parent) {
    setObjectName(QStringLiteral("F_Cfkb_Cx"));
    setWindowTitle(QStringLiteral("拆分/捆绑查询"));
    comCk_ = new QComboBox(this);
    comCk_->setObjectName(QStringLiteral("comCk"));
    comUser_ = new QComboBox(this);
    comUser_->setObjectName(QStringLiteral("comUser"));
    ckCaption_ = new QLabel(QStringLiteral("拆分仓库："));
    auto* form = new QFormLayout;
    form->addRow(ckCaption_, comCk_);
    form->addRow(QStringLiteral("经 办 人："), comUser_);
    auto* row = new QHBoxLayout;
    row->addStretch();
    QPushButton* ok = button(row, "btnOk", QStringLiteral("确定(F5)"));
    QPushButton* cancel = button(row, "btnCancel", QStringLiteral("退出(Esc)"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(form);
    lay->addLayout(row);
    setMainButton(ok);
}

void TF_Cfkb_Cx::setWarehouseCaption(const QString& text) {
    ckCaption_->setText(text);
}

void TF_Cfkb_Cx::Activate() {
    try {
        FillKeyedCombo(comCk_, QStringLiteral("jxc_ckxx"), QStringLiteral("ck_name"),
                       QStringLiteral("ck_sn"), QStringLiteral("id"), QStringLiteral("所有仓库"));
        FillKeyedComboWhere(comUser_, QStringLiteral("jxc_user"), QStringLiteral("u_name"),
                            QStringLiteral("u_sn"), QStringLiteral("id"), CfkbHandlerWhere(),
                            QStringLiteral("所有经办人"));
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
    }
    for (QComboBox* b : {comCk_, comUser_}) b->setCurrentIndex(b->count() > 0 ? 0 : -1);
}

QString TF_Cfkb_Cx::ckSn() const {
    return FilterKey(comCk_);
}

QString TF_Cfkb_Cx::userSn() const {
    return FilterKey(comUser_);
}

// --- the history tab ---------------------------------------------------------------------------

CfkbHistoryPage::CfkbHistoryPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("tabCfkbCx"));
    auto* top = new QHBoxLayout;
    labelType_ = new QLabel(QStringLiteral("拆分时间："));
    labelType_->setObjectName(QStringLiteral("labelType"));
    top->addWidget(labelType_);
    date1_ = billDateEdit("tdate11");
    date2_ = billDateEdit("tdate12");
    top->addWidget(date1_);
    top->addWidget(new QLabel(QStringLiteral("至")));
    top->addWidget(date2_);
    QMenu* presets = MakeDatePresetMenu(this, true, [this](const DateRange& r) {
        setPeriod(r.from, r.to);
        runQuery();
    });
    menuButton(top, "btnDates", QStringLiteral("▼"), presets)->setFocusPolicy(Qt::NoFocus);
    top->addWidget(new QLabel(QStringLiteral("单据类型：")));
    comType_ = new QComboBox;
    comType_->setObjectName(QStringLiteral("comType"));
    comType_->addItems({QStringLiteral("商品拆分"), QStringLiteral("商品捆绑")});
    top->addWidget(comType_);
    top->addWidget(new QLabel(QStringLiteral("商品编号：")));
    goodsText_ = keyEdit("tGoodsName", 0);
    top->addWidget(goodsText_);
    QPushButton* view = button(top, "btnView", QStringLiteral("查看单据"));
    QPushButton* advanced = button(top, "btnSearch", QStringLiteral("高级查询"));
    QPushButton* exit = button(top, "btnExit", QStringLiteral("退出"));
    QPushButton* query = button(top, "btnQuery", QStringLiteral("查询(F2)"));

    auto* lay = new QVBoxLayout(this);
    lay->addLayout(top);
    billLabel_ = new QLabel;
    billLabel_->setObjectName(QStringLiteral("lblBillNo"));
    const char* headerQueries[] = {"Q_Cfd", "Q_Kbd"};
    const char* lineQueries[] = {"Q_Cfsp1", "Q_Kbsp1"};
    const char* headerNames[] = {"gridCfd", "gridKbd"};
    const char* lineNames[] = {"gridCfsp1", "gridKbsp1"};
    for (int i = 0; i < 2; ++i) {
        const bool split = i == 0;
        headers_[i] =
            StockGrid(headerNames[i], headerQueries[i],
                      {{"gl_djh", split ? "拆分单号" : "捆绑单号", 120, StockColumn::Text},
                       {"rq", split ? "拆分日期" : "捆绑日期", 85, StockColumn::Text},
                       {"ck_name", split ? "出库仓库" : "入库仓库", 90, StockColumn::Text},
                       {"g_sn", "商品编号", 90, StockColumn::Text},
                       {"g_name", "商品名称", 140, StockColumn::Text},
                       {"cbj", "成本价", 80, StockColumn::Money},
                       {"sl", "数量", 70, StockColumn::Quantity},
                       {"zje", "总金额", 90, StockColumn::Money},
                       {"u_name", "经办人", 70, StockColumn::Text},
                       {"a_name", "操作员", 70, StockColumn::Text},
                       {"dnote", "备注", 140, StockColumn::Text}});
        headers_[i]->setFooter(0, FooterItem::Caption(QStringLiteral("单据合计：")));
        headers_[i]->setFooter(1, FooterItem::Count());
        headers_[i]->setFooter(QStringLiteral("sl"), FooterItem::Sum());
        headers_[i]->setFooter(QStringLiteral("zje"), FooterItem::Sum());
        lines_[i] =
            StockGrid(lineNames[i], lineQueries[i],
                      {{"g_sn", "商品编号", 90, StockColumn::Text},
                       {"g_name", "商品名称", 140, StockColumn::Text},
                       {"dj", "单价", 80, StockColumn::Money},
                       {"sl", "数量", 70, StockColumn::Quantity},
                       {"zje", "总金额", 90, StockColumn::Money},
                       {"dw_name", "单位", 50, StockColumn::Text},
                       {"gg_name", "规格型号", 80, StockColumn::Text},
                       {"color_name", "颜色", 50, StockColumn::Text},
                       {"ck_name", split ? "入库仓库" : "出库仓库", 90, StockColumn::Text}});
        lines_[i]->setFooter(0, FooterItem::Caption(QStringLiteral("商品合计：")));
        lines_[i]->setFooter(1, FooterItem::Count());
        lines_[i]->setFooter(QStringLiteral("sl"), FooterItem::Sum());
        lines_[i]->setFooter(QStringLiteral("zje"), FooterItem::Sum());
        pairs_[i] = new QWidget;
        auto* pairLay = new QVBoxLayout(pairs_[i]);
        pairLay->setContentsMargins(0, 0, 0, 0);
        pairLay->addWidget(headers_[i], 3);
        pairLay->addWidget(lines_[i], 2);
        connect(headers_[i]->view()->selectionModel(), &QItemSelectionModel::currentRowChanged,
                this, [this] { showLines(); });
        connect(headers_[i], &DataGrid::rowActivated, this, [this](int) { viewBill(); });
    }
    auto* billRow = new QHBoxLayout;
    billRow->addWidget(new QLabel(QStringLiteral("单据详细信息：")));
    billRow->addWidget(billLabel_, 1);
    lay->addWidget(pairs_[0], 1);
    lay->addWidget(pairs_[1], 1);
    lay->insertLayout(2, billRow);
    pairs_[1]->hide();

    connect(query, &QPushButton::clicked, this, &CfkbHistoryPage::runQuery);
    connect(view, &QPushButton::clicked, this, &CfkbHistoryPage::viewBill);
    connect(advanced, &QPushButton::clicked, this, &CfkbHistoryPage::advancedQuery);
    connect(exit, &QPushButton::clicked, this, [this] { window()->close(); });
    connect(comType_, &QComboBox::activated, this, [this](int i) {
        setType(i == 0 ? CfkbKind::Split : CfkbKind::Bundle);
        runQuery();
    });
}

void CfkbHistoryPage::setPeriod(const QDate& from, const QDate& to) {
    date1_->setDate(from);
    date2_->setDate(to);
}

DataGrid* CfkbHistoryPage::headerGrid(CfkbKind kind) const {
    return headers_[Index(kind)];
}

DataGrid* CfkbHistoryPage::lineGrid(CfkbKind kind) const {
    return lines_[Index(kind)];
}

CfkbKind CfkbHistoryPage::type() const {
    return comType_->currentIndex() == 1 ? CfkbKind::Bundle : CfkbKind::Split;
}

void CfkbHistoryPage::setType(CfkbKind kind) {
    comType_->setCurrentIndex(Index(kind));
    labelType_->setText(kind == CfkbKind::Split ? QStringLiteral("拆分时间：")
                                                : QStringLiteral("捆绑时间："));
    pairs_[Index(kind)]->show();
    pairs_[1 - Index(kind)]->hide();
}

void CfkbHistoryPage::enter() {
    const QDate today = QDate::currentDate();
    setPeriod(QDate(today.year(), today.month(), 1), today);
    setType(CfkbKind::Split);
    goodsText_->clear();
    runQuery();
}

void CfkbHistoryPage::runQuery() {
    const CfkbKind kind = type();
    CfkbHistoryQuery q;
    q.kind = kind;
    q.date1 = date1_->date().toString(kDateFormat);
    q.date2 = date2_->date().toString(kDateFormat);
    q.goodsText = goodsText_->text();
    q.ckSn = ckSn_;
    q.userSn = userSn_;
    try {
        Params p;
        const QString sql = CfkbHistorySql(q, &p);
        OpenStockQuery(kind == CfkbKind::Split ? "Q_Cfd" : "Q_Kbd", sql, p);
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
    }
    DataGrid* g = headers_[Index(kind)];
    if (g->rowCount() > 0) g->setCurrentRow(g->firstRow());
    showLines();
}

void CfkbHistoryPage::showLines() {
    const CfkbKind kind = type();
    const QString no = CurrentText(headers_[Index(kind)], "gl_djh");
    billLabel_->setText(no);
    try {
        OpenStockQuery(kind == CfkbKind::Split ? "Q_Cfsp1" : "Q_Kbsp1", CfkbHistoryLinesSql(kind),
                       {no});
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
    }
}

void CfkbHistoryPage::advancedQuery() {
    if (!F_Cfkb_Cx) F_Cfkb_Cx = new TF_Cfkb_Cx;
    F_Cfkb_Cx->setWarehouseCaption(type() == CfkbKind::Split ? QStringLiteral("拆分仓库：")
                                                             : QStringLiteral("捆绑仓库："));
    ShowModal(F_Cfkb_Cx);
    // Either button applies the boxes.
    ckSn_ = F_Cfkb_Cx->ckSn();
    userSn_ = F_Cfkb_Cx->userSn();
    runQuery();
}

void CfkbHistoryPage::viewBill() {
    const QString no = CurrentText(headers_[Index(type())], "gl_djh");
    if (no.isEmpty()) return;
    PreviewCfkbBill(type(), no, this);
}

Report CfkbBillReport(const CfkbBill& bill) {
    const bool split = bill.kind == CfkbKind::Split;
    Report r(QStringLiteral("cfkb_bill"));
    const QList<std::pair<QString, QString>> variables = {
        {QStringLiteral("comName"), companyName},
        {QStringLiteral("title"),
         split ? QStringLiteral("商品拆分单") : QStringLiteral("商品捆绑单")},
        {QStringLiteral("itemTitle"),
         split ? QStringLiteral("被拆商品") : QStringLiteral("捆绑成的商品")},
        {QStringLiteral("billNo"), bill.billNo},
        {QStringLiteral("jhDate"), bill.date},
        {QStringLiteral("aName"), bill.operatorName},
        {QStringLiteral("ckName"), bill.ckName},
        {QStringLiteral("uName"), bill.userName},
        {QStringLiteral("gName"), bill.goodsName},
        {QStringLiteral("gSn"), bill.goodsSn},
        {QStringLiteral("dwName"), bill.unit},
        {QStringLiteral("ggName"), bill.model},
        {QStringLiteral("colorName"), bill.color},
        {QStringLiteral("cfCbj"), QString::number(bill.cost, 'f', 2)},
        {QStringLiteral("cfSl"), MoneyText(bill.qty)},
        {QStringLiteral("cfZje"), QString::number(bill.amount, 'f', 2)},
        {QStringLiteral("cfNote"), bill.note}};
    for (const auto& [name, value] : variables) r.setVariable(name, ReportText(value));
    ReportDataset lines;
    lines.columns = QStringList{QStringLiteral("g_name"),     QStringLiteral("g_sn"),
                                QStringLiteral("dw_name"),    QStringLiteral("gg_name"),
                                QStringLiteral("color_name"), QStringLiteral("dj"),
                                QStringLiteral("sl"),         QStringLiteral("zje")};
    lines.captions = QStringList{QStringLiteral("商品名称"), QStringLiteral("商品编号"),
                                 QStringLiteral("单位"),     QStringLiteral("规格型号"),
                                 QStringLiteral("颜色"),     QStringLiteral("成本价"),
                                 QStringLiteral("数量"),     QStringLiteral("总金额")};
    lines.sumColumns = QStringList{QStringLiteral("sl"), QStringLiteral("zje")};
    lines.moneyColumns = QStringList{QStringLiteral("dj"), QStringLiteral("zje")};
    lines.quantityColumns = QStringList{QStringLiteral("sl")};
    QSqlQuery& q = OpenSelect(CfkbHistoryLinesSql(bill.kind), {bill.billNo});
    while (q.next()) {
        QStringList row;
        for (const QString& c : std::as_const(lines.columns)) row << ValueText(q.value(c));
        lines.rows << row;
    }
    q.finish();
    r.addDataset(QStringLiteral("lines"), lines);
    return r;
}

void PreviewCfkbBill(CfkbKind kind, const QString& billNo, QWidget* parent) {
    try {
        const CfkbBill bill = ReadCfkbBill(kind, billNo);
        if (!bill.found) return;
        PreviewBillReport([&] { return CfkbBillReport(bill); }, parent);
    } catch (const DbError& e) {
        Prompt::Error(e.message(), parent);
    }
}

}  // namespace jxc
