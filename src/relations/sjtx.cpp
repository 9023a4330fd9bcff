/*
 * Fills the three reminder tabs with today's data when Activate runs, shows their row counts in
 * the foot line and brings a tab with rows to the front. The grids, searches and handlers come
 * from ReminderTabsWindow. The counts are read from the grids, so they have to follow the three
 * searches.
 */
#include "sjtx.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

#include "datagrid.h"
#include "dberror.h"
#include "globals.h"
#include "prompt.h"
#include "relations_clock_logic.h"
#include "sjtx_logic.h"
#include "stock_window_support.h"

namespace jxc {

TF_Sjtx* F_Sjtx = nullptr;

TF_Sjtx::TF_Sjtx(QWidget* parent) : ReminderTabsWindow(true, parent) {
    setObjectName(QStringLiteral("F_Sjtx"));
    setWindowTitle(QStringLiteral("今日事件提醒"));
    const char* captions[3] = {"收款提醒：", "商品提醒：", "库存提醒："};
    const char* names[3] = {"lSk", "lSp", "lKc"};
    for (int i = 0; i < 3; ++i) {
        counters_[i] = new QLabel(QStringLiteral("0 条"));
        counters_[i]->setObjectName(QString::fromLatin1(names[i]));
        foot_->addWidget(new QLabel(QString::fromUtf8(captions[i])));
        foot_->addWidget(counters_[i]);
    }
}

void TF_Sjtx::Activate() {
    // Refilling the warehouse box and moving the tabs fire change handlers that would query with
    // the old filters; resetting_ holds those queries back.
    resetting_ = true;
    try {
        noStartup_->setChecked(StartupRemindersOff());
        customers_.reload();
        FillWarehouseBox(warehouse_);
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
    }
    tabs_->setCurrentIndex(0);
    resetting_ = false;
    customers_.hide();
    const QDate today = RelationsToday();
    for (const LendPeriod& p : periods_) {
        p.from->setDate(today);
        p.to->setDate(today);
    }
    customerBox_.clear();
    goodsText_->clear();
    stockText_->clear();
    keptBills_.clear();
    searchCollections();
    searchGoodsReminders();
    searchStock();
    const int counts[3] = {grids_[0]->rowCount(), grids_[1]->rowCount(), grids_[2]->rowCount()};
    for (int i = 0; i < 3; ++i) counters_[i]->setText(QStringLiteral("%1 条").arg(counts[i]));
    // Raised again because a switch to tab 1 would otherwise run resetGoodsTab and repeat its
    // query. Counts of 0, 3 and 5 open tab 1.
    resetting_ = true;
    tabs_->setCurrentIndex(FirstReminderTab(counts[0], counts[1], counts[2]));
    resetting_ = false;
}

}  // namespace jxc
