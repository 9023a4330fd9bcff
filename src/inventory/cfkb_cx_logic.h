#pragma once
// The split and bundle history without widgets: the saved bills of one kind in a period,
// matched on their single item's name, short code or code and narrowed to a warehouse and
// a handler; the lines of one bill; a saved bill as its report prints it. Reads only.

#include <QString>

#include "cfkb_logic.h"
#include "datamodule.h"

namespace jxc {

struct CfkbHistoryQuery {
    CfkbKind kind = CfkbKind::Split;
    QString date1, date2;  // "yyyy-mm-dd", both included
    QString goodsText;     // cleaned (SanitizeSqlText) and matched anywhere; empty: all
    QString ckSn, userSn;  // empty: not filtered
};

// The headers (Q_Cfd / Q_Kbd): every header column, g_name, g_jm, ck_name, dw_name, gg_name,
// color_name, zje (cost x quantity), u_name, and rq, cbj, sl, dnote under common names;
// newest first.
QString CfkbHistorySql(const CfkbHistoryQuery& q, Params* params);
// The lines of one bill (Q_Cfsp1 / Q_Kbsp1; one parameter): every line column, g_name,
// dw_name, gg_name, color_name, ck_name, and dj, sl, zje under common names; by id.
QString CfkbHistoryLinesSql(CfkbKind kind);

// A saved bill as the report prints it.
struct CfkbBill {
    bool found = false;
    CfkbKind kind = CfkbKind::Split;
    QString billNo, date, ckName, userName, operatorName, note;
    QString goodsSn, goodsName, unit, model, color;
    double cost = 0, qty = 0, amount = 0;
};
CfkbBill ReadCfkbBill(CfkbKind kind, const QString& billNo);

}  // namespace jxc
