#include "cgjh_ghs.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QVBoxLayout>

#include "cgjh_host.h"
#include "datagrid.h"
#include "datamodule.h"
#include "globals.h"
#include "posting.h"

namespace jxc {

TF_Cgjh_Ghs* F_Cgjh_Ghs = nullptr;

namespace {

const QString kQuotesQuery = QStringLiteral("Q_Zjbj");
const QString kYuan = QStringLiteral(" 元");

QLabel* ValueLabel(const char* name) {
    auto* l = new QLabel;
    l->setObjectName(QLatin1String(name));
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    l->setMinimumWidth(120);
    return l;
}

}  // namespace

QString GhsCardQuotesSql() {
    return QStringLiteral(
        "select a.g_sn,a.g_name,a.dw_name,a.gg_name,a.color_name,a.g_jj,a.g_sj,b.gb_bjrq,b.gb_bj,"
        "b.gb_note from jxc_goods a,jxc_ghsbj b where a.g_sn=b.g_sn and b.ghs_sn=? order by b.id");
}

TF_Cgjh_Ghs::TF_Cgjh_Ghs(QWidget* parent) : BaseWindow(parent) {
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
    grid_->addColumn(QStringLiteral("gb_bjrq"), QStringLiteral("报价日期"), 90);
    grid_->addColumn(QStringLiteral("gb_bj"), QStringLiteral("报价"), 70, ColumnKind::Money(2));
    grid_->addColumn(QStringLiteral("g_jj"), QStringLiteral("预设进价"), 70, ColumnKind::Money(2));
    grid_->addColumn(QStringLiteral("g_sj"), QStringLiteral("预设售价"), 70, ColumnKind::Money(2));
    grid_->addColumn(QStringLiteral("dw_name"), QStringLiteral("单位"), 50);
    grid_->addColumn(QStringLiteral("gg_name"), QStringLiteral("规格型号"), 80);
    grid_->addColumn(QStringLiteral("color_name"), QStringLiteral("颜色"), 50);
    grid_->addColumn(QStringLiteral("gb_note"), QStringLiteral("备注"), 120);
    grid_->setFooter(0, FooterItem::Count(QStringLiteral("合计：")));
    auto* quotesLayout = new QVBoxLayout(quotes);
    quotesLayout->addWidget(grid_);
    connect(grid_, &DataGrid::rowActivated, this, &TF_Cgjh_Ghs::quoteActivated);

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

void TF_Cgjh_Ghs::Activate() {
    const QString ghsSn = currentSupplierCode;
    QString name, lxr, tele, address, note;
    QSqlQuery& q =
        OpenSelect(QStringLiteral("select ghs_name,ghs_lxr,ghs_tele,ghs_address,ghs_note "
                                  "from jxc_ghsxx where ghs_sn=? order by id limit 1"),
                   {ghsSn});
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

    LoadGhsBalance(ghsSn);
    lblYfje_->setText(payableAmount + kYuan);
    lblSfje_->setText(paidAmount + kYuan);
    lblWfje_->setText(openAmount + kYuan);

    openQuotes();
}

void TF_Cgjh_Ghs::openQuotes() {
    F_DataModule->OpenNamedQuery(kQuotesQuery, GhsCardQuotesSql(), {currentSupplierCode});
}

void TF_Cgjh_Ghs::quoteActivated(int sourceRow) {
    // Without the price dialog a double click does nothing.
    if (!PurchaseDoors::priceDialog || sourceRow < 0) return;
    openMode = QStringLiteral("3");
    currentGoodsCode = grid_->value(sourceRow, QStringLiteral("g_sn")).toString();
    // The price dialog proposes the price of the quote clicked, handed in callerParam.
    const QVariant quoted = grid_->value(sourceRow, QStringLiteral("gb_bj"));
    callerParam = quoted.isNull() ? QString() : MoneyText(quoted.toDouble());
    PurchaseDoors::priceDialog();
    callerParam.clear();
    // The price dialog loads the item's quotes into the same query while it is open.
    openQuotes();
}

void TF_Cgjh_Ghs::done(int result) {
    F_DataModule->NamedQuery(kQuotesQuery)->clear();
    BaseWindow::done(result);
}

}  // namespace jxc
