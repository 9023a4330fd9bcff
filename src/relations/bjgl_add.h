#pragma once
// "添加报价商品": TF_Bjgl_Add collects quotes to one customer, TF_Bjgl_Add2 the quotes of
// one supplier. The goods are listed whole ("商品清单") or by class ("商品列表"); each
// goods item added gets its price in TF_Bjgl_Sele and becomes a line of the dialog (a
// marked scratch row of the operator); "确定(F5)" saves the lines as quotes for the partner
// the partner box names.

#include "basewindow.h"
#include "bjgl_logic.h"
#include "relations_widgets.h"
#include "taken_box.h"

class QComboBox;
class QLineEdit;
class QTabWidget;

namespace jxc {

class GoodsClassTree;

class QuoteAddDialog : public BaseWindow {
    Q_OBJECT
public:
    // "加入所选商品" (or a double click on a goods row): the price dialog for the goods
    // item of the visible list.
    void addSelected();
    // "修改(F9)", F3, F9 or a double click on a line.
    void modifyLine();
    // "删除(Del)" or Delete, after a question.
    void deleteLine();
    // "确定(F5)": saves the lines as quotes and closes; false (dialog open, lines kept)
    // when the save is refused.
    bool save();

    QLineEdit* partnerBox() const { return partner_; }
    // The partner taken into the box while it shows his name; empty otherwise.
    QString partnerCode() const { return picked_.key(); }
    QLineEdit* noteBox() const { return note_; }
    QLineEdit* searchBox() const { return search_; }
    QComboBox* quoterBox() const { return quoter_; }
    QTabWidget* tabs() const { return tabs_; }
    DataGrid* goodsGrid() const { return goods_; }
    DataGrid* classGoodsGrid() const { return classGoods_; }
    DataGrid* linesGrid() const { return lines_; }
    CustomerPanel& partnerPanel() { return partners_; }
    QuoteSide side() const { return side_; }

protected:
    QuoteAddDialog(QuoteSide side, const char* objectName, QWidget* parent);
    void Activate() override;
    void done(int result) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void reloadLines();
    void reloadGoods();
    void reloadClassGoods();
    QString priceCaption() const;
    DataGrid* visibleGoods() const;

    QuoteSide side_;
    QLineEdit *search_, *partner_, *note_;
    QComboBox* quoter_ = nullptr;
    QTabWidget* tabs_;
    GoodsClassTree* tree_;
    DataGrid *goods_, *classGoods_, *lines_;
    CustomerPanel partners_;
    TakenBox picked_;     // the partner taken from the list while the box shows its name
    QString lastFilter_;  // the partner list's last filter
    bool saving_ = false;
};

class TF_Bjgl_Add : public QuoteAddDialog {
    Q_OBJECT
public:
    explicit TF_Bjgl_Add(QWidget* parent = nullptr);
};

class TF_Bjgl_Add2 : public QuoteAddDialog {
    Q_OBJECT
public:
    explicit TF_Bjgl_Add2(QWidget* parent = nullptr);
};

extern TF_Bjgl_Add* F_Bjgl_Add;
extern TF_Bjgl_Add2* F_Bjgl_Add2;

}  // namespace jxc
