#pragma once
// The window family "基本资料设置" over a classification list of partners (supplier
// types, customer types, regions): a grid with an editing panel, opened from the small
// buttons of the partner add and modify windows, whose list it refills on "退出".

#include "basewindow.h"
#include "partner_type_logic.h"

class QCheckBox;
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
    // "退出": refills the opener's list, then closes.
    void doExit();

protected:
    void Activate() override;
    void done(int r) override;

private:
    void reopen(const QString& code = {});
    void showPanel(bool on);
    QString currentValue(const char* suffix) const;

    enum class Mode { None, Add, Modify };
    const PartnerClassKind& kind_;
    Mode mode_ = Mode::None;
    DataGrid* grid_;
    QWidget* panel_;
    QLineEdit* name_;
    QCheckBox* default_;
    QPushButton *add_, *modify_;
};

}  // namespace jxc
