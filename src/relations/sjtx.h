#pragma once
// "今日事件提醒" (TF_Sjtx), shown after login while t_sjtx is "0": the collections due
// today, the goods reminders due today and the goods below their minimum, each counted,
// with the first tab that has rows in front.

#include "sjtx_tabs.h"

class QLabel;

namespace jxc {

class TF_Sjtx : public ReminderTabsWindow {
    Q_OBJECT
public:
    explicit TF_Sjtx(QWidget* parent = nullptr);
    // The counters "收款提醒：", "商品提醒：", "库存提醒：" (0 collections, 1 goods, 2 stock).
    QLabel* counter(int which) const { return counters_[which]; }

protected:
    void Activate() override;

private:
    QLabel* counters_[3];
};

extern TF_Sjtx* F_Sjtx;

}  // namespace jxc
