#include "cgjh_pending.h"

#include <QSqlQuery>

#include "cgjh_check.h"
#include "cgjh_logic.h"
#include "cgjh_print.h"
#include "datamodule.h"
#include "globals.h"
#include "modal.h"
#include "partner_kind.h"

namespace jxc {

namespace {

// Report 1 over the lines of one pending purchase bill with its header's texts.
void PreviewPendingPurchase(const QString& bill, QWidget* parent) {
    PurchasePrintData data;
    QSqlQuery& q =
        OpenSelect(QStringLiteral("select a.ghs_sn,b.ghs_name,c.ck_name,a.sh_rq,a.sh_note,"
                                  "d.u_name,a.sh_yfje,a.sh_sfje from jxc_shdj a "
                                  "left join jxc_ghsxx b on a.ghs_sn=b.ghs_sn "
                                  "left join jxc_ckxx c on a.ck_sn=c.ck_sn "
                                  "left join jxc_user d on a.u_sn=d.u_sn "
                                  "where a.gl_djh=? and a.sh_flag='cj' order by a.id limit 1"),
                   {bill});
    if (!q.next()) {
        q.finish();
        return;
    }
    data.billNo = bill;
    data.ghsSn = ValueText(q.value(0));
    data.ghsName = ValueText(q.value(1));
    data.ckName = ValueText(q.value(2));
    data.date = ValueText(q.value(3));
    data.note = ValueText(q.value(4));
    data.userName = ValueText(q.value(5));
    data.payable = q.value(6).toDouble();
    data.paid = q.value(7).toDouble();
    q.finish();
    PurchaseBillReport(data, PendingPrintLinesSql()).preview(parent);
}

PendingTabConfig PurchaseConfig() {
    PendingTabConfig c;
    c.note = QStringList{QStringLiteral("“待审核”的采购单只有变成“已审核”状态后，"),
                         QStringLiteral("才能使库存量、账务等信息发生变化。“已审核”状态"),
                         QStringLiteral("的单据不允许再修改，“待审核”的允许修改。")}
                 .join(QLatin1Char('\n'));
    c.partnerCaption = QStringLiteral("供货商名称：");
    c.linePartnerCaption = QStringLiteral("供货商：");
    c.allPartners = QStringLiteral("全部供货商");
    c.listedPartners = QStringLiteral("当前供货商");
    c.allPartnersCheck = QStringLiteral("查询全部供货商");
    c.listedPartnersCheck = QStringLiteral("查询当前列表中的供货商");
    c.nameStem = QStringLiteral("Ghs");
    c.partner = &PartnerKind::Supplier();
    c.chooserColumns = {
        {QStringLiteral("ghs_name"), -1, QStringLiteral("供货商名称"), 170, {}},
        {QStringLiteral("ghs_lxr"), -1, QStringLiteral("联系人"), 70, {}},
        {QStringLiteral("ghs_tele"), -1, QStringLiteral("联系电话"), 100, {}},
        {QStringLiteral("ghs_address"), -1, QStringLiteral("联系地址"), 150, {}},
        {QStringLiteral("gt_name"), -1, QStringLiteral("供货商类型"), 80, {}},
    };
    const ColumnKind money = ColumnKind::Money(2);
    c.billColumns = {
        {QStringLiteral("gl_djh"), -1, QStringLiteral("单据号"), 130, {}},
        {QStringLiteral("sh_rq"), -1, QStringLiteral("开单日期"), 85, {}},
        {QStringLiteral("ghs_name"), -1, QStringLiteral("供货商"), 150, {}},
        {QStringLiteral("ck_name"), -1, QStringLiteral("仓库名称"), 90, {}},
        {QStringLiteral("sh_yfje"), -1, QStringLiteral("应付金额"), 90, money},
        {QStringLiteral("sh_sfje"), -1, QStringLiteral("实付金额"), 90, money},
        {QStringLiteral("wfje"), -1, QStringLiteral("欠款金额"), 90, money},
        {QStringLiteral("sh_yhje"), -1, QStringLiteral("优惠金额"), 90, money},
        {QStringLiteral("u_name"), -1, QStringLiteral("经办人"), 70, {}},
        {QStringLiteral("a_name"), -1, QStringLiteral("操作员"), 70, {}},
        {QStringLiteral("status"), -1, QStringLiteral("状态"), 60, {}},
        {QStringLiteral("gl_djh2"), -1, QStringLiteral("原始单号"), 100, {}},
        {QStringLiteral("sh_note"), -1, QStringLiteral("备注"), 150, {}},
    };
    c.partnerField = QStringLiteral("ghs_name");
    c.sumFields = {QStringLiteral("sh_yfje"), QStringLiteral("sh_sfje"), QStringLiteral("wfje"),
                   QStringLiteral("sh_yhje")};
    c.flag = QStringLiteral("cj");
    c.searchSql = PendingPurchaseSql;
    c.linesSql = PendingLinesSql;
    c.recompute = RecomputePendingPayable;
    c.deleteBill = DeletePendingPurchase;
    c.deleteLine = DeletePendingLine;
    c.previewBill = PreviewPendingPurchase;
    c.previewList = [](const QAbstractItemModel* model, QWidget* parent) {
        PendingListReport(model).preview(parent);
    };
    c.approve = [] { ShowModal(EnsureCgjhCheck()); };
    c.canPick = [] { return static_cast<bool>(PurchaseDoors::picker); };
    c.pick = [] {
        lineEditMode = QStringLiteral("2");
        PurchaseDoors::picker();
        lineEditMode.clear();
    };
    c.canEdit = [] { return static_cast<bool>(PurchaseDoors::pendingLineEdit); };
    c.edit = [] {
        lineEditMode = QStringLiteral("5");
        PurchaseDoors::pendingLineEdit();
        lineEditMode.clear();
    };
    return c;
}

}  // namespace

CgjhPendingTab::CgjhPendingTab(QWidget* parent) : PendingBillsTab(PurchaseConfig(), parent) {
    SetPendingHost(this);
}

CgjhPendingTab::~CgjhPendingTab() {
    if (PendingHost() == this) SetPendingHost(nullptr);
}

void RegisterCgjhPendingTab() {
    PurchaseDoors::makePendingTab = [](QWidget* parent) -> QWidget* {
        return new CgjhPendingTab(parent);
    };
}

}  // namespace jxc
