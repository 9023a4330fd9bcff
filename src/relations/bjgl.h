#pragma once
// "报价管理" (TF_Bjgl): our quotes to customers ("我方报价") and the quotes of suppliers
// ("供货商报价"), searched by period, partner and goods, printed as a price list,
// exported, added, repriced and deleted; a sale ("销售(&Z)") or a purchase receipt
// ("进货(&Z)") started from the current quote at its price.

#include <functional>

#include "basewindow.h"
#include "bjgl_logic.h"
#include "relations_widgets.h"
#include "report.h"
#include "taken_box.h"

class QCheckBox;
class QLineEdit;
class QTabWidget;

namespace jxc {

class Report;

class TF_Bjgl : public BaseWindow {
    Q_OBJECT
public:
    explicit TF_Bjgl(QWidget* parent = nullptr);

    // How the window reaches the line dialogs and bill windows of other subsystems: the
    // sales (sale true) or purchase line dialog in quote mode, and a registered window.
    static inline std::function<void(bool sale)> lineDialogDoor;
    static inline std::function<void(const QString& className)> windowDoor;

    void search();           // "查询(F2)" of the visible tab
    void addQuotes();        // "增加报价"
    void modifyPrice();      // "修改"
    void deleteQuote();      // "删除单据"
    void advanced();         // "高级查询"
    void sell();             // "销售(&Z)"
    void buy();              // "进货(&Z)"
    void print();            // "打印": the visible tab's price list previewed
    void exportList();       // "导出"
    void showAllPartners();  // "查询全部客户" / "查询全部供货商"

    // The price list "(partner)报价表" of a tab's listed quotes: partner, goods, colour,
    // size, unit and the quoted price, and their number. It is headed with the search that
    // listed them (its period and partner, whatever the boxes show now) and names one
    // partner: the one taken or named exactly, with that partner's quotes only, or every
    // partner for an empty box. A partner text that names none or several is refused:
    // priceListRefusal says why, and priceList throws DbError with that message.
    QString priceListRefusal(int tab) const;
    Report priceList(int tab) const;

    QTabWidget* tabs() const { return tabs_; }
    DataGrid* grid(int tab) const { return grids_[tab]; }
    QLineEdit* partnerBox(int tab) const { return partner_[tab]; }
    QLineEdit* goodsBox(int tab) const { return goods_[tab]; }
    const LendPeriod& period(int tab) const { return periods_[tab]; }
    CustomerPanel& partnerPanel(int tab) { return panels_[tab]; }

protected:
    void Activate() override;
    void keyPressEvent(QKeyEvent* event) override;
    void done(int result) override;

private:
    QuoteSide sideOf(int tab) const;
    void searchTab(int tab);
    void resetSupplierTab();
    void fromQuote(bool sale);

    QTabWidget* tabs_;
    LendPeriod periods_[2];
    QLineEdit* partner_[2];
    QLineEdit* goods_[2];
    DataGrid* grids_[2];
    CustomerPanel panels_[2];
    // The partner boxes: a partner taken from the list filters by its code while its box shows
    // its name; a typed text filters as text.
    TakenBox partners_[2];
    QCheckBox* all_[2];
    QString lastFilter_[2];
    // The search each tab's list was last filled by, with its heading; replaced only by a
    // search that listed its quotes.
    QueriedList<QuoteSearch> searched_[2];
    QString filterQuoter_, filterGoodsText_;
    bool resetting_ = false;
};

extern TF_Bjgl* F_Bjgl;

}  // namespace jxc
