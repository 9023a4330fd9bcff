#pragma once
// The stock filters of the stock query's stock tab and of the quantity list: the warehouse
// box, the class box with its class panel, the search text, the two check boxes and the
// query button. A change of the warehouse box or a click on a check box asks for the query,
// except while the bar resets itself or the window sets the box.

#include <QWidget>

#include "kccx_logic.h"
#include "taken_box.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace jxc {

class DataGrid;
class GoodsClassTree;

// A class panel ("RzPanel_GClass"): the class tree "tvClass" as a chooser with "确定" and
// "退出" (which hides the panel); a double click on a node presses "确定". Hidden at first.
struct ClassPanel {
    QWidget* panel = nullptr;
    GoodsClassTree* tree = nullptr;
    QPushButton* ok = nullptr;
    // The chosen node's name, "所有类别" for the top class.
    QString chosenName() const;
    // Takes the chosen node into the class box: its name with its class code (none for the
    // top class). The box's class is what the searches use, not a node selected in the tree
    // and not confirmed.
    void takeInto(TakenBox& box) const;
};
ClassPanel MakeClassPanel();

// The supplier panel of the search dialogs: the suppliers not barred (Q_Ghsxx, by id) with
// "编号" and "供货商名称" (and the contact columns when asked), its two buttons; a double
// click presses the first. filterSuppliers keeps those whose name, short code or code
// contains the trimmed text, case ignored, and makes the first of them current.
struct SupplierPanel {
    QWidget* panel = nullptr;
    DataGrid* grid = nullptr;
    QPushButton* ok = nullptr;
    QPushButton* exit = nullptr;
    void filterSuppliers(const QString& text) const;
};
SupplierPanel MakeSupplierPanel(bool withContacts, const QString& okText, const QString& exitText);

class StockFilterBar : public QWidget {
    Q_OBJECT
public:
    // queryButton: the object name of "查询(F2)".
    explicit StockFilterBar(const char* queryButton, QWidget* parent = nullptr);

    // The class panel ("RzPanel_GClass": class tree, "确定", "退出"), hidden until the class
    // box is clicked; the window lays it over its grid.
    QWidget* classPanel() const { return classPanel_.panel; }
    QComboBox* warehouseBox() const { return comCk_; }
    QPushButton* queryButton() const { return query_; }
    // The class box's text ("所有类别" for the top class).
    QString classText() const;
    // The class the class box shows: empty for "所有类别".
    QString classCode() const { return classBox_.key(); }

    // Sets every filter back: warehouse "所有仓库" (refilled when asked), the top class,
    // no text, both boxes cleared. Asks for no query.
    void reset(bool refillWarehouses);
    // Chooses the warehouse of that key ("-1": all) without asking for the query.
    void setWarehouseQuietly(const QString& key);
    // Esc of the window: hides the class panel when it is shown and says so, so that the
    // key closes the panel rather than the window.
    bool hideClassPanel();
    StockFilter filter() const;

signals:
    void queryRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void askQuery();

    QComboBox* comCk_ = nullptr;
    QLineEdit* tsplb_ = nullptr;
    QLineEdit* tkey_ = nullptr;
    QCheckBox* chk0_ = nullptr;
    QCheckBox* chkJy_ = nullptr;
    QPushButton* query_ = nullptr;
    ClassPanel classPanel_;
    TakenBox classBox_;
    bool quiet_ = false;
};

}  // namespace jxc
