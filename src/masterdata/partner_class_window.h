#pragma once
// The window family "基本资料设置" over a classification list of partners (supplier
// types, customer types, regions): a grid with an editing panel, opened from the small
// buttons of the partner add and modify windows, whose list it refills on "退出".

#include "basewindow.h"
#include "partner_type_logic.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QWidget;

namespace jxc {

class DataGrid;

class PartnerClassWindow : public BaseWindow {
    Q_OBJECT
public:
    PartnerClassWindow(const PartnerClassKind& kind, QWidget* parent = nullptr);

    DataGrid* grid() const { return grid_; }
    bool panelShown() const;

    void doAdd();
    void doModify();
    void doDelete();
    void doConfirm();
    // "退出": refills the opener's list and selects in it the row chosen here (clicked,
    // moved to with the keys, added or changed); without a choice the opener's list
    // keeps its selection. Then closes.
    void doExit();

protected:
    void Activate() override;
    void done(int r) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void reopen(const QString& code = {});
    void showPanel(bool on);
    QString currentValue(const char* suffix) const;
    // The type or region list of the partner window that opened this one, if any.
    QComboBox* openerBox() const;

    enum class Mode { None, Add, Modify };
    const PartnerClassKind& kind_;
    Mode mode_ = Mode::None;
    bool chosen_ = false;  // the operator picked a row since the window opened
    int openedRow_ = -1;   // the row the grid stood on when the window opened
    DataGrid* grid_;
    QWidget* panel_;
    QLineEdit* name_;
    QCheckBox* default_;
    QPushButton *add_, *modify_;
};

}  // namespace jxc
