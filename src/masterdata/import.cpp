/*
 * Leads the operator through importing goods, suppliers, members or customers from a workbook,
 * with one window class for the four kinds. The pages are built once; Activate() resets them and
 * opens the first page of the kind. Opening a workbook fills the column mapping, goToData() builds
 * a preview from it, and runImport() imports and shows the outcome of the rows. Ticks and field
 * choices are stored as soon as they are made, and the tables are refilled from that store. While
 * they are refilled, filling_ keeps the change handlers from writing the values back.
 */
#include "import.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QStackedWidget>
#include <QStyle>
#include <QTableView>
#include <QTableWidget>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

#include "datagrid.h"
#include "datamodule.h"
#include "excelconn.h"
#include "file_dialogs.h"
#include "goodsclass_logic.h"
#include "prompt.h"
#include "shell_open.h"

namespace jxc {

TF_Hygl_Import* F_Hygl_Import = nullptr;
TF_Spxxgl_Import* F_Spxxgl_Import = nullptr;
TF_Ghsgl_Import* F_Ghsgl_Import = nullptr;
TF_Khgl_Import* F_Khgl_Import = nullptr;

namespace {

// The button has no parent yet; it gets one when its layout is placed on a page.
QPushButton* Button(const QString& text, const QString& name) {
    auto* b = new QPushButton(text);
    b->setObjectName(name);
    return b;
}

QLabel* Title(const QString& text, const QString& name) {
    auto* l = new QLabel(text);
    l->setObjectName(name);
    QFont f = l->font();
    f.setBold(true);
    // The title is a fifth larger than the normal label font: 10 points become 12.
    f.setPointSizeF(f.pointSizeF() * 1.2);
    l->setFont(f);
    return l;
}

QHBoxLayout* ButtonRow(std::initializer_list<QWidget*> widgets) {
    auto* row = new QHBoxLayout;
    // The stretch comes first and pushes the buttons to the right edge.
    row->addStretch();
    for (QWidget* w : widgets) row->addWidget(w);
    return row;
}

QIcon StatusIcon(const QWidget* w, int image) {
    switch (image) {
        case kImageImported:
            return w->style()->standardIcon(QStyle::SP_DialogApplyButton);
        case kImageFailed:
            return w->style()->standardIcon(QStyle::SP_DialogCancelButton);
        // A row that is neither imported nor failed gets the arrow.
        default:
            return w->style()->standardIcon(QStyle::SP_ArrowRight);
    }
}

const QString kTickedText = QStringLiteral("1");

}  // namespace

TF_ImportWizard::TF_ImportWizard(ImportKind kind, QWidget* parent)
    : BaseWindow(parent), kind_(kind) {
    setObjectName(kind == ImportKind::Goods ? QStringLiteral("F_Spxxgl_Import")
                  : kind == ImportKind::Ghs ? QStringLiteral("F_Ghsgl_Import")
                  : kind == ImportKind::Hy  ? QStringLiteral("F_Hygl_Import")
                                            : QStringLiteral("F_Khgl_Import"));
    setWindowTitle(kind == ImportKind::Goods ? QStringLiteral("导入商品信息")
                   : kind == ImportKind::Ghs ? QStringLiteral("导入供货商信息")
                   : kind == ImportKind::Hy  ? QStringLiteral("导入会员信息")
                                             : QStringLiteral("导入客户数据"));
    pages_ = new QStackedWidget(this);
    pages_->setObjectName(QStringLiteral("pages"));
    // The pages are addressed by their index in the stack, so this order must match PageIntro,
    // PageClass, PageFields and PageData. Each page is built for every kind, even where the kind
    // does not visit it, which keeps the indexes the same.
    buildIntroPage();
    buildClassPage();
    buildFieldsPage();
    buildDataPage();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages_);
    resize(640, 480);
}

// Stands on the intro page and, for the kinds that do not start there, on the mapping page.
QLabel* TF_ImportWizard::templateLink() {
    return NewShellLink(
        QStringLiteral("软件提供的Excel模板"), QStringLiteral("linkTemplate"),
        [this] { return ImportTemplatePath(kind_); }, this);
}

