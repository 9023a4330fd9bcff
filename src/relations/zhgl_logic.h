#pragma once
// The supplier and customer overviews without widgets: where the two differ (tables,
// texts), the record list of a partner's bills and payments, the three figures above it,
// the partner's note and the print amounts of a return.

#include <QString>

#include "datamodule.h"
#include "htgl_files_logic.h"
#include "partner_kind.h"

namespace jxc {

struct OverviewSide {
    const PartnerKind* partner = nullptr;
    const ContractKind* contracts = nullptr;
    QString windowName;               // "F_GhsZhgl"
    QString caption;                  // "供货商管理"
    QString recordQuery;              // Q_Ghszh1
    QString lineQuery;                // Q_Ghszh2
    QString searchCaption;            // "输入供货商名称或编号："
    QString listButton;               // "供货商管理"
    QString accountButton;            // "供货商账务"
    QString nameLabel, addressLabel;  // "供货商名称：", "供货商地址："
    QString payableLabel, paidLabel;  // "我方应付：", "我方实付："
    QString differenceOnActivation;   // "我方预支："
    QString differenceNotNegative;    // "未付金额"
    QString differenceNegative;       // "我方预支"
    QString billsTab, billsGroup;     // "供货商供货情况", "采购/退货/付款记录"
    QString noPartner;                // "请选择供货商！"
    QString noteColumn;               // ghs_note
    bool supplierFormat = true;       // how an amount becomes its label (see OverviewFigures)
};
const OverviewSide& SupplierOverview();
const OverviewSide& CustomerOverview();

// The record list (Q_Ghszh1 / Q_Khzh1) of the partner: receipts (sales) with order key 1,
// returns 2, payments (collections) 3, each joined with its handler and, for bills, its
// warehouse (rows whose handler or warehouse is gone are left out); ordered by order key,
// date, number. Fields djh, ck_name, yfje, sfje, u_name, zflx (customer fktype), the
// partner code, dsort, rq.
QString OverviewRecordsSql(const OverviewSide& side, const QString& partnerCode, Params* params);

// The three figures over the record list.
struct OverviewFigures {
    QString payable;          // the first amount label
    QString paid;             // the second
    QString differenceLabel;  // the difference's label text
    QString difference;
};
// From the record list's sums: no rows give "0", "0", "0" and no label (the label keeps
// its text); else
// the supplier shows each sum as "#.##" ("0.00" when that is empty), the customer "0"
// for a sum of 0 and "#.##" otherwise; the difference is the first label's value less
// the second's, shown in the shortest form, negated under the negative label when below 0.
OverviewFigures FiguresOf(const OverviewSide& side, int rows, double payable, double paid);
// The record list summed and turned into figures.
OverviewFigures ReadOverviewFigures(const OverviewSide& side, const QString& partnerCode);
// An amount formatted "#.##": up to two decimals, no trailing zeros, no zero before the
// point ("0.5" is ".5"), empty for 0.
QString HashFormat(double value);

// The partner shown: name, contact, telephone, address, note (empty code when gone).
struct OverviewPartner {
    QString code, name, contact, tele, address, note;
};
OverviewPartner ReadOverviewPartner(const OverviewSide& side, const QString& partnerCode);
// Stores the trimmed note on the partner; nothing without a partner.
void SaveOverviewNote(const OverviewSide& side, const QString& partnerCode, const QString& note);

}  // namespace jxc
