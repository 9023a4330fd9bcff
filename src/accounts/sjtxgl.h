#pragma once
// The reminder dialogs: "添加商品提醒" (TF_Sjtxgl_Add) and "修改商品提醒" (TF_Sjtxgl_Modi)
// for goods reminders, with their goods list, and "修改单据提醒时间" (TF_Sjtxgl_Modi1) for
// the collection reminder date of a sales bill.

#include <QList>

#include "basewindow.h"
#include "sjtxgl_logic.h"
#include "taken_box.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace jxc {

class GoodsListPanel;

// What the add and the modify dialog share: goods name with its list, note, kind, target
// and the schedule panel of the kind. The goods item is the dialog's own: the one taken into
// the goods box (from its list, or handed over as the dialog opens) while the box shows its
// name, else the one goods item of exactly the typed name; no goods item shown, no reminder.
class SjtxglGoodsDialog : public BaseWindow {
    Q_OBJECT
public:
    QLineEdit* tname;
    QPlainTextEdit* tnote;
    QComboBox *comFs, *comDx, *comDay;
    QDateEdit* tdate;
    QList<QCheckBox*> weekdays;
    GoodsListPanel* goodsPanel;
    void showKindPanel();
    // The reminder the fields describe, for the goods item goodsSn.
    GoodsReminder reminder(const QString& goodsSn) const;
    // The goods box: its text with the goods code it was taken with.
    const TakenBox& goodsBox() const { return goodsBox_; }
    // "确定": refuses with "提醒商品必须填写！" when the box is empty and asks for a choice
    // from the list when its typed text names no goods item or several; then the note.
    void btnOKClick();

protected:
    explicit SjtxglGoodsDialog(const QString& title, QWidget* parent);
    void fillTargets();
    // Writes the reminder; DbError when refused.
    virtual void store(const GoodsReminder& r) = 0;
    void done(int result) override;

    TakenBox goodsBox_;

private:
    QWidget *datePanel_, *weekPanel_, *dayPanel_;
};

// Opened by the account summary (callerTag "zmhz"), the dialog shows the goods name, note
// and date the summary put in and takes the goods item handed over in currentGoodsCode
// with that name; opened by anything else it starts empty, with no goods item.
class TF_Sjtxgl_Add : public SjtxglGoodsDialog {
    Q_OBJECT
public:
    explicit TF_Sjtxgl_Add(QWidget* parent = nullptr);

protected:
    void Activate() override;
    void store(const GoodsReminder& r) override;
};

class TF_Sjtxgl_Modi : public SjtxglGoodsDialog {
    Q_OBJECT
public:
    explicit TF_Sjtxgl_Modi(QWidget* parent = nullptr);
    // The current row of the opener's reminder list, set before the dialog is shown. Its
    // goods item is taken into the goods box; a row that is not found (id 0) is not saved.
    GoodsReminderRow row;

protected:
    void Activate() override;
    void store(const GoodsReminder& r) override;
};

class TF_Sjtxgl_Modi1 : public BaseWindow {
    Q_OBJECT
public:
    explicit TF_Sjtxgl_Modi1(QWidget* parent = nullptr);
    // The sales bill of the current row of the opener's collection list. "确定" writes the
    // date of the bill the dialog shows, and refuses when it shows none.
    QString billNo;
    QLabel *ldjh, *lrq, *lkh, *lyfje, *lsfje, *lyhje, *lwfje, *lold;
    QDateEdit* tdate;
    void btnOKClick();

protected:
    void Activate() override;

private:
    QString shownBill_;  // the bill the labels show, empty when none was found
};

extern TF_Sjtxgl_Add* F_Sjtxgl_Add;
extern TF_Sjtxgl_Modi* F_Sjtxgl_Modi;
extern TF_Sjtxgl_Modi1* F_Sjtxgl_Modi1;

}  // namespace jxc