void TF_ImportWizard::buildIntroPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("pageIntro"));
    auto* v = new QVBoxLayout(page);
    v->addWidget(
        Title(QStringLiteral("商品信息导入功能使用或明"), QStringLiteral("lblIntroTitle")));
    auto* text = new QLabel(
        QStringLiteral("1、打开软件提供的Excel模板，按模板的格式录入商品信息，第一行为标题信息；\n"
                       "2、选择导入商品所属的类别（每次只能导入一个类别的商品）；\n"
                       "3、打开录入好的Excel文件（Excel 97-2003 格式，*.xls，读取的工作表须与"
                       "文件同名），选择每一列对应的数据库字段；\n"
                       "4、选择要导入的商品，点击“导入”完成导入。\n\n"
                       "本功能用于初次使用本软件时快速录入商品信息。"));
    text->setWordWrap(true);
    v->addWidget(text);
    v->addWidget(templateLink());
    v->addStretch();
    auto* start = Button(QStringLiteral("准备开始"), QStringLiteral("btnStart"));
    auto* cancel = Button(QStringLiteral("取消"), QStringLiteral("btnCancel1"));
    // The tree of classes is loaded at this click and not at construction, so it shows the classes
    // as they are now.
    connect(start, &QPushButton::clicked, this, &TF_ImportWizard::startClassPage);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    v->addLayout(ButtonRow({start, cancel}));
    pages_->addWidget(page);
}

void TF_ImportWizard::buildClassPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("pageClass"));
    auto* v = new QVBoxLayout(page);
    v->addWidget(Title(
        isMembers() ? QStringLiteral("请选择会员类别") : QStringLiteral("第一步：选择导入类别"),
        QStringLiteral("lblClassTitle")));
    // The class grid exists for members alone; gridClass_ is not created for other kinds, so code
    // that uses it must first know that the kind is members.
    if (isMembers()) {
        gridClass_ = new DataGrid;
        gridClass_->setObjectName(QStringLiteral("gridClass"));
        // The shared model is emptied so that rows from an earlier use do not show; Activate()
        // opens the list later.
        F_DataModule->NamedQuery(QStringLiteral("Q_Hyfl"))->clear();
        gridClass_->setModel(F_DataModule->NamedQuery(QStringLiteral("Q_Hyfl")));
        gridClass_->addColumn(QStringLiteral("hl_sn"), QStringLiteral("编号"), 80);
        gridClass_->addColumn(QStringLiteral("hl_name"), QStringLiteral("会员类别名称"), 160);
        gridClass_->addColumn(QStringLiteral("hl_zk"), QStringLiteral("会员折扣"), 80,
                              ColumnKind::Money(2));
        // Connected after setModel(), because a Qt view gets a new selection model together with
        // its model and a connection to the earlier one would be lost.
        connect(gridClass_->view()->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                &TF_ImportWizard::memberClassChanged);
        // Activating a row does the same as the next button.
        connect(gridClass_, &DataGrid::rowActivated, this, &TF_ImportWizard::goToFields);
        v->addWidget(gridClass_);
    }
    // Created for members too, but hidden, so the other code can use treeClass_ without a test.
    treeClass_ = new QTreeWidget;
    treeClass_->setObjectName(QStringLiteral("treeClass"));
    treeClass_->setHeaderHidden(true);
    treeClass_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(treeClass_, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { classClicked(item); });
    v->addWidget(treeClass_);
    treeClass_->setVisible(!isMembers());
    auto* chosen = new QHBoxLayout;
    chosen->addWidget(new QLabel(QStringLiteral("所选类别：")));
    lblClassName_ = new QLabel;
    lblClassName_->setObjectName(QStringLiteral("lblClassName"));
    chosen->addWidget(lblClassName_, 1);
    v->addLayout(chosen);
    v->addWidget(new QLabel(isMembers() ? QStringLiteral("说明：每次只能导入一个类别的会员")
                                        : QStringLiteral("说明：每次只能导入一个类别的商品。")));
    auto* prev = Button(QStringLiteral("上一步"), QStringLiteral("btnPrev2"));
    // For members this is the first page, so there is no step to go back to.
    prev->setVisible(!isMembers());
    auto* cancel = Button(QStringLiteral("取消"), QStringLiteral("btnCancel2"));
    btnNext2_ = Button(QStringLiteral("下一步"), QStringLiteral("btnNext2"));
    connect(prev, &QPushButton::clicked, this, [this] { pages_->setCurrentIndex(PageIntro); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnNext2_, &QPushButton::clicked, this, &TF_ImportWizard::goToFields);
    v->addLayout(ButtonRow({prev, cancel, btnNext2_}));
    pages_->addWidget(page);
}

