/*
 * Window that edits the label layout. The constructor builds the fields in four groups and
 * connects their change signals to the overlap warning; Activate then loads the stored layout into
 * them. layout and setLayout are the only bridge between the fields and a LabelLayout: saving, the
 * overlap check and the test print all read the fields through layout, so they work on what is on
 * screen, stored or not. A new layout value must be added to both.
 */
#include "tmset.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "dberror.h"
#include "prompt.h"
#include "skins.h"
#include "tmdy_barcode_logic.h"
#include "tmdy_print.h"

namespace jxc {

TF_Tmset* F_Tmset = nullptr;

namespace {

QSpinBox* spin(const char* name, int min, int max) {
    auto* s = new QSpinBox;
    s->setObjectName(QLatin1String(name));
    // The range also corrects what setLayout puts in: a value below `min` or above `max` is moved
    // to the nearest limit.
    s->setRange(min, max);
    return s;
}

QComboBox* alignBox(const char* name) {
    auto* c = new QComboBox;
    c->setObjectName(QLatin1String(name));
    // The position in the list is the stored alignment value, 0 centred, 1 left, 2 right, as the
    // drawing code tests it. Reordering the entries would change the meaning of stored layouts.
    c->addItems({QStringLiteral("居中"), QStringLiteral("左对齐"), QStringLiteral("右对齐")});
    return c;
}

QCheckBox* check(const char* name, const QString& text) {
    auto* c = new QCheckBox(text);
    c->setObjectName(QLatin1String(name));
    return c;
}

QPlainTextEdit* textBox(const char* name) {
    auto* t = new QPlainTextEdit;
    t->setObjectName(QLatin1String(name));
    t->setMaximumHeight(60);
    return t;
}

}  // namespace

TF_Tmset::TF_Tmset(QWidget* parent) : BaseWindow(parent) {
    setObjectName(QStringLiteral("F_Tmset"));
    setWindowTitle(QStringLiteral("Tarvex条码打印"));
    const int px = kLabelPixelMax;

    width_ = spin("tm_width", 1, kLabelPaperMax);
    height_ = spin("tm_height", 1, kLabelPaperMax);
    num_ = spin("tm_num", 1, kLabelPerRowMax);
    padding_ = spin("tm_padding", 0, px);
    titleDisp_ = check("tm_titledisp", QStringLiteral("显示条码标题"));
    title_ = textBox("tm_title");
    titleLeft_ = spin("tm_titleleft", 0, px);
    titleTop_ = spin("tm_titletop", 0, px);
    titlePadding_ = spin("tm_titlepadding", 0, px);
    titleAlign_ = alignBox("tm_titlealign");
    code_ = new QLineEdit;
    code_->setObjectName(QStringLiteral("tm_code"));
    code_->setMaxLength(kLabelTextMax);
    codeLeft_ = spin("tm_codeleft", 0, px);
    codeTop_ = spin("tm_codetop", 0, px);
    codeHeight_ = spin("tm_codeheight", 0, px);
    codeType_ = new QComboBox;
    codeType_->setObjectName(QStringLiteral("tm_codetype"));
    // The position in this list is the type number handed to EncodeBarcode, so the order must stay
    // that of BarcodeTypeNames.
    codeType_->addItems(BarcodeTypeNames());
    codeDisp_ = check("tm_codedisp", QStringLiteral("显示条码内容"));
    footDisp_ = check("tm_footdisp", QStringLiteral("显示条码脚注"));
    foot_ = textBox("tm_foot");
    footLeft_ = spin("tm_footleft", 0, px);
    footTop_ = spin("tm_foottop", 0, px);
    footPadding_ = spin("tm_footpadding", 0, px);
    footAlign_ = alignBox("tm_footalign");

    // A group of rows with its own "应用(F5)" at the bottom.
    int groupNo = 0;
    // Numbers the groups as it is called, so the order of the four calls below decides the names
    // gb1 to gb4 and btnApply1 to btnApply4. A row with an empty label lets its widget span both
    // columns, as the check boxes do.
    const auto group = [this, &groupNo](const QString& title,
                                        const QList<QPair<QString, QWidget*>>& rows) {
        auto* box = new QGroupBox(title);
        box->setObjectName(QStringLiteral("gb%1").arg(++groupNo));
        auto* form = new QFormLayout(box);
        for (const auto& [label, w] : rows) {
            if (label.isEmpty())
                form->addRow(w);
            else
                form->addRow(label, w);
        }
        auto* apply = new QPushButton(QStringLiteral("应用(F5)"));
        apply->setObjectName(QStringLiteral("btnApply%1").arg(groupNo));
        // Saves the whole layout, not just this group. The result is dropped because save reports
        // a failure itself and the window stays open either way.
        connect(apply, &QPushButton::clicked, this, [this] { save(); });
        form->addRow(QString(), apply);
        // Only the first group's button is registered; since all four do the same, it stands for
        // any of them.
        if (groupNo == 1) setMainButton(apply);
        return box;
    };
    // Matches LabelCell, which ignores the gap unless a row holds at least two labels.
    auto* note = new QLabel(QStringLiteral("每行打印2枚以上条码才有效"));
    auto* paddingRow = new QWidget;
    auto* paddingLay = new QHBoxLayout(paddingRow);
    paddingLay->setContentsMargins(0, 0, 0, 0);
    paddingLay->addWidget(padding_);
    paddingLay->addWidget(note);
    QGroupBox* paper = group(QStringLiteral("1、打印纸张设置"),
                             {{QStringLiteral("纸张宽度(毫米)："), width_},
                              {QStringLiteral("纸张高度(毫米)："), height_},
                              {QStringLiteral("每行打印条码数："), num_},
                              {QStringLiteral("条码间距(像素)："), paddingRow}});
    QGroupBox* titleBox =
        group(QStringLiteral("2、条码标题设置"), {{QString(), titleDisp_},
                                                  {QStringLiteral("标题内容："), title_},
                                                  {QStringLiteral("左边距："), titleLeft_},
                                                  {QStringLiteral("上边距："), titleTop_},
                                                  {QStringLiteral("行间距："), titlePadding_},
                                                  {QStringLiteral("对齐方式："), titleAlign_}});
    QGroupBox* codeBox =
        group(QStringLiteral("3、条码设置"), {{QStringLiteral("条码内容："), code_},
                                              {QStringLiteral("左边距："), codeLeft_},
                                              {QStringLiteral("上边距："), codeTop_},
                                              {QStringLiteral("条码高度："), codeHeight_},
                                              {QStringLiteral("条码类型："), codeType_},
                                              {QString(), codeDisp_}});
    QGroupBox* footBox =
        group(QStringLiteral("4、条码脚注设置"), {{QString(), footDisp_},
                                                  {QStringLiteral("脚注内容："), foot_},
                                                  {QStringLiteral("左边距："), footLeft_},
                                                  {QStringLiteral("上边距："), footTop_},
                                                  {QStringLiteral("行间距："), footPadding_},
                                                  {QStringLiteral("对齐方式："), footAlign_}});

    // The groups have no parent until the grid joins the window's layout, which then makes them
    // the window's children.
    auto* grid = new QGridLayout;
    grid->addWidget(paper, 0, 0);
    grid->addWidget(titleBox, 0, 1);
    grid->addWidget(codeBox, 1, 0);
    grid->addWidget(footBox, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    // Creates a button and appends it to the row, so the order of the calls is the order on
    // screen.
    const auto named = [&buttons](const char* name, const QString& text) {
        auto* b = new QPushButton(text);
        b->setObjectName(QLatin1String(name));
        buttons->addWidget(b);
        return b;
    };
    QPushButton* saveButton = named("btnSave", QStringLiteral("保存设置(F2)"));
    QPushButton* defaults = named("btnDefault", QStringLiteral("恢复默认(F3)"));
    QPushButton* test = named("btnTest", QStringLiteral("打印测试(F4)"));
    QPushButton* quit = named("btnExit", QStringLiteral("退出(Esc)"));
    overlap_ = new QLabel;
    overlap_->setObjectName(QStringLiteral("lblOverlap"));
    Skins::setTone(overlap_, TextTone::Alert);
    // Stays hidden until showOverlaps finds a pair.
    overlap_->hide();
    // Must come before the findChildren loops below: only fields already placed under this window
    // are found, and earlier the loops would connect nothing. Connecting this late also means that
    // filling the combo boxes above triggers no overlap check.
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(grid);
    lay->addWidget(overlap_);
    lay->addLayout(buttons);

    // Any change of a value may move the fields into one another.
    for (QSpinBox* s : findChildren<QSpinBox*>())
        connect(s, &QSpinBox::valueChanged, this, &TF_Tmset::showOverlaps);
    for (QCheckBox* c : findChildren<QCheckBox*>())
        connect(c, &QCheckBox::toggled, this, &TF_Tmset::showOverlaps);
    for (QComboBox* c : findChildren<QComboBox*>())
        connect(c, &QComboBox::currentIndexChanged, this, &TF_Tmset::showOverlaps);
    for (QPlainTextEdit* t : {title_, foot_})
        connect(t, &QPlainTextEdit::textChanged, this, &TF_Tmset::showOverlaps);
    // Connected by name, not by a search for QLineEdit, because every spin box contains a line
    // edit of its own that such a search would also return.
    connect(code_, &QLineEdit::textChanged, this, &TF_Tmset::showOverlaps);

    connect(saveButton, &QPushButton::clicked, this, [this] { save(); });
    connect(defaults, &QPushButton::clicked, this, &TF_Tmset::restoreDefaults);
    connect(test, &QPushButton::clicked, this, &TF_Tmset::printTest);
    connect(quit, &QPushButton::clicked, this, &QDialog::reject);
}

void TF_Tmset::keyPressEvent(QKeyEvent* event) {
    // F2 saves, F3 restores the defaults, F4 prints the test label; F5 applies.
    if (event->modifiers() == Qt::NoModifier) {
        // Handled keys return at once and do not reach the base class. The others, and the same
        // keys with a modifier such as Ctrl+F2, are passed on to BaseWindow.
        switch (event->key()) {
            case Qt::Key_F2:
                save();
                return;
            case Qt::Key_F3:
                restoreDefaults();
                return;
            case Qt::Key_F4:
                printTest();
                return;
            default:
                break;
        }
    }
    BaseWindow::keyPressEvent(event);
}

// Takes a snapshot of the fields without checking them; refusing values is left to
// SaveLabelLayout.
LabelLayout TF_Tmset::layout() const {
    LabelLayout l;
    l.width = width_->value();
    l.height = height_->value();
    l.num = num_->value();
    l.padding = padding_->value();
    l.titleDisp = titleDisp_->isChecked();
    l.title = title_->toPlainText();
    l.titleLeft = titleLeft_->value();
    l.titleTop = titleTop_->value();
    l.titlePadding = titlePadding_->value();
    l.titleAlign = titleAlign_->currentIndex();
    l.code = code_->text();
    l.codeLeft = codeLeft_->value();
    l.codeTop = codeTop_->value();
    l.codeHeight = codeHeight_->value();
    l.codeType = codeType_->currentIndex();
    l.codeDisp = codeDisp_->isChecked();
    l.footDisp = footDisp_->isChecked();
    l.foot = foot_->toPlainText();
    l.footLeft = footLeft_->value();
    l.footTop = footTop_->value();
    l.footPadding = footPadding_->value();
    l.footAlign = footAlign_->currentIndex();
    return l;
}

// Fills the fields one by one, and each one that changes fires showOverlaps on a mix of old and
// new values. The check after the last change sees the complete layout, so the warning ends up
// right.
void TF_Tmset::setLayout(const LabelLayout& l) {
    width_->setValue(l.width);
    height_->setValue(l.height);
    num_->setValue(l.num);
    padding_->setValue(l.padding);
    titleDisp_->setChecked(l.titleDisp);
    title_->setPlainText(l.title);
    titleLeft_->setValue(l.titleLeft);
    titleTop_->setValue(l.titleTop);
    titlePadding_->setValue(l.titlePadding);
    // An index outside the list would leave the box without a selection, and layout would then
    // read -1. A stored 7 becomes 2, a stored -1 becomes 0.
    titleAlign_->setCurrentIndex(std::clamp(l.titleAlign, 0, 2));
    code_->setText(l.code);
    codeLeft_->setValue(l.codeLeft);
    codeTop_->setValue(l.codeTop);
    codeHeight_->setValue(l.codeHeight);
    // Limits the type to 0 to 22, the positions the list has.
    codeType_->setCurrentIndex(std::clamp(l.codeType, 0, BarcodeTypeCount - 1));
    codeDisp_->setChecked(l.codeDisp);
    footDisp_->setChecked(l.footDisp);
    foot_->setPlainText(l.foot);
    footLeft_->setValue(l.footLeft);
    footTop_->setValue(l.footTop);
    footPadding_->setValue(l.footPadding);
    footAlign_->setCurrentIndex(std::clamp(l.footAlign, 0, 2));
}

// When loading fails, the error is shown and the fields keep what they held, since setLayout is
// not reached.
void TF_Tmset::Activate() {
    try {
        setLayout(LoadLabelLayout());
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
    }
}

// True only when the layout was stored. A refusal text and a DbError are both shown here, so
// callers need no message of their own.
bool TF_Tmset::save() {
    try {
        if (const QString r = SaveLabelLayout(layout()); !r.isEmpty()) {
            Prompt::Info(r, this);
            return false;
        }
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
        return false;
    }
    return true;
}

void TF_Tmset::showOverlaps() {
    // Encodes the test label anew on each call, that is on every keystroke in a text field.
    const QStringList pairs = LabelOverlaps(layout());
    // The text is set even without pairs; the label is then hidden, so the incomplete sentence is
    // not seen.
    overlap_->setText(QStringLiteral("注意：") + pairs.join(QStringLiteral("、")) +
                      QStringLiteral("互相重叠，打印时会互相遮盖！"));
    overlap_->setVisible(!pairs.isEmpty());
}

void TF_Tmset::restoreDefaults() {
    // Changes the fields only. The stored layout stays as it was until the operator saves.
    setLayout(DefaultLabelLayout());
}

void TF_Tmset::printTest() {
    const LabelLayout l = layout();
    // Uses the typed content when the chosen type can encode it, otherwise the type's own sample,
    // so the label may show other digits than the field.
    const QString content = TestLabelContent(l.codeType, l.code);
    // The content also fills the place of the goods code, so that an entry in the table of
    // failures would name it.
    PreviewLabels(l, {LabelItem{content, content}}, this);
}

}  // namespace jxc
