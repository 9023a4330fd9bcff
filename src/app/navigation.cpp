/*
 * Holds the fixed tables that tie the controls of the main window to what they open. Lookups go by
 * control name: a group, the top bar or a popup supplies a name, NavEntryForControl finds the
 * NavEntry that lists it, and that entry gives the right to test, the window class, the bill mode
 * and the caption. The tables share no other key, so a control renamed in one of them has to be
 * renamed in the others. Each table is a function-local static, built on the first call and then
 * handed out by const reference.
 */
#include "navigation.h"

namespace jxc {

namespace {

// Builds an entry that is bound to a right, named by module and position together. Two entries may
// carry the same pair: btn_Menu1_Btn1 and btnCgjh both use cggl 1 and open TF_Cgjh, and only
// billMode "0" or "1" tells them apart. The kind is not set here and stays at what NavEntry gives
// it. Bill mode and caption are optional, so a caption without a bill mode needs an explicit
// QString() in between.
NavEntry rightEntry(QStringList controls, const char* module, int position, const char* refusal,
                    const char* windowClass, QString billMode = QString(),
                    QString caption = QString()) {
    NavEntry e;
    // The list was taken by value, so moving it into the entry saves a second copy.
    e.controls = std::move(controls);
    e.module = QString::fromLatin1(module);
    // The position is not the number in the button's name and has to be read from the table:
    // btn_Menu2_Btn2 has position 6 and btn_Menu3_Btn2 position 5. Gaps are allowed too, as qtcz
    // goes from 7 to 12.
    e.position = position;
    // The refusal is Chinese text and must be decoded as UTF-8; fromLatin1 would turn every byte
    // into a character of its own. Module and window class are plain ASCII, where Latin-1 is
    // enough.
    e.refusal = QString::fromUtf8(refusal);
    e.windowClass = QString::fromLatin1(windowClass);
    // Separates entries that open the same window class under the same right, such as "spxs" and
    // "spxsdd" for TF_Spxs.
    e.billMode = std::move(billMode);
    // Given where one window class serves several entries: TF_WlzwGhs is listed once for the
    // accounts with suppliers and once for the supply statistics, under different rights and
    // captions.
    e.caption = std::move(caption);
    return e;
}

// Builds an entry without a right: module, position and refusal keep what NavEntry gives them. The
// kind defaults to an ordinary window; the operator switch and the exit pass their own.
NavEntry freeEntry(QStringList controls, const char* windowClass, NavKind kind = NavKind::Window) {
    NavEntry e;
    e.controls = std::move(controls);
    e.windowClass = QString::fromLatin1(windowClass);
    // The exit entry passes no class name, so code that runs an entry has to go by its kind and
    // cannot count on a window class being there.
    e.kind = kind;
    return e;
}

// Lists the entries by module, followed by those without a right. A control name may stand in one
// entry only, because the lookup stops at the first match and a second one would never be reached.
// Several controls may share an entry, as btn_Menu4_BtnA and btn_Xsfx do, and then also share its
// right.
QList<NavEntry> buildEntries() {
    // TF_Kccx appears in four entries under these two captions: stock on hand for cggl 5 and xsgl
    // 5, stock movements for kcgl 6 and tjgl 7. Access to the same window thus depends on the
    // place it is opened from.
    const QString stockNow = QStringLiteral("当前库存查询");
    const QString stockMoves = QStringLiteral("库存商品变动查询");
    return {
        // Purchasing
        rightEntry({"btn_Menu1_Btn1"}, "cggl", 1, "采购进货！", "TF_Cgjh", QStringLiteral("0")),
        rightEntry({"btnCgjh"}, "cggl", 1, "采购进货！", "TF_Cgjh", QStringLiteral("1")),
        rightEntry({"btn_Menu1_Btn2"}, "cggl", 2, "采购退货！", "TF_Cgth"),
        rightEntry({"btn_Menu1_Btn3"}, "cggl", 3, "往来账务！", "TF_WlzwGhs", QString(),
                   QStringLiteral("往来账务(供货商)")),
        rightEntry({"btn_Menu1_Btn4"}, "cggl", 4, "采购单据查询！", "TF_Cgth_Zdth"),
        rightEntry({"btn_Menu1_Btn5", "img_Menu1_Cangku"}, "cggl", 5, "当前库存查询！", "TF_Kccx",
                   QString(), stockNow),
        // Sales
        rightEntry({"btn_Menu2_Btn1"}, "xsgl", 1, "商品销售！", "TF_Spxs", QStringLiteral("spxs")),
        rightEntry({"btnSpxsDD"}, "xsgl", 1, "商品销售！", "TF_Spxs", QStringLiteral("spxsdd")),
        rightEntry({"btn_Menu2_Btn2"}, "xsgl", 6, "收银员POS销售！", "TF_Posxs"),
        rightEntry({"btn_Menu2_Btn3"}, "xsgl", 8, "销售换货！", "TF_Xshh"),
        rightEntry({"btnThxs"}, "xsgl", 9, "调货销售！", "TF_Thxs"),
        rightEntry({"btn_Menu2_Btn4"}, "xsgl", 2, "顾客退货！", "TF_Xsth"),
        rightEntry({"btn_Menu2_Btn5"}, "xsgl", 3, "往来账务！", "TF_WlzwKh", QString(),
                   QStringLiteral("往来账务(客户)")),
        rightEntry({"btn_Menu2_Btn6"}, "xsgl", 4, "销售单据查询！", "TF_Xsdjcx"),
        rightEntry({"btn_Menu2_Btn7", "img_Menu2_Cangku"}, "xsgl", 5, "当前库存查询！", "TF_Kccx",
                   QString(), stockNow),
        // Stock
        rightEntry({"btn_Menu3_Btn1"}, "kcgl", 1, "库存调拨！", "TF_Kcdb"),
        rightEntry({"btn_Menu3_Btn2"}, "kcgl", 5, "拆分、捆绑！", "TF_Cfkb"),
        rightEntry({"btn_Menu3_Btn3"}, "kcgl", 3, "报损报溢！", "TF_Bsby"),
        rightEntry({"btn_Menu3_Btn4"}, "kcgl", 2, "库存盘点！", "TF_Kcpd"),
        rightEntry({"btn_Menu3_Btn5", "img_Menu3_Cangku", "img_Menu5_Cangku"}, "kcgl", 6,
                   "库存商品变动查询！", "TF_Kccx", QString(), stockMoves),
        rightEntry({"btn_Menu3_Btn6"}, "kcgl", 4, "库存报警查询！", "TF_Kcbj"),
        // Statistics
        rightEntry({"btn_Menu4_Btn1"}, "tjgl", 1, "供货商供货统计！", "TF_WlzwGhs", QString(),
                   QStringLiteral("供货商供货统计")),
        rightEntry({"btn_Menu4_Btn2"}, "tjgl", 2, "商品采购统计！", "TF_Spcgtj"),
        rightEntry({"btn_Menu4_Btn3"}, "tjgl", 3, "业务员采购统计！", "TF_Ywycgtj"),
        rightEntry({"btn_Menu4_Btn4", "img_Menu3_Center_Bottom_Menu3"}, "tjgl", 8, "库存成本统计！",
                   "TF_Kccb"),
        rightEntry({"btn_Menu4_Btn5", "img_Menu4_Cangku"}, "tjgl", 7, "库存商品变动查询！",
                   "TF_Kccx", QString(), stockMoves),
        rightEntry({"btn_Menu4_Btn6"}, "tjgl", 4, "客户销售统计！", "TF_WlzwKh", QString(),
                   QStringLiteral("客户销售统计")),
        rightEntry({"btn_Menu4_Btn7"}, "tjgl", 6, "业务员销售统计！", "TF_Ywyxstj"),
        rightEntry({"btn_Menu4_Btn8"}, "tjgl", 5, "商品销售统计！", "TF_Spxstj"),
        rightEntry({"btn_Menu4_Btn9"}, "tjgl", 10, "商品销售排行！", "TF_Spxsph"),
        rightEntry({"btn_Menu4_BtnA", "btn_Xsfx"}, "tjgl", 9, "营业分析！", "TF_Yyfx"),
        rightEntry({"btn_Djcx"}, "tjgl", 11, "单据查询！", "TF_Djcx"),
        rightEntry({"btn_Kcgl"}, "tjgl", 12, "库存查询！", "TF_Kccx2"),
        rightEntry({"btn_Zmhz"}, "tjgl", 13, "账目汇总！", "TF_Zmhz"),
        // Daily management
        rightEntry({"btn_Menu5_Btn1"}, "rcgl", 1, "供货商管理！", "TF_GhsZhgl"),
        rightEntry({"btn_Menu5_Btn5"}, "rcgl", 2, "客户综合管理！", "TF_Khzhgl"),
        rightEntry({"btn_Menu5_Btn2"}, "rcgl", 3, "合同管理！", "TF_Htgl"),
        rightEntry({"btn_Menu5_Btn6"}, "rcgl", 4, "客户借货管理！", "TF_Khjhgl"),
        rightEntry({"btn_Menu5_Btn3"}, "rcgl", 5, "业务员管理！", "TF_Ywygl"),
        rightEntry({"btn_Menu5_Btn7"}, "rcgl", 6, "商品均价修改！", "TF_Spjjxg"),
        rightEntry({"btn_Menu5_Btn4"}, "rcgl", 7, "报价管理！", "TF_Bjgl"),
        rightEntry({"btn_Menu5_Btn8"}, "rcgl", 8, "事件提醒管理！", "TF_Sjtxgl"),
        rightEntry({"img_Menu5_Center_Bottom_Menu1"}, "rcgl", 9, "费用及收入！", "TF_Fyjsr"),
        rightEntry({"img_Menu5_Center_Bottom_Menu2"}, "rcgl", 10, "现金银行！", "TF_Xjyh"),
        rightEntry({"img_Menu5_Center_Bottom_Menu3"}, "rcgl", 11, "固定资产！", "TF_Gdzc"),
        rightEntry({"img_Menu5_Center_Bottom_Menu4"}, "rcgl", 12, "财务报表！", "TF_Cwbb"),
        // Other operations
        rightEntry({"btn_Menu6_Btn1", "img_Menu1_Center_Bottom_Menu1",
                    "img_Menu2_Center_Bottom_Menu1", "img_Menu3_Center_Bottom_Menu1"},
                   "qtcz", 1, "商品信息管理！", "TF_Spxxgl"),
        rightEntry({"btn_Menu6_Btn2", "img_Menu1_Center_Bottom_Menu2"}, "qtcz", 2, "供货商管理！",
                   "TF_Ghsgl"),
        rightEntry({"btn_Menu6_Btn6", "img_Menu2_Center_Bottom_Menu2"}, "qtcz", 3, "客户管理！",
                   "TF_Khgl"),
        rightEntry(
            {"btn_Menu6_Btn7", "img_Menu1_Center_Bottom_Menu4", "img_Menu2_Center_Bottom_Menu4"},
            "qtcz", 4, "员工管理！", "TF_User"),
        rightEntry({"btn_Menu6_Btn5", "img_Menu1_Center_Bottom_Menu3",
                    "img_Menu2_Center_Bottom_Menu3", "img_Menu3_Center_Bottom_Menu2"},
                   "qtcz", 5, "仓库设置！", "TF_Ckgl"),
        rightEntry({"btn_Menu6_Btn3"}, "qtcz", 6, "操作员设置！", "TF_Admin"),
        rightEntry({"btn_Menu6_Btn4"}, "qtcz", 7, "系统设置！", "TF_Xtcs"),
        rightEntry({"btn_Menu6_Btn8"}, "qtcz", 12, "会员管理！", "TF_Hygl"),
        rightEntry({"img_Menu6_Center_Bottom_Menu1"}, "qtcz", 13, "帐套管理！", "TF_Ztgl"),
        rightEntry({"img_Menu6_Center_Bottom_Menu3"}, "qtcz", 14, "条码打印！", "TF_Tmdy"),
        rightEntry({"img_Menu6_Center_Bottom_Menu2"}, "qtcz", 15, "更换皮肤！", "TF_Skin"),
        // Without a right test
        freeEntry({"btnGhczy"}, "TF_Login", NavKind::OperatorSwitch),
        freeEntry({"btnJbgl"}, "TF_Jbgl"),
        freeEntry({"btn_Menu6_Btn9"}, "TF_Xtwh"),
        freeEntry({"img_Menu6_Center_Bottom_Menu4"}, "TF_Guide"),
        freeEntry({"btn_Rjbz"}, "TF_Rjbz"),
        freeEntry({"btn_Tcxt"}, "", NavKind::Exit),
    };
}

// Shortens the rows of the tables below. The order of the values must match the members of
// NavControl, since they are filled by position; label and glyph are decoded as UTF-8 because they
// hold Chinese text.
NavControl c(const char* name, const char* label, const char* glyph) {
    return {QString::fromLatin1(name), QString::fromUtf8(label), QString::fromUtf8(glyph)};
}

}  // namespace

const QList<NavEntry>& NavigationEntries() {
    // Initialised once, even if several threads make the first call together. The list is const
    // and lives until the program ends, which keeps pointers to its elements valid.
    static const QList<NavEntry> entries = buildEntries();
    return entries;
}

// Finds the entry for an object name. The result points into the static list, so the caller must
// not delete it and may keep it.
const NavEntry* NavEntryForControl(const QString& objectName) {
    // A linear search with an exact, case-sensitive comparison: "btnSpxsDD" is found, "btnSpxsdd"
    // is not.
    for (const NavEntry& e : NavigationEntries())
        if (e.controls.contains(objectName)) return &e;
    // Reached for names that open something other than an entry, such as btn_Hbgl, which only has
    // a popup. Callers must test for null.
    return nullptr;
}

QString RefusalMessage(const QString& refusal) {
    // The refusal texts bring their own exclamation mark, so nothing is appended: "采购退货！" becomes
    // "您没有权限进行采购退货！".
    return QStringLiteral("您没有权限进行") + refusal;
}

// The six groups in the order of their panel numbers, RzPanel_Menu1 first at index 0. In each
// group the first control list holds the btn_ names and the second the img_ names. All of these
// names occur in buildEntries; a control added here needs an entry there, or its lookup yields
// null.
const QList<NavGroup>& NavigationGroups() {
    // The controls stand in list order, which is not always the order of their numbers: group 5
    // begins with Btn1, Btn5, Btn2, Btn6.
    static const QList<NavGroup> groups = {
        {QStringLiteral("RzPanel_Menu1"),
         QStringLiteral("img_Menu1_Up"),
         QStringLiteral("采购管理"),
         QStringLiteral("采"),
         {c("btn_Menu1_Btn1", "采购进货", "进"), c("btn_Menu1_Btn2", "采购退货", "退"),
          c("btn_Menu1_Btn3", "往来账务", "账"), c("btn_Menu1_Btn4", "采购单据查询", "查"),
          c("btn_Menu1_Btn5", "当前库存查询", "库")},
         {c("img_Menu1_Cangku", "当前库存", "库"),
          c("img_Menu1_Center_Bottom_Menu1", "商品信息", "商"),
          c("img_Menu1_Center_Bottom_Menu2", "供货商信息", "供"),
          c("img_Menu1_Center_Bottom_Menu3", "仓库设置", "仓"),
          c("img_Menu1_Center_Bottom_Menu4", "员工信息", "员")}},
        {QStringLiteral("RzPanel_Menu2"),
         QStringLiteral("img_Menu2_Up"),
         QStringLiteral("销售管理"),
         QStringLiteral("销"),
         {c("btn_Menu2_Btn1", "商品销售", "销"), c("btn_Menu2_Btn2", "POS收银", "收"),
          c("btn_Menu2_Btn3", "销售换货", "换"), c("btn_Menu2_Btn4", "顾客退货", "退"),
          c("btn_Menu2_Btn5", "往来账务", "账"), c("btn_Menu2_Btn6", "销售单据查询", "查"),
          c("btn_Menu2_Btn7", "当前库存查询", "库")},
         {c("img_Menu2_Cangku", "当前库存", "库"),
          c("img_Menu2_Center_Bottom_Menu1", "商品信息", "商"),
          c("img_Menu2_Center_Bottom_Menu2", "客户信息", "客"),
          c("img_Menu2_Center_Bottom_Menu3", "仓库设置", "仓"),
          c("img_Menu2_Center_Bottom_Menu4", "员工信息", "员")}},
        {QStringLiteral("RzPanel_Menu3"),
         QStringLiteral("img_Menu3_Up"),
         QStringLiteral("库存管理"),
         QStringLiteral("库"),
         {c("btn_Menu3_Btn1", "库存调拨", "调"), c("btn_Menu3_Btn2", "拆分捆绑", "拆"),
          c("btn_Menu3_Btn3", "报损报溢", "损"), c("btn_Menu3_Btn4", "库存盘点", "盘"),
          c("btn_Menu3_Btn5", "库存变动查询", "变"), c("btn_Menu3_Btn6", "库存报警", "警")},
         {c("img_Menu3_Cangku", "库存变动", "变"),
          c("img_Menu3_Center_Bottom_Menu1", "商品信息", "商"),
          c("img_Menu3_Center_Bottom_Menu2", "仓库设置", "仓"),
          c("img_Menu3_Center_Bottom_Menu3", "库存成本", "本")}},
        {QStringLiteral("RzPanel_Menu4"),
         QStringLiteral("img_Menu4_Up"),
         QStringLiteral("统计报表"),
         QStringLiteral("统"),
         {c("btn_Menu4_Btn1", "供货商供货统计", "供"), c("btn_Menu4_Btn2", "商品采购统计", "采"),
          c("btn_Menu4_Btn3", "业务员采购统计", "业"), c("btn_Menu4_Btn4", "库存成本统计", "本"),
          c("btn_Menu4_Btn5", "库存变动查询", "变"), c("btn_Menu4_Btn6", "客户销售统计", "客"),
          c("btn_Menu4_Btn7", "业务员销售统计", "员"), c("btn_Menu4_Btn8", "商品销售统计", "销"),
          c("btn_Menu4_Btn9", "商品销售排行", "排"), c("btn_Menu4_BtnA", "营业分析", "析")},
         {c("img_Menu4_Cangku", "库存变动", "变")}},
        {QStringLiteral("RzPanel_Menu5"),
         QStringLiteral("img_Menu5_Up"),
         QStringLiteral("日常管理"),
         QStringLiteral("日"),
         {c("btn_Menu5_Btn1", "供货商管理", "供"), c("btn_Menu5_Btn5", "客户综合管理", "客"),
          c("btn_Menu5_Btn2", "合同管理", "合"), c("btn_Menu5_Btn6", "客户借货管理", "借"),
          c("btn_Menu5_Btn3", "业务员管理", "业"), c("btn_Menu5_Btn7", "商品均价修改", "价"),
          c("btn_Menu5_Btn4", "报价管理", "报"), c("btn_Menu5_Btn8", "事件提醒管理", "醒")},
         {c("img_Menu5_Center_Bottom_Menu1", "费用及收入", "费"),
          c("img_Menu5_Center_Bottom_Menu2", "现金银行", "银"),
          c("img_Menu5_Center_Bottom_Menu3", "固定资产", "资"),
          c("img_Menu5_Center_Bottom_Menu4", "财务报表", "财"),
          c("img_Menu5_Cangku", "库存变动", "变")}},
        {QStringLiteral("RzPanel_Menu6"),
         QStringLiteral("img_Menu6_Up"),
         QStringLiteral("其他操作"),
         QStringLiteral("设"),
         {c("btn_Menu6_Btn1", "商品信息管理", "商"), c("btn_Menu6_Btn2", "供货商管理", "供"),
          c("btn_Menu6_Btn6", "客户管理", "客"), c("btn_Menu6_Btn7", "员工管理", "员"),
          c("btn_Menu6_Btn5", "仓库设置", "仓"), c("btn_Menu6_Btn3", "操作员设置", "操"),
          c("btn_Menu6_Btn4", "系统设置", "设"), c("btn_Menu6_Btn8", "会员管理", "会"),
          c("btn_Menu6_Btn9", "系统维护", "维")},
         {c("img_Menu6_Center_Bottom_Menu1", "帐套管理", "帐"),
          c("img_Menu6_Center_Bottom_Menu3", "条码打印", "码"),
          c("img_Menu6_Center_Bottom_Menu2", "更换皮肤", "皮"),
          c("img_Menu6_Center_Bottom_Menu4", "使用向导", "导")}},
    };
    return groups;
}

// The buttons of the top bar. All but btn_Hbgl have an entry; that one is the opener of
// PopupMenu_Jb, so a click on it has to be tried against the popups as well.
const QList<NavControl>& TopBarControls() {
    static const QList<NavControl> controls = {
        c("btn_Xsfx", "营业分析", "析"), c("btn_Djcx", "单据查询", "单"),
        c("btn_Kcgl", "库存查询", "库"), c("btn_Zmhz", "账目汇总", "账"),
        c("btn_Hbgl", "交接班", "班"),   c("btn_Rjbz", "软件帮助", "助"),
        c("btn_Tcxt", "退出系统", "退"),
    };
    return controls;
}

// The popup menus, each with the name of its opener and of the button it is anchored to. These
// differ for the first three, where btn_Menu1_Btn1_3 opens a menu at btn_Menu1_Btn1, while
// btn_Hbgl is both. The named items are again looked up in buildEntries and appear in no group, so
// these menus are their only place in the tables here.
const QList<NavPopup>& NavigationPopups() {
    // In the item labels the ampersand marks the key that picks the item in a Qt menu, so a
    // literal one would have to be doubled.
    static const QList<NavPopup> popups = {
        {QStringLiteral("btn_Menu1_Btn1_3"),
         QStringLiteral("PopupMenu_Cgjh"),
         QStringLiteral("btn_Menu1_Btn1"),
         28,
         {c("btnCgjh", "采购进货订单(&Z)", "")}},
        {QStringLiteral("btn_Menu2_Btn1_3"),
         QStringLiteral("PopupMenu_Spxs"),
         QStringLiteral("btn_Menu2_Btn1"),
         28,
         {c("btnSpxsDD", "商品销售订单(&Z)", "")}},
        {QStringLiteral("btn_Menu2_Btn3_3"),
         QStringLiteral("PopupMenu_Thxs"),
         QStringLiteral("btn_Menu2_Btn3"),
         28,
         {c("btnThxs", "    调货销售(&Z)", "")}},
        {QStringLiteral("btn_Hbgl"),
         QStringLiteral("PopupMenu_Jb"),
         QStringLiteral("btn_Hbgl"),
         58,
         {c("btnGhczy", "更换操作员(&Y)", ""), c("", "", ""),
          c("btnJbgl", "操作员交班管理(&Z)", "")}},
    };
    return popups;
}

}  // namespace jxc