void TF_ImportWizard::buildFieldsPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("pageFields"));
    auto* v = new QVBoxLayout(page);
    lblFieldsTitle_ = Title(isGoods() ? QStringLiteral("第二步：请选择要导入的字段")
                                      : QStringLiteral("请选择要导入的字段"),
                            QStringLiteral("lblFieldsTitle"));
    v->addWidget(lblFieldsTitle_);
    // Goods imports have shown these hints and the template link on the intro page already.
    if (!isGoods()) {
        v->addWidget(
            new QLabel(QStringLiteral("Excel表格的第一行为标题信息,即导入数据的项目名称")));
        v->addWidget(new QLabel(
            QStringLiteral("Excel文件须为Excel 97-2003 格式（*.xls），读取的工作表须与文件同名")));
        v->addWidget(templateLink());
    }
    // The columns hold the tick, an image, the caption from the workbook and the box with the
    // database field. mappingCellChanged() and loadMapping() rely on these positions.
    gridMapping_ = new QTableWidget(0, 4);
    gridMapping_->setObjectName(QStringLiteral("gridMapping"));
    gridMapping_->setHorizontalHeaderLabels(
        {QString(), QString(), QStringLiteral("Excel文件的字段"), QStringLiteral("数据库的字段")});
    gridMapping_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    gridMapping_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    gridMapping_->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    gridMapping_->horizontalHeader()->setSectionResizeMode(3, QHeaderView::Stretch);
    gridMapping_->verticalHeader()->hide();
    connect(gridMapping_, &QTableWidget::cellChanged, this, &TF_ImportWizard::mappingCellChanged);
    v->addWidget(gridMapping_);

    auto* open = Button(QStringLiteral("打开文件"), QStringLiteral("btnOpenFile"));
    connect(open, &QPushButton::clicked, this, &TF_ImportWizard::chooseFile);
    btnNext3_ = Button(QStringLiteral("下一步"), QStringLiteral("btnNext3"));
    connect(btnNext3_, &QPushButton::clicked, this, &TF_ImportWizard::goToData);
    auto* cancel = Button(QStringLiteral("取消"), QStringLiteral("btnCancel3"));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* row = new QHBoxLayout;
    // Without a class step the box is not created and chkAutoCode_ stays null, which goToData()
    // and runImport() read as "no automatic numbering".
    if (hasClassStep()) {
        chkAutoCode_ = new QCheckBox(QStringLiteral("自动编号"));
        chkAutoCode_->setObjectName(QStringLiteral("chkAutoCode"));
        chkAutoCode_->setChecked(true);
        row->addWidget(chkAutoCode_);
    }
    row->addStretch();
    row->addWidget(open);
    if (hasClassStep()) {
        auto* prev = Button(QStringLiteral("上一步"), QStringLiteral("btnPrev3"));
        // Going back keeps the mapping for the moment; goToFields() clears it when the operator
        // comes forward again.
        connect(prev, &QPushButton::clicked, this, [this] { pages_->setCurrentIndex(PageClass); });
        row->addWidget(prev);
    }
    row->addWidget(btnNext3_);
    row->addWidget(cancel);
    v->addLayout(row);
    pages_->addWidget(page);
}

