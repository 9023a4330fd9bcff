#pragma once
// The reminder dialogs: "添加商品提醒" (TF_Sjtxgl_Add) and "修改商品提醒" (TF_Sjtxgl_Modi)
// for goods reminders, with their goods list, and "修改单据提醒时间" (TF_Sjtxgl_Modi1) for
// the collection reminder date of a sales bill.

#include <QList>

#include "basewindow.h"
#include "sjtxgl_logic.h"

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
// and the schedule panel of the kind.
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
    // The reminder the fields describe, for the item in currentGoodsCode.
    GoodsReminder reminder() const;
    void btnOKClick();

protected:
    explicit SjtxglGoodsDialog(const QString& title, QWidget* parent);
    void fillTargets();
    // Writes the reminder; DbError when refused.
    virtual void store(const GoodsReminder& r) = 0;
    void done(int result) override;

private:
    QWidget *datePanel_, *weekPanel_, *dayPanel_;
};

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
    // The current row of the opener's reminder list, set before the dialog is shown.
    GoodsReminderRow row;

protected:
    void Activate() override;
    void store(const GoodsReminder& r) override;
};

class TF_Sjtxgl_Modi1 : public BaseWindow {
    Q_OBJECT
public:
    explicit TF_Sjtxgl_Modi1(QWidget* parent = nullptr);
    // The sales bill of the current row of the opener's collection list.
    QString billNo;
    QLabel *ldjh, *lrq, *lkh, *lyfje, *lsfje, *lyhje, *lwfje, *lold;
    QDateEdit* tdate;
    void btnOKClick();

protected:
    void Activate() override;
};

extern TF_Sjtxgl_Add* F_Sjtxgl_Add;
extern TF_Sjtxgl_Modi* F_Sjtxgl_Modi;
extern TF_Sjtxgl_Modi1* F_Sjtxgl_Modi1;

}  // namespace jxc
