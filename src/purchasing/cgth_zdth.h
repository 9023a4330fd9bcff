#pragma once
// The purchase bill query "采购单据查询": the posted purchase receipts of a period as bills
// with their lines ("单据表"), as a sum per goods item with its purchase movements
// ("汇总表") or as the purchase movement rows ("明细表"); a receipt previewed or printed
// as "采购进货单", the lists printed and exported, and a whole receipt or one of its
// lines handed over into the purchase return window.

#include <functional>
#include <optional>

#include "bill_query_window.h"
#include "cgth_zdth_logic.h"

namespace jxc {

class BillQueryPanel;
class DataGrid;

class TF_Cgth_Zdth : public BillQueryWindow {
    Q_OBJECT
public:
    enum class View { Bills, Summary, Details };

    explicit TF_Cgth_Zdth(QWidget* parent = nullptr);

    // "详细查找": the search dialog shown modally, its choice when confirmed. Without it
    // the command is off.
    static inline std::function<std::optional<BillSearchChoice>()> search;

    void setView(View view);
    View view() const;
    // "详细查找": a confirmed search takes over period, key and filters and queries.
    void detailSearch() override;
    // "整单退货(&Y)": the receipt of the current row handed over whole into the return
    // window; "退货(&Z)": the current line of the bill view. False when nothing was
    // handed over (no row, or refused with the message shown).
    bool returnWholeBill() override;
    bool returnLine() override;

    DataGrid* grid(View view) const;  // the upper grid (the list) of a view
    DataGrid* linesGrid() const { return jhsp2_; }
    DataGrid* movementsGrid() const { return goodsListCj_; }

protected:
    // Each showing: the bill view over the first day of the previous month to today,
    // without key or filters; the key of an opener that asks for it ("cgjh") searched.
    void Activate() override;
    QString rowBillNo() const override;
    BillHeader postedHeader(const QString& billNo) const override;
    Report billReport(const BillHeader& bill) const override;

private:
    DataGrid* jhd_;
    DataGrid* jhsp2_;
    DataGrid* goodsHz_;
    DataGrid* goodsListCj_;
    DataGrid* goodsList_;
};

extern TF_Cgth_Zdth* F_Cgth_Zdth;
TF_Cgth_Zdth* EnsureCgthZdth();

// The query's doors: its search dialog TF_Cgth_Zdth_Search, and the return window's
// "整单退货" opening it.
void RegisterCgthZdth();

}  // namespace jxc