void TF_ImportWizard::buildDataPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("pageData"));
    auto* v = new QVBoxLayout(page);
    const QString noun = ImportInfo(kind_).noun;
    lblDataTitle_ = Title(QStringLiteral("选择要导入的 ") + noun + QStringLiteral("资料"),
                          QStringLiteral("lblDataTitle"));
    v->addWidget(lblDataTitle_);
    if (!hasClassStep())
        v->addWidget(
            new QLabel(QStringLiteral("说明：不能导入重复的") + noun + QStringLiteral("名称")));
    // The columns hold the tick, the state icon, the label and the import state. With a class step
    // the label column is headed as a code, otherwise as a name.
    gridData_ = new QTableWidget(0, 4);
    gridData_->setObjectName(QStringLiteral("gridData"));
    gridData_->setHorizontalHeaderLabels(
        {QString(), QString(),
         hasClassStep() ? noun + QStringLiteral("编号") : noun + QStringLiteral("名称"),
         QStringLiteral("导入状态")});
    gridData_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    gridData_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    gridData_->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    gridData_->horizontalHeader()->setSectionResizeMode(3, QHeaderView::Stretch);
    gridData_->verticalHeader()->hide();
    connect(gridData_, &QTableWidget::cellChanged, this, &TF_ImportWizard::previewCellChanged);
    v->addWidget(gridData_);

    auto* row = new QHBoxLayout;
    chkSelectAll_ = new QCheckBox(QStringLiteral("全选"));
    chkSelectAll_->setObjectName(QStringLiteral("chkSelectAll"));
    // Ticked before the signal is connected: selectAllToggled() uses btnImport_, which is created
    // further down.
    chkSelectAll_->setChecked(true);
    connect(chkSelectAll_, &QCheckBox::toggled, this, &TF_ImportWizard::selectAllToggled);
    row->addWidget(chkSelectAll_);
    // As with chkAutoCode_, a kind without a class step has no such box, and runImport() takes
    // that as "duplicate names are not refused by option".
    if (hasClassStep()) {
        chkUniqueName_ = new QCheckBox(noun + QStringLiteral("名称不允许重复"));
        chkUniqueName_->setObjectName(QStringLiteral("chkUniqueName"));
        row->addWidget(chkUniqueName_);
    }
    row->addStretch();
    auto* prev = Button(QStringLiteral("上一步"), QStringLiteral("btnPrev4"));
    // The mapping stays as it is, so the operator can correct it and build the preview again.
    connect(prev, &QPushButton::clicked, this, [this] { pages_->setCurrentIndex(PageFields); });
    btnImport_ = Button(QStringLiteral("导入"), QStringLiteral("btnImport"));
    connect(btnImport_, &QPushButton::clicked, this, &TF_ImportWizard::runImport);
    auto* cancel = Button(QStringLiteral("取消"), QStringLiteral("btnCancel4"));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    row->addWidget(prev);
    row->addWidget(btnImport_);
    row->addWidget(cancel);
    v->addLayout(row);
    pages_->addWidget(page);
}

int TF_ImportWizard::currentPage() const {
    return pages_->currentIndex();
}

// Has to run at each opening, since the window object and its pages can hold the state of the
// previous import. Goods start on the intro page, members on the class page and the other kinds
// directly on the mapping page.
void TF_ImportWizard::Activate() {
    preview_.clear();
    gridData_->setRowCount(0);
    if (isGoods()) {
        pages_->setCurrentIndex(PageIntro);
        // The stored mapping of a goods import is cleared later, when goToFields() is reached.
        gridMapping_->setRowCount(0);
    } else if (isMembers()) {
        // The class step over the member classes, the first proposed; numbering and
        // ticking all are on again at every opening.
        pages_->setCurrentIndex(PageClass);
        ClearImportMapping();
        loadMapping();
        chkAutoCode_->setChecked(true);
        chkSelectAll_->setChecked(true);
        btnNext2_->setEnabled(true);
        OpenMemberClassList();
        if (gridClass_->rowCount() > 0) gridClass_->view()->selectRow(0);
        // Called directly as well, because selecting a row need not signal a change: the list can
        // be empty, or the first row can be current already. Code and label would then keep their
        // old values.
        memberClassChanged();
    } else {
        pages_->setCurrentIndex(PageFields);
        // There is nothing to preview until openWorkbook() has read a file.
        btnNext3_->setEnabled(false);
        ClearImportMapping();
        loadMapping();
    }
}

// Accepting and rejecting a dialog both end here, so the connection is closed on either way out.
void TF_ImportWizard::done(int result) {
    // The wizard's connection to a workbook never outlives it.
    CloseExcelConnection();
    BaseWindow::done(result);
}

// --- class page ---------------------------------------------------------------------

