#include "spxs_pending.h"

#include <QSqlQuery>

#include "datamodule.h"
#include "globals.h"
#include "modal.h"
#include "partner_kind.h"
#include "spxs_check.h"
#include "spxs_logic.h"
#include "spxs_print.h"

namespace jxc {

namespace {

// Report 1 over the lines of one pending sales bill with its header's texts.
void PreviewPendingSale(const QString& bill, QWidget* parent) {
    SalesPrintData data;
    QSqlQuery& q =
        OpenSelect(QStringLiteral("select a.ghs_sn,b.kh_name,c.ck_name,a.sh_rq,a.sh_note,"
                                  "d.u_name,a.sh_yfje,a.sh_sfje from jxc_shdj a "
                                  "left join jxc_khxx b on a.ghs_sn=b.kh_sn "
                                  "left join jxc_ckxx c on a.ck_sn=c.ck_sn "
                                  "left join jxc_user d on a.u_sn=d.u_sn "
                                  "where a.gl_djh=? and a.sh_flag='xs' order by a.id limit 1"),
                   {bill});
    if (!q.next()) {
        q.finish();
        return;
    }
    data.billNo = bill;
    data.khSn = ValueText(q.value(0));
    data.khName = ValueText(q.value(1));
    data.ckName = ValueText(q.value(2));
    data.date = ValueText(q.value(3));
    data.note = ValueText(q.value(4));
    data.userName = ValueText(q.value(5));
    data.receivable = q.value(6).toDouble();
    data.received = q.value(7).toDouble();
    q.finish();
    SalesBillReport(data, PendingSalesPrintLinesSql()).preview(parent);
}

PendingTabConfig SalesConfig() {
    PendingTabConfig c;
    c.note = QStringList{QStringLiteral("“待审核”的销售单只有变成“已审核”状态后，"),
                         QStringLiteral("才能使库存量、账务等信息发生变化。“已审核”状态"),
                         QStringLiteral("的单据不允许再修改，“待审核”的允许修改。")}
                 .join(QLatin1Char('\n'));
    c.partnerCaption = QStringLiteral("客户名称：");
    c.linePartnerCaption = QStringLiteral("客户：");
    c.allPartners = QStringLiteral("全部客户");
    c.listedPartners = QStringLiteral("当前客户");
    c.allPartnersCheck = QStringLiteral("查询全部客户");
    c.listedPartnersCheck = QStringLiteral("查询当前列表中的客户");
    c.nameStem = QStringLiteral("Kh");
    c.partner = &PartnerKind::Customer();
    c.chooserColumns = {
        {QStringLiteral("kh_name"), -1, QStringLiteral("客户名称"), 170, {}},
        {QStringLiteral("kh_lxr"), -1, QStringLiteral("联系人"), 70, {}},
        {QStringLiteral("kh_tele"), -1, QStringLiteral("联系电话"), 100, {}},
        {QStringLiteral("kh_address"), -1, QStringLiteral("联系地址"), 150, {}},
        {QStringLiteral("kt_name"), -1, QStringLiteral("客户类型"), 80, {}},
    };
    const ColumnKind money = ColumnKind::Money(2);
    c.billColumns = {
        {QStringLiteral("gl_djh"), -1, QStringLiteral("单据号"), 130, {}},
        {QStringLiteral("sh_rq"), -1, QStringLiteral("开单日期"), 85, {}},
        {QStringLiteral("kh_name"), -1, QStringLiteral("客户名称"), 150, {}},
        {QStringLiteral("ck_name"), -1, QStringLiteral("仓库名称"), 90, {}},
        {QStringLiteral("sh_yfje"), -1, QStringLiteral("应收金额"), 90, money},
        {QStringLiteral("sh_sfje"), -1, QStringLiteral("实收金额"), 90, money},
        {QStringLiteral("wfje"), -1, QStringLiteral("欠款金额"), 90, money},
        {QStringLiteral("sh_yhje"), -1, QStringLiteral("优惠金额"), 90, money},
        {QStringLiteral("u_name"), -1, QStringLiteral("经办人"), 70, {}},
        {QStringLiteral("a_name"), -1, QStringLiteral("操作员"), 70, {}},
        {QStringLiteral("status"), -1, QStringLiteral("状态"), 60, {}},
        {QStringLiteral("gl_djh2"), -1, QStringLiteral("原始单号"), 100, {}},
        {QStringLiteral("sh_note"), -1, QStringLiteral("备注"), 150, {}},
    };
    c.partnerField = QStringLiteral("kh_name");
    c.sumFields = {QStringLiteral("sh_yfje"), QStringLiteral("sh_sfje"), QStringLiteral("wfje"),
                   QStringLiteral("sh_yhje")};
    c.flag = QStringLiteral("xs");
    c.searchSql = PendingSalesSql;
    c.linesSql = PendingSalesLinesSql;
    c.recompute = RecomputePendingReceivable;
    c.deleteBill = DeletePendingSale;
    c.deleteLine = DeletePendingSalesLine;
    c.previewBill = PreviewPendingSale;
    c.previewList = [](const QAbstractItemModel* model, QWidget* parent) {
        PendingSalesListReport(model).preview(parent);
    };
    c.approve = [] { ShowModal(EnsureSpxsCheck()); };
    c.canPick = [] { return static_cast<bool>(SalesDoors::picker); };
    c.pick = [] {
        lineEditMode = QStringLiteral("sh");
        SalesDoors::picker();
        lineEditMode.clear();
    };
    c.canEdit = [] { return static_cast<bool>(SalesDoors::lineEdit); };
    c.edit = [] {
        lineEditMode = QStringLiteral("5");
        SalesDoors::lineEdit();
        lineEditMode.clear();
    };
    return c;
}

}  // namespace

SalesPendingTab::SalesPendingTab(QWidget* parent) : PendingBillsTab(SalesConfig(), parent) {
    SetPendingSalesHost(this);
}

SalesPendingTab::~SalesPendingTab() {
    if (PendingSalesTabHost() == this) SetPendingSalesHost(nullptr);
}

void RegisterSpxsPendingTab() {
    SalesDoors::makePendingTab = [](QWidget* parent) -> QWidget* {
        return new SalesPendingTab(parent);
    };
}

}  // namespace jxc
