#pragma once
// The lending bill "新增借货": customer (panel and account strip with its details menu),
// warehouse, date (the number follows it), handler, note and the lines picked in the
// goods picker; save, print and the closing question. A refused or failed save keeps
// the bill on screen; "是" to the closing question closes only after a completed save.

#include <functional>

#include "basewindow.h"
#include "bill_window_support.h"
#include "relations_widgets.h"
#include "taken_box.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolButton;

namespace jxc {

class TF_Khjhgl_Jh : public BaseWindow {
    Q_OBJECT
public:
    explicit TF_Khjhgl_Jh(QWidget* parent = nullptr);

    // Opens a window of another subsystem by class name (the details menu).
    static inline std::function<void(const QString& className)> windowDoor;

    QString billNo() const { return billNo_; }
    // The customer taken into the customer box while the box shows its name; empty when a
    // name was typed (the save then resolves it).
    QString customerCode() const { return customer_.key(); }
    // The customer of the last bill saved since the window was shown; empty when none was.
    QString savedCustomer() const { return savedCustomer_; }
    int lineCount() const;

    bool btnSaveClick();  // true when the bill was saved
    void btnAddClick();
    void btnModiClick();
    void btnDeleClick();
    void print(bool preview);
    void billDateChanged();
    void chooseCustomer(const QString& code, const QString& name);
    CustomerPanel& customerPanel() { return customers_; }
    // Reloads the lines (after they were stored from elsewhere).
    void linesChanged() { reloadLines(); }

protected:
    void Activate() override;
    void done(int r) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void startBill();
    void reloadLines();
    void openDetail(const QString& className, const QString& tag);
    QString warehouseKey() const;

    QString billNo_;
    TakenBox customer_;
    QString savedCustomer_;
    QString numberDate_;
    bool saving_ = false;
    bool resetting_ = false;

    QLabel* number_;
    QLineEdit* tkh_;
    QComboBox* comCk_;
    QDateEdit* dateJh_;
    bill_window::AccountStrip strip_;
    DataGrid* grid_;
    QComboBox* comUser_;
    QLineEdit* tnote_;
    QPushButton* btnModi_;
    QPushButton* btnDele_;
    QToolButton* btnPrin_;
    QMenu* lineMenu_;
    CustomerPanel customers_;
};

extern TF_Khjhgl_Jh* F_Khjhgl_Jh;

}  // namespace jxc
