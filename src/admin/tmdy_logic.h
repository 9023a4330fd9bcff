#pragma once
// The queue of goods labels to print (jxc_tm): adding goods by code, changing a count,
// deleting, and the labels the queue stands for. Every change is under right qtcz/14.

#include <QList>
#include <QString>
#include <functional>

namespace jxc {

// Empty when the operator may print labels; otherwise "您没有权限进行条码打印！".
QString LabelRightRefusal();

// The largest count the count fields take (four digits).
inline constexpr int kMaxLabelCount = 9999;

struct LabelQueueAdd {
    enum Outcome { Inserted, Added, Kept, Refused };
    Outcome outcome = Refused;
    QString message;  // the refusal
};

// "增加": the typed code (trimmed, cleaned) must name a goods item; it joins the queue with
// `count` labels, or, when queued already and `accumulate` says yes, its count grows by
// `count` (`accumulate` is asked only then; no leaves the queue as it was).
LabelQueueAdd AddLabelGoods(const QString& typedCode, int count,
                            const std::function<bool()>& accumulate);

// "修改": the count of the queue row `id`; refused with "数量必须大于0！" for 0 or less.
QString ChangeLabelCount(int id, int count);

// "删除": every queue row of the goods code.
QString DeleteLabelGoods(const QString& goodsSn);

// Q_Tm: the queue with each goods item's name, barcode and sale price, in queue order.
void OpenLabelQueue();
// Q_Goods8: goods with a barcode that are not disabled, without the discount item; with a
// text, only those whose name, short code or code contains it (case ignored).
void OpenLabelGoods(const QString& text = QString());

// One label to print: the goods item and the content of its barcode.
struct LabelItem {
    QString goodsSn;
    QString content;
    bool operator==(const LabelItem&) const = default;
};
// Every label of the queue: each goods item as many times as its count, in queue order.
QList<LabelItem> QueuedLabels();

}  // namespace jxc
