#include "return_window.h"

#include <QTabWidget>

#include "prompt.h"

namespace jxc {

void ReturnWindowFields(BillWindowConfig* c, const BillKindSpec& kind) {
    c->columns = BillLineColumns({
        {kind.linePrice, -1, QStringLiteral("单价"), 90, BillMoneyColumn()},
        {kind.lineQty, -1, QStringLiteral("数量"), 80, BillQuantityColumn()},
        {kind.lineAmount, -1, QStringLiteral("总金额"), 100, BillMoneyColumn()},
    });
    c->sumFields = {kind.lineQty, kind.lineAmount};
    c->lineMenuAdd = true;
    c->lineMenuNeedsLines = true;
    c->addNeedsPartner = true;
    c->addText = QStringLiteral("添加商品(F2)");
    c->quickGoodsCommand = false;
    c->importCommand = false;
    c->barcodeEntry = false;
    c->paperNumber = false;
    c->locksPartnerWithLines = true;
    c->numberTable = kind.headerTable;
    c->numberColumn = kind.headerNo;
    c->numberPrefix = kind.prefix;
    // Lines neither saved nor deleted come back with the number.
    c->keepsLinesUnderNumber = true;
    c->dateChangeFailed = QStringLiteral("退货日期更改失败，单据日期和单号保持不变：\n");
    c->saveQuestion = QStringLiteral(
        "单据保存后不能再修改，是否确认保存？\n\n管理员可以在往来账目中整单删除错误的单据！");
}

ReturnWindow::ReturnWindow(BillWindowConfig config, const ReturnSourceKind& kind, QWidget* parent)
    : BillWindow(std::move(config), parent), kind_(kind) {}

void ReturnWindow::setQueryTab(QWidget* tab) {
    if (!tab || queryPage_) return;
    queryPage_ = tab;
    pages()->insertTab(1, tab, QStringLiteral("退货查询"));
}

QString ReturnWindow::wholeBillRefusal() const {
    if (lineCount() > 0) return SaveReturnFirstText();
    return {};
}

void ReturnWindow::wholeBillReturn() {
    QString why = wholeBillRefusal();
    // The query cannot be shown again over the window it opened: the operator closes this
    // window and picks the bill there.
    if (why.isEmpty() && billQueryShown()) why = BillQueryOpenText(kind_);
    if (!why.isEmpty()) {
        Prompt::Info(why, this);
        return;
    }
    openBillQuery();
}

void ReturnWindow::billStarted() {
    // A set-up that finds the same return's lines held keeps that return: its partner,
    // warehouse and source bill.
    if (lineCount() > 0 && !heldNo_.isEmpty() && billNo() == heldNo_) {
        const BillEntry now = entry();
        if (now.partnerSn != heldPartnerSn_ || now.ckSn != heldCkSn_)
            keepPartner(heldPartnerSn_, heldPartnerName_, heldCkSn_);
        setWarehouseLocked(true);
        return;
    }
    sourceBillNo_.clear();
    heldNo_.clear();
    setPartnerButtonHidden(false);
}

void ReturnWindow::linesUpdated() {
    const bool lines = lineCount() > 0;
    setWarehouseLocked(lines);
    if (settingUp()) return;
    if (lines) {
        const BillEntry e = entry();
        heldNo_ = e.billNo;
        heldPartnerSn_ = e.partnerSn;
        heldPartnerName_ = e.partnerName;
        heldCkSn_ = e.ckSn;
    } else {
        // Without lines the return is a free one again.
        sourceBillNo_.clear();
        heldNo_.clear();
    }
}

void ReturnWindow::Activate() {
    BillWindow::Activate();
    // Lines another window wrote while this one was away count at once.
    refreshAmount();
}

bool ReturnWindow::prepareFrom(const QString& sourceNo, qint64 lineId) {
    const BillEntry e = entry();
    ReturnInto into;
    if (isVisible()) {
        into.returnNo = e.billNo;
        into.partnerSn = e.partnerSn;
        into.ckSn = e.ckSn;
        into.sourceBillNo = sourceBillNo_;
    }
    PreparedReturn h;
    try {
        h = HandOverBillToReturn(kind_, sourceNo, lineId, into);
    } catch (const DbError& err) {
        Prompt::Info(err.message(), this);
        return false;
    }
    PreparedBill b;
    b.billNo = h.returnNo;
    b.partnerSn = h.partnerSn;
    b.partnerName = h.partnerName;
    b.ckSn = h.ckSn;
    b.userSn = h.userSn;
    b.userName = h.userName;
    b.note = h.note;
    b.settled = h.refund;
    b.freshNumber = into.returnNo.isEmpty();
    b.handlerWhere = kind_.preparedHandlers;
    showPreparedBill(b);
    // A prepared return keeps its partner: the button that would change it goes.
    setPartnerButtonHidden(true);
    sourceBillNo_ = h.sourceBillNo;
    return true;
}

}  // namespace jxc
