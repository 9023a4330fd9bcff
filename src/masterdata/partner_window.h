#pragma once
// The windows that suppliers and customers share, parameterised by the partner kind:
// the add and modify dialogs, the list with its search dialog, and the copy from the
// other kind. The named classes (TF_Ghsgl_Add, TF_Khgl, ...) derive from these.

#include <functional>

#include "basewindow.h"
#include "partner_logic.h"
#include "report.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

namespace jxc {

class DataGrid;

// Key fields of searches refuse the characters 33 to 47, "?" and "@" as they are typed.
void RefuseSearchCharacters(QLineEdit* edit);

// Windows of other parts of the program that the partner lists open; the main program
// sets them. While a hook is empty its button is disabled.
struct PartnerHooks {
    static inline std::function<void()> ghsImport;  // TF_Ghsgl_Import
    static inline std::function<void()> khImport;   // TF_Khgl_Import
};

class PartnerEditWindow : public BaseWindow {
    Q_OBJECT
public:
    PartnerEditWindow(const PartnerKind& kind, bool modify, const QString& tag,
                      QWidget* parent = nullptr);

    const PartnerKind& kind() const { return kind_; }
    QString tag() const { return tag_; }
    QComboBox* typeBox() const { return type_; }
    QComboBox* zoneBox() const { return zone_; }
    // The partner code kept between activation and save (modify).
    QString partnerCode() const { return code_; }

    // Fills the type or region list (blank first item, names by id).
    void fillTypes();
    void fillZones();

protected:
    void Activate() override;

private:
    void save();
    PartnerInput input() const;
    void openClassWindow(bool region);

    const PartnerKind& kind_;
    bool modify_;
    QString tag_;
    QString code_;
    QLineEdit *name_, *contact_, *tele_, *address_, *note_;
    QComboBox *type_, *zone_;
    QDoubleSpinBox* balance_;
    QCheckBox *default_, *forbid_;
    QPushButton* ok_;
};

// The partner add/modify window with that tag ("ghsgl_add", ...), when it exists.
PartnerEditWindow* PartnerEditWindowByTag(const QString& tag);

class PartnerSearchWindow : public BaseWindow {
    Q_OBJECT
public:
    PartnerSearchWindow(const PartnerKind& kind, QWidget* parent = nullptr);
    // The four trimmed texts after "确定(F5)": name, contact, telephone, address.
    QStringList texts() const { return texts_; }

protected:
    void Activate() override;

private:
    QLineEdit *name_, *contact_, *tele_, *address_;
    QStringList texts_;
};

class PartnerListWindow : public BaseWindow {
    Q_OBJECT
public:
    PartnerListWindow(const PartnerKind& kind, QWidget* parent = nullptr);

    DataGrid* grid() const { return grid_; }
    // Quick search with the key field, and the field filter with the four search texts.
    void quickSearch();
    void fieldFilter(const QStringList& texts);
    // What "打印" prints: the filtered rows' name, contact, telephone, address and note.
    ReportDataset printRows() const;
    // The report "打印" previews.
    Report makeReport() const;

    void doAdd();
    void doModify();
    void doDelete();
    void doForbid(bool on);
    void doPrint();
    void doExport();
    void doSearchDialog();
    void doCopy();
    void doImport();

protected:
    void Activate() override;
    void done(int r) override;
    // The windows of this list's kind (created on first use).
    virtual PartnerEditWindow* addWindow() = 0;
    virtual PartnerEditWindow* modifyWindow() = 0;
    virtual PartnerSearchWindow* searchWindow() = 0;
    virtual BaseWindow* copyWindow() = 0;
    virtual std::function<void()> importHook() const = 0;

private:
    void syncRow();
    void showMenu(const QPoint& pos);

    const PartnerKind& kind_;
    DataGrid* grid_;
    QLineEdit* key_;
    QPushButton* import_;
    QMenu* menu_;
    QAction* forbidAction_;
};

class PartnerCopyWindow : public BaseWindow {
    Q_OBJECT
public:
    // target: the kind made (a supplier for TF_Ghsgl_Copy).
    PartnerCopyWindow(const PartnerKind& target, QWidget* parent = nullptr);
    DataGrid* grid() const { return grid_; }
    // Copies the current source row; true when the window closed after a copy.
    bool copyCurrent();

protected:
    void Activate() override;
    void done(int r) override;

private:
    const PartnerKind& target_;
    DataGrid* grid_;
    QLineEdit* key_;
};

}  // namespace jxc
