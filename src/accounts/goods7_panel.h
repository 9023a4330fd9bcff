#pragma once
// The goods list of the reminder panels and dialogs over Q_Goods7: the goods a reminder
// can name, filtered by a text in code, name or short code; "确定(F5)" or a double click
// takes the current item, "退出(Esc)" hides the list.

#include <QFrame>

class QPushButton;

namespace jxc {

class DataGrid;

class GoodsListPanel : public QFrame {
    Q_OBJECT
public:
    explicit GoodsListPanel(QWidget* parent = nullptr);
    DataGrid* grid;
    QPushButton* exitButton;  // 退出(Esc)
    // Opens Q_Goods7 unless it is open.
    void open();
    // Shows the rows whose g_name, g_jm or g_sn contains the trimmed text.
    void filterBy(const QString& text);
    // Takes the current row: emits taken and hides the list; nothing without a row.
    void take();

signals:
    void taken(const QString& goodsSn, const QString& goodsName);
};

}  // namespace jxc
