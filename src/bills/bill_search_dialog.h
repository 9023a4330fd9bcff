#pragma once
// The search dialog "查找" of the bill queries: a period, a partner text chosen or typed,
// a warehouse and an operator. The dialog runs no search: its opener reads the choice
// (RunBillSearch) and searches with it. The purchase and the sales queries configure it
// with their partner kind; its partner picker lists that kind's partners.

#include <functional>
#include <optional>

#include "basewindow.h"
#include "bill_search_logic.h"
#include "taken_box.h"

class QComboBox;
class QDateEdit;
class QDialog;
class QLineEdit;

namespace jxc {

class DataGrid;
struct PartnerKind;

// What differs between the purchase and the sales search.
struct BillSearchConfig {
    const PartnerKind* partner;  // its list (Q_Ghsxx / Q_Khxx) and columns
    QString partnerCaption;      // "供  货  商：" / "客户名称："
    QString partnerEditName;     // object name of the partner text: "tghs" / "tkh"
    QString pickerCaption;       // caption of the picker
    QString pickerKeyCaption;    // "查找供货商(F2)：" / "查找客户(F2)："
    QString codeCaption;         // "编号" / "客户编号"
    QString nameCaption;         // "供货商名称" / "客户名称"
    void (*openList)();          // (re)opens the partner list
    QDialog* (*modifyWindow)();  // modifies the partner on the list's current row
};

// The partner list of the search: filtered while its key is typed; "确定(F5)" or a
// double click hands the current partner's code and name back, "修改(F9)" modifies it.
class BillSearchPartnerPicker : public BaseWindow {
    Q_OBJECT
public:
    BillSearchPartnerPicker(const BillSearchConfig& config, QWidget* parent = nullptr);

    // The name and code chosen by the last "确定(F5)"; empty until then.
    QString chosenName() const { return chosen_; }
    QString chosenCode() const { return chosenCode_; }
    // "确定(F5)": the current (else the first shown) partner, and the picker closes.
    void choose();
    // "修改(F9)": the modify window on the current partner, when the list has rows.
    void modifyCurrent();
    DataGrid* grid() const { return grid_; }

protected:
    void Activate() override;

private:
    void filter(const QString& text);

    const BillSearchConfig config_;
    QLineEdit* key_;
    DataGrid* grid_;
    QString chosen_;
    QString chosenCode_;
};

class BillSearchDialog : public BaseWindow {
    Q_OBJECT
public:
    BillSearchDialog(const BillSearchConfig& config, QWidget* parent = nullptr);

    // The conditions as the fields show them.
    BillSearchChoice choice() const;
    // "查询(F5)": callerParam "1" and the dialog closes.
    void confirm();
    // The picker button: the picker shown modally; a chosen partner is taken into the
    // partner text (its name shown, its code kept while the text is not changed).
    void pickPartner();
    BillSearchPartnerPicker* picker();

protected:
    // Each showing: the period from the first day of the previous month to today, all
    // warehouses, all operators, an empty partner text with the focus; callerParam cleared.
    void Activate() override;

private:
    const BillSearchConfig config_;
    QDateEdit* date1_;
    QDateEdit* date2_;
    QLineEdit* partner_;
    TakenBox partnerBox_;
    QComboBox* warehouse_;
    QComboBox* operator_;
    BillSearchPartnerPicker* picker_ = nullptr;
};

// Shows the search dialog modally for the opener named by tag (callerTag); its choice
// when confirmed (callerParam not empty, cleared afterwards), nothing otherwise.
std::optional<BillSearchChoice> RunBillSearch(BillSearchDialog* dialog, const QString& tag);

}  // namespace jxc
