#pragma once
// The dialogs a customer collection and a supplier payment share: the mode choice (spread
// over the open bills or for one bill), the money dialog with its voucher, and the two
// difference dialogs "差额处理" (one bill: prepayment, write-off or owing with a reminder
// date; spread: write-off or owing). Each side configures them with its texts, object
// names and AccountSide; its own classes keep their names as thin subclasses.
#include <QMap>
#include <QString>
#include <QStringList>

#include "basewindow.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace jxc {

class AmountBox;
class DataGrid;
struct AccountSide;

// "自动分配…" or "为单据…": OK clears the bill for the spread mode and opens the money dialog.
class MoneyModeDialog : public BaseWindow {
    Q_OBJECT
public:
    struct Config {
        const char* objectName;  // "F_Wlzwkh_Skfs"
        QString title;           // "选择收款方式"
        QString group;           // "收款方式"
        QString spread;          // "自动分配收款单"
        QString bill;            // "为单据收款"
        const char* billName;    // object name of the one-bill option, "rDj"
        bool billOnEveryShow;    // the one-bill option is checked again each time it opens
        bool hideWhileOpen;      // the choice is hidden while the money dialog is open
    };
    MoneyModeDialog(const Config& config, QWidget* parent);
    QRadioButton *rZd, *rBill;

protected:
    void Activate() override;
    // Shows the side's money dialog.
    virtual void openMoneyDialog() = 0;

private:
    bool billOnEveryShow_;
};

// A difference without a bill: written off ("yh") or left owing ("qk").
class SpreadDifferenceDialog : public BaseWindow {
    Q_OBJECT
public:
    struct Config {
        const char* objectName;    // "F_Wlzwkh_Sk_Chae2"
        const char* writeOffName;  // "rYh"
        QString writeOff;          // the options' texts until the amount is filled in
        QString owing;
        QString firstLine;   // "收款金额小于该单据欠款金额，"
        QString secondLine;  // "请在下面选项中对差额的处理做出选择："
    };
    SpreadDifferenceDialog(const Config& config, QWidget* parent);
    QRadioButton *rWriteOff, *rQk;

protected:
    void Activate() override;
};

// A difference on one bill: from the prepayment ("yfk"), written off ("yh") or left owing
// ("qk") with a reminder date.
class OneBillDifferenceDialog : public BaseWindow {
    Q_OBJECT
public:
    struct Config {
        const char* objectName;  // "F_WlzwKh_Sk_Chae"
        QString prepayment;      // "从客户预付款中扣除"
        QString firstLine;       // "收款金额小于该单据欠款金额，"
    };
    OneBillDifferenceDialog(const Config& config, QWidget* parent);
    QRadioButton *rYfk, *rYh, *rQk;
    QDateEdit* tdate;

protected:
    void Activate() override;
};

// The collection or payment of the current partner, spread or for the current bill.
class MoneyDialog : public BaseWindow {
    Q_OBJECT
public:
    using VoucherVariables = QMap<QString, QString> (*)(const QString& partnerSn,
                                                        const QString& number,
                                                        const QString& method, const QString& note,
                                                        const QString& handler,
                                                        const QString& operatorName, double amount);
    struct Config {
        const AccountSide& (*side)();
        const QString* partnerCode;  // &currentCustomerCode: the partner handed over
        const char* objectName;      // "F_WlzwKh_SK"
        QString title;               // "收款单(客户)"
        const char* nameLabel;       // "khname"
        QString partnerCaption;      // "客户名称："
        QString word;                // "收款": its amount, date, method and account rows
        QString gridCaption;         // "将会自动补齐差额的单据"
        QString query;               // "Q_KhQk"
        QString callerTag;           // "sk": the method and account windows' caller
        QString userFilter;          // which handlers the box lists
        // Closing the method window without a choice leaves the box empty.
        bool noMethodWhenNoneChosen;
        // The spread difference dialog's options: "<before>d<after>" (write-off, owing).
        QStringList spreadBefore, spreadAfter;
        VoucherVariables voucher;
    };
    MoneyDialog(const Config& config, QWidget* parent);
    QLabel *partnerName, *qkje, *ldjh, *LYhzh;
    AmountBox* tfkje;
    QDateEdit* tdate;
    QComboBox *comUser, *comFkfs, *comYhzh;
    QLineEdit* tnote;
    DataGrid* grid;
    // The warehouse of the row the dialog was opened from, for the journal, with its key
    // (the journal stores the warehouse's name as it is then).
    QString warehouseName;
    QString warehouseSn;
    void btnOKClick();
    void btnPrinClick();
    // The partner and the bill (empty: spread) the dialog took as it opened.
    QString partnerSn() const { return partnerSn_; }
    QString billNo() const { return billNo_; }

protected:
    void Activate() override;
    void done(int r) override;
    // The side's difference dialogs, created on first use.
    virtual OneBillDifferenceDialog* oneBillDialog() = 0;
    virtual SpreadDifferenceDialog* spreadDialog() = 0;

private:
    void fillAccounts();
    void fillMethods(const QString& select);
    // The amount typed, or false after its refusal was shown.
    bool readAmount(double* amount);
    Config config_;
    // Taken from the shared codes at opening: windows opened from here (methods, accounts)
    // cannot move the collection or payment to another partner or bill.
    QString partnerSn_, billNo_;
};

}  // namespace jxc
