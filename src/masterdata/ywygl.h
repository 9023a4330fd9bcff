#pragma once
// The salesman window "业务员管理": for one employee at a time his bills, payments and
// collections with their lines, four totals, his note and his diary; previews of each
// bill or voucher. The diary dialogs "业务员日志" add and change one entry.
#include <QString>
#include <functional>
#include <optional>

#include "basewindow.h"
#include "report.h"

class QAction;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace jxc {

class DataGrid;

// The salesman statistics windows that the "业务员业绩" menu opens (purchase statistics
// TF_Ywycgtj, sales statistics TF_Ywyxstj). They do not exist yet: while a hook is empty
// its menu entry stays disabled; the main program sets the hooks once those windows are
// built. A hook is called with presetText holding the shown employee's name.
struct YwyglHooks {
    static inline std::function<void()> purchaseStats;
    static inline std::function<void()> salesStats;
};

// Fields shared by the two diary dialogs.
class TF_Ywyrz_Edit : public BaseWindow {
    Q_OBJECT
public:
    explicit TF_Ywyrz_Edit(QWidget* parent = nullptr);
    QDateEdit* trq;
    QPlainTextEdit* tnote;
    virtual void saveValue() = 0;

protected:
    QString dateText() const;
};

// A new entry for the employee whose code is in currentGoodsCode.
class TF_Ywyrz_Add : public TF_Ywyrz_Edit {
    Q_OBJECT
public:
    explicit TF_Ywyrz_Add(QWidget* parent = nullptr);
    void saveValue() override;

protected:
    void Activate() override;
};

class TF_Ywyrz_Modi : public TF_Ywyrz_Edit {
    Q_OBJECT
public:
    explicit TF_Ywyrz_Modi(QWidget* parent = nullptr);
    // The entry to change, with its date and content.
    void setEntry(int id, const QString& date, const QString& content);
    void saveValue() override;

private:
    int id_ = 0;
};

class TF_Ywygl : public BaseWindow {
    Q_OBJECT
public:
    explicit TF_Ywygl(QWidget* parent = nullptr);

    void searchKeys();      // typing in the search box: chooser shown and filtered
    void btnQueryClick();   // 查询
    void btnGhs1OKClick();  // confirms the chooser's current employee
    void setYwyDetail();    // lines of the current list row
    void getSumLabel();     // the four totals
    void btnChaKanClick();  // preview of the current bill or voucher
    void btnSaveClick();    // the note
    void btnAddRzClick();
    void btnModiRzClick();
    void btnDeleRzClick();
    void btnUserClick();   // 业务员管理
    void showStatsMenu();  // 业务员业绩

    // The report the preview shows for a bill or voucher number (variables set, lines
    // in Q_GoodsPrin); nothing for numbers of other kinds or when the row is gone.
    // positiveReturns: a return's amounts (stored negative) are printed negated, so that
    // its figures and words carry no minus (the partner overviews print them so).
    static std::optional<Report> setPrinPara(const QString& djh, bool positiveReturns = false);

    QString chosenCode() const { return usn_; }
    QFrame* chooser() const { return chooser_; }
    DataGrid* userGrid() const { return userGrid_; }
    DataGrid* listGrid() const { return list_; }
    DataGrid* detailGrid() const { return detail_; }
    DataGrid* diaryGrid() const { return diary_; }
    QTabWidget* pages() const { return pages_; }
    QMenu* statsMenu() const { return statsMenu_; }
    QMenu* listMenu() const { return listMenu_; }

protected:
    void Activate() override;
    void done(int r) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void openDiary();
    void runStats(const std::function<void()>& hook);

    QLineEdit* search_;
    QFrame* chooser_;
    DataGrid* userGrid_;
    QLabel *uname_, *uduty_, *utele_, *uaddress_;
    QLabel *cgje_, *wfyf_, *xsje_, *khyf_;
    QTabWidget* pages_;
    DataGrid* list_;
    DataGrid* detail_;
    QPlainTextEdit* memo_;
    DataGrid* diary_;
    QPushButton* statsButton_;
    QMenu* statsMenu_;
    QAction* purchaseAction_;
    QAction* salesAction_;
    QMenu* listMenu_;
    QString usn_;
};

extern TF_Ywygl* F_Ywygl;
extern TF_Ywyrz_Add* F_Ywyrz_Add;
extern TF_Ywyrz_Modi* F_Ywyrz_Modi;

}  // namespace jxc
