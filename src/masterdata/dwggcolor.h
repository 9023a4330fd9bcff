#pragma once
// The list window and the add dialog shared by units, colours and specifications.
// Whatever is added, deleted or picked is written back into the attribute list of the
// goods window that opened the list (callerTag "spxxgl_add", "spxxgl_modi" or
// "cgjh_goods_add"; the opener hands its list over with setCallerList).

#include <QPointer>

#include "basewindow.h"
#include "dwggcolor_logic.h"

class QComboBox;
class QLineEdit;

namespace jxc {

class DataGrid;

// Refills a goods window's attribute list: the extra item first, then the names
// newest first, positioned on the given name.
void RefillAttrList(QComboBox* box, GoodsAttr attr, const QString& current);
// The callerTag values whose attribute lists are refilled.
bool IsAttrCaller(const QString& tag);

class GoodsAttrWindow : public BaseWindow {
    Q_OBJECT
public:
    GoodsAttrWindow(GoodsAttr attr, const QString& title, QWidget* parent);
    GoodsAttr attr() const { return attr_; }
    DataGrid* grid() const { return grid_; }
    void setCallerList(QComboBox* box) { caller_ = box; }
    QComboBox* callerList() const { return caller_; }

    void addItem();
    void deleteItem();
    void confirm();
    // Refills the caller's list positioned on the name (setComValue).
    void setComValue(const QString& name);
    QString currentName() const;

protected:
    void Activate() override;
    void closeEvent(QCloseEvent* event) override;
    virtual BaseWindow* addDialog() = 0;

private:
    GoodsAttr attr_;
    DataGrid* grid_;
    QPointer<QComboBox> caller_;
};

class GoodsAttrAddDialog : public BaseWindow {
    Q_OBJECT
public:
    GoodsAttrAddDialog(GoodsAttr attr, const QString& title, const QString& label,
                       GoodsAttrWindow* list, QWidget* parent);
    QLineEdit* nameBox() const { return name_; }
    void save();

protected:
    void Activate() override;

private:
    GoodsAttr attr_;
    GoodsAttrWindow* list_;
    QLineEdit* name_;
};

}  // namespace jxc