void TF_ImportWizard::startClassPage() {
    pages_->setCurrentIndex(PageClass);
    treeClass_->clear();
    // The earlier choice is dropped, so that a class table without a usable class leaves the next
    // button off and nothing selected.
    classKey_.clear();
    classSn_.clear();
    lblClassName_->clear();
    btnNext2_->setEnabled(false);

    const QList<GoodsClassRow> rows = LoadGoodsClasses();
    QHash<qint64, QTreeWidgetItem*> items;
    for (const GoodsClassRow& r : rows) {
        auto* item = new QTreeWidgetItem(QStringList{r.name});
        // The three roles hold the key, the code and the parent key. The keys are kept as text
        // because classKey_ is text and the root is recognised by "0".
        item->setData(0, Qt::UserRole, QString::number(r.cid));
        item->setData(0, Qt::UserRole + 1, r.sn);
        item->setData(0, Qt::UserRole + 2, QString::number(r.pid));
        items.insert(r.cid, item);
    }
    // Linked in a second pass, since a parent can come after its child in id order. A row without
    // a known parent, or with itself as parent, goes to the top level.
    for (const GoodsClassRow& r : rows) {
        QTreeWidgetItem* parent = items.value(r.pid);
        if (parent && parent != items.value(r.cid))
            parent->addChild(items.value(r.cid));
        else
            treeClass_->addTopLevelItem(items.value(r.cid));
    }
    treeClass_->expandAll();

    // The first class without subclasses is proposed.
    for (QTreeWidgetItemIterator it(treeClass_); *it; ++it) {
        // The test on the parent key leaves out a root that has no classes yet. With A and B below
        // the root and A1 below A, the search passes root and A and proposes A1.
        if ((*it)->childCount() == 0 && (*it)->data(0, Qt::UserRole + 2).toString() != "0") {
            treeClass_->setCurrentItem(*it);
            // Setting the current item raises no click, so the choice is taken over by hand.
            classClicked(*it);
            break;
        }
    }
}

void TF_ImportWizard::classClicked(QTreeWidgetItem* item) {
    // Only a class without subclasses receives goods; the root has no code.
    if (!item || item->childCount() > 0 || item->data(0, Qt::UserRole + 2).toString() == "0") {
        // The key, code and label of the last valid class stay as they are; the disabled button
        // keeps the operator from going on with them from here.
        btnNext2_->setEnabled(false);
        return;
    }
    classKey_ = item->data(0, Qt::UserRole).toString();
    classSn_ = item->data(0, Qt::UserRole + 1).toString();
    lblClassName_->setText(item->text(0));
    btnNext2_->setEnabled(true);
}

// Members need the code alone, so classKey_ is not set. With no current row both the code and the
// label are emptied.
void TF_ImportWizard::memberClassChanged() {
    const int row = gridClass_->currentRow();
    classSn_ = row < 0 ? QString() : gridClass_->value(row, QStringLiteral("hl_sn")).toString();
    lblClassName_->setText(row < 0 ? QString()
                                   : gridClass_->value(row, QStringLiteral("hl_name")).toString());
}

void TF_ImportWizard::goToFields() {
    lblFieldsTitle_->setText(isMembers() ? QStringLiteral("请选择要导入的字段")
                                         : QStringLiteral("第二步：请选择要导入的字段"));
    // Coming from the class page starts the mapping afresh: the old rows are dropped and the next
    // button stays off until a workbook is opened again.
    ClearImportMapping();
    loadMapping();
    pages_->setCurrentIndex(PageFields);
    btnNext3_->setEnabled(false);
}

// --- mapping page -------------------------------------------------------------------

void TF_ImportWizard::chooseFile() {
    const QString path = ChooseOpenFile(this, FileKind::Workbook);
    // An empty path means that the operator cancelled; the current file and mapping then stay.
    if (!path.isEmpty()) openWorkbook(path);
}

void TF_ImportWizard::openWorkbook(const QString& path) {
    path_ = path;
    sheet_ = WorkbookSheetName(path);
    const WorkbookColumns cols = ReadImportColumns(kind_, path);
    // The next button is not enabled by a failed read, and the message carries the reason found
    // for this file as its detail.
    if (!cols.ok) {
        Prompt::InfoDetail(kImportNotExcelText, ImportSheetProblem(path), this);
        return;
    }
    // The reader's result supplies the count for the title, for example "共12个字段" for 12 columns;
    // the rows come from LoadImportMapping().
    lblFieldsTitle_->setText(QStringLiteral("请选择要导入的字段（共") +
                             QString::number(cols.columnCount) + QStringLiteral("个字段）"));
    loadMapping();
    btnNext3_->setEnabled(true);
}

