#pragma once
// "合同管理" (TF_Htgl): partners and their contracts as a three-level list (the two
// kinds, the partners of a kind with their counts, a partner's contracts), the search of
// contracts by name, the opening of a contract file, and the adding, changing and
// deleting of contracts and of suppliers and customers.

#include "basewindow.h"
#include "datamodule.h"

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;

namespace jxc {

class ContractListView;
struct ContractKind;

// Opens the contract's file with the desktop's program for it; the user is told why when
// it cannot be opened.
void OpenContract(const ContractKind& kind, const QString& contractCode, QWidget* parent);

}  // namespace jxc

class TF_Htgl : public jxc::BaseWindow {
    Q_OBJECT
public:
    explicit TF_Htgl(QWidget* parent = nullptr);

    QString listLevel() const { return listLevel_; }
    jxc::ContractListView* list() const { return list_; }
    QMenu* listMenu() const { return menu_; }

    void showRoot();
    // A double click on an item (or Enter): one level down, or the contract file opened.
    void open(int row);
    void clickRow(int row);
    void back();
    void toggleSearch();
    void search();
    void add();
    void modify();
    void remove();

protected:
    void Activate() override;

private:
    void showPartners(const QString& kind);
    void showContracts(const QString& kind, const QString& partnerCode);
    void fillContracts(const QString& sql, const jxc::Params& params);
    void refreshContracts();

    QString listLevel_ = QStringLiteral("0");
    QString searchText_;  // the text of the shown search
    QLabel* title_;
    QLabel* title2_;
    QLabel* note1_;
    QLabel* note2_;
    QFrame* searchPanel_;
    QLineEdit* searchBox_;
    QComboBox* searchScope_;
    jxc::ContractListView* list_;
    QMenu* menu_;
};

extern TF_Htgl* F_Htgl;
