#pragma once
// The Excel import wizards: TF_Spxxgl_Import for goods (introduction, class,
// mapping, preview), TF_Ghsgl_Import and TF_Khgl_Import for suppliers and
// customers (mapping, preview), TF_Hygl_Import for members (class grid, mapping,
// preview). The statements live in import_logic.

#include "basewindow.h"
#include "import_logic.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QStackedWidget;
class QTableWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace jxc {

class DataGrid;

class TF_ImportWizard : public BaseWindow {
    Q_OBJECT
public:
    // Page indexes of the stacked pages.
    enum Page { PageIntro = 0, PageClass = 1, PageFields = 2, PageData = 3 };

    TF_ImportWizard(ImportKind kind, QWidget* parent = nullptr);
    ImportKind kind() const { return kind_; }

    // What "打开文件" does with the chosen file.
    void openWorkbook(const QString& path);
    int currentPage() const;
    QString workbookPath() const { return path_; }
    QString classKey() const { return classKey_; }
    QString classSn() const { return classSn_; }

protected:
    void Activate() override;
    void done(int result) override;

private:
    bool isGoods() const { return kind_ == ImportKind::Goods; }
    bool isMembers() const { return kind_ == ImportKind::Hy; }
    // Goods and members are imported into a class chosen first and can be numbered.
    bool hasClassStep() const { return isGoods() || isMembers(); }
    void buildIntroPage();
    void buildClassPage();
    void buildFieldsPage();
    void buildDataPage();
    QLabel* templateLink();

    void startClassPage();
    void classClicked(QTreeWidgetItem* item);
    void memberClassChanged();
    void goToFields();
    void chooseFile();
    void loadMapping();
    void mappingCellChanged(int row, int column);
    void goToData();
    void loadPreview();
    void previewCellChanged(int row, int column);
    void selectAllToggled(bool on);
    void runImport();

    ImportKind kind_;
    QString path_;
    QString sheet_;
    QString classKey_;
    QString classSn_;
    ImportPreview preview_;
    bool filling_ = false;

    QStackedWidget* pages_ = nullptr;
    QTreeWidget* treeClass_ = nullptr;
    DataGrid* gridClass_ = nullptr;  // members
    QLabel* lblClassName_ = nullptr;
    QPushButton* btnNext2_ = nullptr;
    QLabel* lblFieldsTitle_ = nullptr;
    QTableWidget* gridMapping_ = nullptr;
    QCheckBox* chkAutoCode_ = nullptr;
    QPushButton* btnNext3_ = nullptr;
    QLabel* lblDataTitle_ = nullptr;
    QTableWidget* gridData_ = nullptr;
    QCheckBox* chkSelectAll_ = nullptr;
    QCheckBox* chkUniqueName_ = nullptr;
    QPushButton* btnImport_ = nullptr;
};

class TF_Spxxgl_Import : public TF_ImportWizard {
    Q_OBJECT
public:
    explicit TF_Spxxgl_Import(QWidget* parent = nullptr)
        : TF_ImportWizard(ImportKind::Goods, parent) {}
};

class TF_Ghsgl_Import : public TF_ImportWizard {
    Q_OBJECT
public:
    explicit TF_Ghsgl_Import(QWidget* parent = nullptr)
        : TF_ImportWizard(ImportKind::Ghs, parent) {}
};

class TF_Khgl_Import : public TF_ImportWizard {
    Q_OBJECT
public:
    explicit TF_Khgl_Import(QWidget* parent = nullptr) : TF_ImportWizard(ImportKind::Kh, parent) {}
};

class TF_Hygl_Import : public TF_ImportWizard {
    Q_OBJECT
public:
    explicit TF_Hygl_Import(QWidget* parent = nullptr) : TF_ImportWizard(ImportKind::Hy, parent) {}
};

// Created on first use by their openers and kept.
extern TF_Hygl_Import* F_Hygl_Import;
extern TF_Spxxgl_Import* F_Spxxgl_Import;
extern TF_Ghsgl_Import* F_Ghsgl_Import;
extern TF_Khgl_Import* F_Khgl_Import;

}  // namespace jxc