void TF_ImportWizard::loadMapping() {
    // setItem() raises cellChanged, and without the flag mappingCellChanged() would store each
    // tick as if the operator had set it.
    filling_ = true;
    const QList<ImportField> fields = ImportFields(kind_);
    const QList<MappingRow> rows = LoadImportMapping();
    gridMapping_->setRowCount(rows.size());
    // Apart from customers, a field can be chosen for ticked rows only, and removing the tick
    // empties the choice. Customer rows keep their box enabled in either state.
    const bool rules = kind_ != ImportKind::Kh;
    for (int i = 0; i < rows.size(); ++i) {
        const MappingRow& r = rows.at(i);
        auto* tick = new QTableWidgetItem;
        // The id of the stored row travels with the tick, so a change finds its row without
        // relying on the table position.
        tick->setData(Qt::UserRole, r.id);
        tick->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        tick->setCheckState(r.selected ? Qt::Checked : Qt::Unchecked);
        gridMapping_->setItem(i, 0, tick);
        auto* image = new QTableWidgetItem;
        image->setFlags(Qt::ItemIsEnabled);
        gridMapping_->setItem(i, 1, image);
        auto* caption = new QTableWidgetItem(r.excelField);
        caption->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        gridMapping_->setItem(i, 2, caption);

        auto* combo = new QComboBox;
        combo->setObjectName(QStringLiteral("cbField") + QString::number(i));
        // The first entry is empty and stands for "no field".
        combo->addItem(QString(), QString());
        for (const ImportField& f : fields) combo->addItem(f.fieldName, f.fieldId);
        // findData() gives -1 for a field that is not in the list; qMax turns that into 0, the
        // empty entry.
        combo->setCurrentIndex(qMax(0, combo->findData(r.fieldId)));
        combo->setEnabled(!rules || r.selected);
        // Copied, because the lambda runs long after the list that r refers to is gone.
        const int id = r.id;
        // Connected after the index is set, so the initial choice is not written back.
        connect(combo, &QComboBox::currentIndexChanged, this, [this, combo, id] {
            if (!filling_) SetMappingField(id, combo->currentData().toString());
        });
        gridMapping_->setCellWidget(i, 3, combo);
    }
    filling_ = false;
}

void TF_ImportWizard::mappingCellChanged(int row, int column) {
    // The other columns carry nothing the operator edits through cells; the field box has its own
    // handler.
    if (filling_ || column != 0) return;
    QTableWidgetItem* tick = gridMapping_->item(row, 0);
    const bool on = tick->checkState() == Qt::Checked;
    const bool rules = kind_ != ImportKind::Kh;
    SetMappingSelected(tick->data(Qt::UserRole).toInt(), on, rules);
    auto* combo = qobject_cast<QComboBox*>(gridMapping_->cellWidget(row, 3));
    // For customers the stored tick is all there is to do.
    if (!combo || !rules) return;
    // The flag silences the box's own handler during the reset, so SetMappingField() is not called
    // for a choice the operator did not make.
    filling_ = true;
    if (!on) combo->setCurrentIndex(0);
    filling_ = false;
    combo->setEnabled(on);
    // After a tick the operator can choose the field at once.
    if (on) combo->setFocus();
}

// --- preview page -------------------------------------------------------------------

