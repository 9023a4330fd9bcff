// The helpers of helpers.h and combo_fit.h that press, read or measure widgets: built into the
// window tests' support only.
#include <QComboBox>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTableView>

#include "combo_fit.h"
#include "datagrid.h"
#include "helpers.h"

namespace jxc::test {

void click(QObject* parent, const char* name) {
    if (auto* b = child<QPushButton>(parent, name)) b->click();
}

void clickEnabled(QObject* parent, const char* name) {
    QPushButton* b = child<QPushButton>(parent, name);
    ASSERT_TRUE(b);
    ASSERT_TRUE(b->isEnabled()) << name;
    b->click();
}

QStringList ShownColumn(const DataGrid* grid, const QString& field) {
    const int column = grid->columnOf(field);
    EXPECT_GE(column, 0) << field.toStdString();
    const QAbstractItemModel* m = grid->view()->model();
    QStringList shown;
    for (int r = 0; column >= 0 && r < m->rowCount(); ++r)
        shown << m->data(m->index(r, column)).toString();
    return shown;
}

QStringList CutComboItems(const QComboBox* box) {
    QStyleOptionComboBox option;
    option.initFrom(box);
    option.editable = box->isEditable();
    option.frame = box->hasFrame();
    const QRect field = box->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                     QStyle::SC_ComboBoxEditField, box);
    QStringList cut;
    for (int i = 0; i < box->count(); ++i)
        if (box->fontMetrics().horizontalAdvance(box->itemText(i)) > field.width())
            cut << box->itemText(i);
    return cut;
}

}  // namespace jxc::test
