#pragma once
// "添加商品提醒": a reminder about the catalogue's current goods item for everyone
// or one operator. The goods item is the dialog's own, read as it opens from the row the
// opener names; with no such goods item the labels are empty and nothing is saved.

#include <QList>

#include "basewindow.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QPlainTextEdit;

namespace jxc {

class TF_Spxxgl_Remind : public BaseWindow {
    Q_OBJECT
public:
    explicit TF_Spxxgl_Remind(QWidget* parent = nullptr);
    qint64 goodsId = 0;  // set by the opener
    // The goods item the labels show, empty when none.
    const QString& goodsSn() const { return goodsSn_; }
    void save();
    void showTimeControls();

protected:
    void Activate() override;

private:
    QString goodsSn_;
    QLabel *name_, *unit_, *spec_, *maker_, *note_, *dateLabel_, *dayLabel_;
    QPlainTextEdit* text_;
    QComboBox *kind_, *target_, *day_;
    QDateEdit* date_;
    QList<QCheckBox*> weekdays_;
    QWidget* weekPanel_;
};

extern TF_Spxxgl_Remind* F_Spxxgl_Remind;

}  // namespace jxc