void TF_ImportWizard::goToData() {
    PreviewOptions o;
    o.tickAll = chkSelectAll_->isChecked();
    o.autoCode = chkAutoCode_ && chkAutoCode_->isChecked();
    o.classKey = classKey_;
    // Asked before the page changes, so a refused operator is still on the mapping page where the
    // choices can be corrected.
    if (const QString why = PreviewRefusal(kind_, o); !why.isEmpty()) {
        Prompt::Info(why, this);
        return;
    }
    pages_->setCurrentIndex(PageData);
    try {
        preview_ = BuildImportPreview(kind_, path_, o);
    } catch (const DbError& e) {
        // After a failure the title counts 0 records and the error has been shown; the operator
        // can go back to the mapping.
        preview_.clear();
        Prompt::Error(e.message(), this);
    }
    lblDataTitle_->setText(QStringLiteral("选择要导入的 ") + ImportInfo(kind_).noun +
                           QStringLiteral("资料（共") + QString::number(preview_.size()) +
                           QStringLiteral("条记录）"));
    // An earlier click on the select-all box may have switched the button off; a new preview
    // starts with it on.
    btnImport_->setEnabled(true);
    loadPreview();
}

void TF_ImportWizard::loadPreview() {
    // Filling the tick cells raises cellChanged, which previewCellChanged() would otherwise store
    // as a choice of the operator.
    filling_ = true;
    const QList<PreviewRow> rows = LoadImportPreview();
    gridData_->setRowCount(rows.size());
    for (int i = 0; i < rows.size(); ++i) {
        const PreviewRow& r = rows.at(i);
        auto* tick = new QTableWidgetItem;
        tick->setData(Qt::UserRole, r.id);
        tick->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        tick->setCheckState(r.selected ? Qt::Checked : Qt::Unchecked);
        gridData_->setItem(i, 0, tick);
        auto* image = new QTableWidgetItem;
        image->setIcon(StatusIcon(this, r.image));
        // The number is kept beside the icon, so the state can be read from the cell without
        // comparing pictures.
        image->setData(Qt::UserRole, r.image);
        image->setFlags(Qt::ItemIsEnabled);
        gridData_->setItem(i, 1, image);
        for (int c : {2, 3}) {
            auto* item = new QTableWidgetItem(c == 2 ? r.label : r.status);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            gridData_->setItem(i, c, item);
        }
    }
    filling_ = false;
}

void TF_ImportWizard::previewCellChanged(int row, int column) {
    if (filling_ || column != 0) return;
    QTableWidgetItem* tick = gridData_->item(row, 0);
    // The tick goes to the stored row by its id at once, so a later loadPreview() shows it again.
    SetPreviewSelected(tick->data(Qt::UserRole).toInt(), tick->checkState() == Qt::Checked);
}

void TF_ImportWizard::selectAllToggled(bool on) {
    // For customers the box still counts in goToData(), where it decides whether a new preview
    // starts ticked.
    if (kind_ == ImportKind::Kh) return;  // the customer wizard ticks rows one by one
    // The store is changed first and the table filled from it, instead of setting each tick cell
    // and handling a signal for each.
    SetAllPreviewSelected(on);
    btnImport_->setEnabled(on);
    loadPreview();
}

void TF_ImportWizard::runImport() {
    ImportOptions o;
    // The options are read again here, because the unique-name box stands on this page. A box that
    // the kind does not have counts as off.
    o.autoCode = chkAutoCode_ && chkAutoCode_->isChecked();
    o.uniqueName = chkUniqueName_ && chkUniqueName_->isChecked();
    o.classKey = classKey_;
    o.classSn = classSn_;
    ImportSummary s;
    try {
        s = RunImport(kind_, path_, preview_, o);
    } catch (const DbError& e) {
        // Nothing was written: the import ran in one transaction.
        loadPreview();
        Prompt::Error(e.message(), this);
        return;
    }
    // With nothing to import the window stays open, and neither the table nor the target list is
    // refreshed.
    if (s.noData) {
        Prompt::Info(kImportNoDataText, this);
        return;
    }
    // Refreshed before the message, so the table behind it already shows the new icons and states.
    loadPreview();
    // The counts above the rows that were imported or refused, each with its outcome,
    // in a window wide enough for the longest reason.
    QList<QStringList> results;
    for (const PreviewRow& r : LoadImportPreview())
        if (!r.status.isEmpty()) results << QStringList{r.label, r.status};
    Prompt::InfoTable(ImportSummaryText(s),
                      {gridData_->horizontalHeaderItem(2)->text(), QStringLiteral("导入状态")},
                      results, this);
    ReopenImportTargetQuery(kind_);
    // The member wizard closes after its run; the member window lists the new members.
    if (isMembers()) accept();
}

}  // namespace jxc
