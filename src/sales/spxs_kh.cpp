#include "spxs_kh.h"

#include <QAction>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QVBoxLayout>

#include "datagrid.h"
#include "datamodule.h"
#include "globals.h"
#include "posting.h"
#include "spxs_host.h"

namespace jxc {

TF_Spxs_Kh* F_Spxs_Kh = nullptr;

namespace {

const QString kQuotesQuery = QStringLiteral("Q_Khbj");
const QString kYuan = QStringLiteral(" 元");

QLabel* ValueLabel(const char* name) {
    auto* l = new QLabel;
    l->setObjectName(QLatin1String(name));
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    l->setMinimumWidth(120);
    return l;
}

}  // namespace

QString KhCardQuotesSql() {
    return QStringLiteral(
        "select a.g_sn,a.g_name,a.dw_name,a.gg_name,a.color_name,a.g_jj,a.g_sj,b.kb_bjrq,b.kb_bj,"
        "b.kb_note from jxc_goods a,jxc_khbj b where a.g_sn=b.g_sn and b.kh_sn=? order by b.id");
}

TF_Spxs_Kh::TF_Spxs_Kh(QWidget* parent) : BaseWindow(parent) {
    setWindowTitle(QStringLiteral("往来单位管理"));

    lblName_ = ValueLabel("lblName");
    lblLxr_ = ValueLabel("lblLxr");
    lblTele_ = ValueLabel("lblTele");
    lblAddress_ = ValueLabel("lblAddress");
    lblNote_ = ValueLabel("lblNote");
    lblYfje_ = ValueLabel("lblYfje");
    lblSfje_ = ValueLabel("lblSfje");
    lblWfje_ = ValueLabel("lblWfje");

    auto* basic = new QGroupBox(QStringLiteral("基本信息"));
    basic->setObjectName(QStringLiteral("groupBasic"));
    auto* partner = new QFormLayout;
    partner->addRow(QStringLiteral("单位名称："), lblName_);
    partner->addRow(QStringLiteral("联  系  人："), lblLxr_);
    partner->addRow(QStringLiteral("联系电话："), lblTele_);
    partner->addRow(QStringLiteral("联系地址："), lblAddress_);
    partner->addRow(QStringLiteral("备        注："), lblNote_);
    auto* totals = new QFormLayout;
    totals->addRow(QStringLiteral("应  付  款："), lblYfje_);
    totals->addRow(QStringLiteral("实  付  款："), lblSfje_);
    totals->addRow(QStringLiteral("欠款："), lblWfje_);
    auto* basicRow = new QHBoxLayout(basic);
    basicRow->addLayout(partner, 2);
    basicRow->addLayout(totals, 1);

    auto* quotes = new QGroupBox(QStringLiteral("报价信息"));
    quotes->setObjectName(QStringLiteral("groupQuotes"));
    grid_ = new DataGrid;
    grid_->setObjectName(QStringLiteral("cxGrid1"));
    // A model left over from an earlier account set must not be read while binding.
    F_DataModule->NamedQuery(kQuotesQuery)->clear();
    grid_->setModel(F_DataModule->NamedQuery(kQuotesQuery));
    grid_->addColumn(QStringLiteral("g_sn"), QStringLiteral("商品编号"), 90);
    grid_->addColumn(QStringLiteral("g_name"), QStringLiteral("商品名称"), 140);
    grid_->addColumn(QStringLiteral("kb_bjrq"), QStringLiteral("报价日期"), 90);
    grid_->addColumn(QStringLiteral("kb_bj"), QStringLiteral("报价"), 70, ColumnKind::Money(2));
    grid_->addColumn(QStringLiteral("g_jj"), QStringLiteral("预设进价"), 70, ColumnKind::Money(2));
    grid_->addColumn(QStringLiteral("g_sj"), QStringLiteral("预设售价"), 70, ColumnKind::Money(2));
    grid_->addColumn(QStringLiteral("dw_name"), QStringLiteral("单位"), 50);
    grid_->addColumn(QStringLiteral("gg_name"), QStringLiteral("规格型号"), 80);
    grid_->addColumn(QStringLiteral("color_name"), QStringLiteral("颜色"), 50);
    grid_->addColumn(QStringLiteral("kb_note"), QStringLiteral("备注"), 120);
    grid_->setFooter(0, FooterItem::Count(QStringLiteral("品种合计:")));
    auto* menu = new QMenu(this);
    actSell_ = menu->addAction(QStringLiteral("销售(&Z)"));
    actSell_->setObjectName(QStringLiteral("actSell"));
    connect(actSell_, &QAction::triggered, this, &TF_Spxs_Kh::sellCurrentQuote);
    grid_->setContextMenu(menu);
    auto* quotesLayout = new QVBoxLayout(quotes);
    quotesLayout->addWidget(grid_);
    connect(grid_, &DataGrid::rowActivated, this, &TF_Spxs_Kh::quoteActivated);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* exit = new QPushButton(QStringLiteral("退出(Esc)"));
    exit->setObjectName(QStringLiteral("btnExit"));
    exit->setAutoDefault(false);
    buttons->addWidget(exit);
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(basic);
    layout->addWidget(quotes, 1);
    layout->addLayout(buttons);
    resize(780, 520);
}

void TF_Spxs_Kh::Activate() {
    const QString khSn = currentCustomerCode;
    QString name, lxr, tele, address, note;
    QSqlQuery& q = OpenSelect(QStringLiteral("select kh_name,kh_lxr,kh_tele,kh_address,kh_note "
                                             "from jxc_khxx where kh_sn=? order by id limit 1"),
                              {khSn});
    if (q.next()) {
        name = ValueText(q.value(0));
        lxr = ValueText(q.value(1));
        tele = ValueText(q.value(2));
        address = ValueText(q.value(3));
        note = ValueText(q.value(4));
    }
    q.finish();
    lblName_->setText(name);
    lblLxr_->setText(lxr);
    lblTele_->setText(tele);
    lblAddress_->setText(address);
    lblNote_->setText(note);

    LoadKhBalance(khSn);
    lblYfje_->setText(payableAmount + kYuan);
    lblSfje_->setText(paidAmount + kYuan);
    lblWfje_->setText(openAmount + kYuan);

    openQuotes();
}

void TF_Spxs_Kh::openQuotes() {
    F_DataModule->OpenNamedQuery(kQuotesQuery, KhCardQuotesSql(), {currentCustomerCode});
}

void TF_Spxs_Kh::quoteActivated(int sourceRow) {
    if (callerParam != QLatin1String("xs")) return;
    sellQuote(sourceRow);
}

void TF_Spxs_Kh::sellCurrentQuote() {
    sellQuote(grid_->currentRow());
}

void TF_Spxs_Kh::sellQuote(int sourceRow) {
    // Without the price dialog or a quote nothing happens.
    if (!SalesDoors::priceDialog || sourceRow < 0 || sourceRow >= grid_->rowCount()) return;
    openMode = QStringLiteral("3");
    currentGoodsCode = grid_->value(sourceRow, QStringLiteral("g_sn")).toString();
    // The price dialog proposes the price of the quote, handed in callerParam; the
    // sales window's "xs" is given back afterwards so that the next double click works.
    const QString caller = callerParam;
    const QVariant quoted = grid_->value(sourceRow, QStringLiteral("kb_bj"));
    callerParam = quoted.isNull() ? QString() : MoneyText(quoted.toDouble());
    SalesDoors::priceDialog();
    callerParam = caller;
    // The price dialog loads the item's quotes into the same query while it is open.
    openQuotes();
}

void TF_Spxs_Kh::done(int result) {
    F_DataModule->NamedQuery(kQuotesQuery)->clear();
    BaseWindow::done(result);
}

}  // namespace jxc
