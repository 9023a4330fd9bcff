#pragma once
// The partner overviews "供货商管理" (TF_GhsZhgl) and "客户管理" (TF_Khzhgl), one design
// with a side: a partner picked from the non-barred partners, its address data and the
// figures of its bills and payments, the record list with each bill's lines and its print,
// the note, the contact records and the contracts.
//
// The shown partner lives in the window (shownCode): the lists, the note and the contracts
// act on it, and the partner global is written only to hand it to the contact dialog about
// to open.

#include <optional>

#include "basewindow.h"
#include "relations_widgets.h"
#include "zhgl_logic.h"

class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace jxc {

class ContractListView;
class DataGrid;
class Report;

class PartnerOverview : public BaseWindow {
    Q_OBJECT
public:
    PartnerOverview(const OverviewSide& side, QWidget* parent = nullptr);

    const OverviewSide& side() const { return side_; }
    QString shownCode() const { return shownCode_; }

    // Shows the partner (its bills tab in front).
    void showPartner(const QString& code);
    // "查询", and the search box's filter as typed.
    void showPicker();
    // The record clicked: its lines, or none for a payment.
    void showLines(int row);
    // "查看单据(&Z)": the report of the current record (nothing off the bills tab).
    std::optional<Report> recordReport() const;
    void printRecord();

    void saveNote();
    void addContact();
    void modifyContact();
    void deleteContact();

    void addContract();
    void modifyContract();
    void deleteContract();
    void openContract(int row);

    void openPartnerList();
    void openAccounts();

    QTabWidget* tabs() const { return tabs_; }
    DataGrid* records() const { return records_; }
    DataGrid* lines() const { return lines_; }
    DataGrid* contacts() const { return contacts_; }
    ContractListView* contracts() const { return contracts_; }
    QMenu* contractMenu() const { return contractMenu_; }
    const CustomerPanel& picker() const { return picker_; }

protected:
    void Activate() override;
    void keyPressEvent(QKeyEvent* event) override;
    void done(int r) override;

private:
    QString& partnerGlobal() const;
    void tabChanged(int index);
    void loadContacts();
    void loadContracts();
    void contractClicked(int row);
    void reloadPicker();

    const OverviewSide& side_;
    QString shownCode_;
    QLineEdit* search_;
    QLabel *name_, *contact_, *tele_, *address_, *payable_, *paid_, *differenceLabel_, *difference_;
    QPushButton* viewAccounts_;
    QTabWidget* tabs_;
    DataGrid* records_;
    DataGrid* lines_;
    QPlainTextEdit* note_;
    DataGrid* contacts_;
    QLabel *contractTitle_, *contractName_, *contractNote1_, *contractNote2_;
    ContractListView* contracts_;
    QMenu* contractMenu_;
    CustomerPanel picker_;
};

}  // namespace jxc

class TF_GhsZhgl : public jxc::PartnerOverview {
    Q_OBJECT
public:
    explicit TF_GhsZhgl(QWidget* parent = nullptr);
};

class TF_Khzhgl : public jxc::PartnerOverview {
    Q_OBJECT
public:
    explicit TF_Khzhgl(QWidget* parent = nullptr);
};

extern TF_GhsZhgl* F_GhsZhgl;
extern TF_Khzhgl* F_Khzhgl;
