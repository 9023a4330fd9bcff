// The helpers of helpers.h, combo_fit.h and grid_fit.h that press, read or measure widgets:
// built into the window tests' support only.
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QTableView>

#include "combo_fit.h"
#include "datagrid.h"
#include "grid_fit.h"
#include "helpers.h"
#include "pixels.h"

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

void TypeFileName(QFileDialog* dialog, const QString& folder, const QString& name) {
    dialog->setDirectory(folder);
    dialog->show();
    // Active, with the focus in the name box: a dialog whose box has not the focus takes a
    // file selected in its list for a click there and writes its name into the box.
    dialog->activateWindow();
    QElapsedTimer waited;
    waited.start();
    while (!dialog->isActiveWindow() && waited.elapsed() < 2000) QApplication::processEvents();
    auto* edit = child<QLineEdit>(dialog, "fileNameEdit");
    if (!edit) return;
    edit->setFocus();
    EXPECT_TRUE(edit->hasFocus());
    edit->clear();
    for (const QChar ch : name) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(edit, &press);
    }
    EXPECT_EQ(edit->text(), name);
    // Unhandled by the box, Enter goes on to the dialog, which presses its default button.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(edit, &enter);
}

void ClickLink(QLabel* label) {
    const QRect text = label->contentsRect();
    const QPoint at(text.left() + label->fontMetrics().averageCharWidth() / 2 + 1,
                    text.center().y());
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent e(type, QPointF(at), label->mapToGlobal(QPointF(at)), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                      Qt::NoModifier);
        QApplication::sendEvent(label, &e);
    }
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

namespace {

QRect comboTextField(const QComboBox* box) {
    QStyleOptionComboBox option;
    option.initFrom(box);
    option.editable = box->isEditable();
    option.frame = box->hasFrame();
    return box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField,
                                        box);
}

// The width of the columns holding ink: pixels standing out from the ground by 1.5:1 or more.
int inkWidth(const QImage& image, const QColor& ground) {
    int left = -1, right = -1;
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            if (Skins::ContrastRatio(QColor::fromRgb(image.pixel(x, y)), ground) >= 1.5) {
                if (left < 0) left = x;
                right = x;
                break;
            }
    return left < 0 ? 0 : right - left + 1;
}

// How many columns of ink the text as shown (grabbed inside its text field) falls short of the
// same text drawn on its own in the colours it is shown in (dimmed in a disabled control), so
// that its smoothed edges count alike.
int InkShortOf(const QImage& shown, const QString& text, const QFont& font) {
    if (text.isEmpty()) return 0;
    const QColor ground = Background(shown);
    const QColor ink = StrongestInk(shown, shown.rect(), ground);
    const QFontMetrics metrics(font);
    QImage alone(metrics.horizontalAdvance(text) + 8, metrics.height() + 4, QImage::Format_RGB32);
    alone.fill(ground);
    {
        QPainter painter(&alone);
        painter.setFont(font);
        painter.setPen(ink);
        painter.drawText(4, 2 + metrics.ascent(), text);
    }
    return qMax(0, inkWidth(alone, ground) - inkWidth(shown, ground));
}

}  // namespace

QStringList CutComboItems(const QComboBox* box) {
    const QRect field = comboTextField(box);
    QStringList cut;
    for (int i = 0; i < box->count(); ++i)
        if (box->fontMetrics().horizontalAdvance(box->itemText(i)) > field.width())
            cut << box->itemText(i);
    return cut;
}

int CutTextColumns(QComboBox* box) {
    return InkShortOf(box->grab().toImage().copy(comboTextField(box)), box->currentText(),
                      box->font());
}

QRect TextBoxField(const QLineEdit* box) {
    // The frame option the box paints itself with.
    QStyleOptionFrame option;
    option.initFrom(box);
    option.rect = box->contentsRect();
    option.lineWidth =
        box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box) : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    if (box->isReadOnly()) option.state |= QStyle::State_ReadOnly;
    option.features = QStyleOptionFrame::None;
    const QRect contents = box->style()->subElementRect(QStyle::SE_LineEditContents, &option, box);
    const QMargins text = box->textMargins();
    // Qt keeps 2 pixels between the contents and the text on either side.
    return contents.adjusted(text.left() + 2, text.top(), -text.right() - 2, -text.bottom());
}

int CutTypedColumns(QLineEdit* box, const QString& text) {
    const QSignalBlocker quiet(box);
    const QString was = box->text();
    const int cursor = box->cursorPosition();
    box->setText(text);
    const QImage shown = box->grab().toImage().copy(TextBoxField(box));
    box->setText(was);
    box->setCursorPosition(cursor);
    return InkShortOf(shown, text, box->font());
}

namespace {

// The columns of the box's field its cursor may cover now (a box with the focus draws it).
std::pair<int, int> cursorColumns(const QLineEdit* box, const QRect& field) {
    const QRect cursor = box->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    return {cursor.left() - field.left() - 1, cursor.right() - field.left() + 1};
}

// Whether the field grabbed from the text's start, moved left by shift columns, is the field
// grabbed as typed, the columns the cursor covers in either left out.
bool sameMoved(const QImage& typed, std::pair<int, int> typedCursor, const QImage& fromStart,
               std::pair<int, int> startCursor, int shift) {
    for (int x = 0; x + shift < typed.width(); ++x) {
        if (x >= typedCursor.first && x <= typedCursor.second) continue;
        if (x + shift >= startCursor.first && x + shift <= startCursor.second) continue;
        for (int y = 0; y < typed.height(); ++y)
            if (typed.pixel(x, y) != fromStart.pixel(x + shift, y)) return false;
    }
    return true;
}

}  // namespace

int TypedScroll(QLineEdit* box, const QString& text) {
    const QSignalBlocker quiet(box);
    const QString was = box->text();
    const int cursor = box->cursorPosition();
    box->setText(text);
    const QRect field = TextBoxField(box);
    const QImage typed = box->grab().toImage().copy(field);
    const auto typedCursor = cursorColumns(box, field);
    // With the cursor before it the box shows the text from its first column.
    box->setCursorPosition(0);
    const QImage fromStart = box->grab().toImage().copy(field);
    const auto startCursor = cursorColumns(box, field);
    box->setText(was);
    box->setCursorPosition(cursor);
    for (int shift = 0; shift < typed.width(); ++shift)
        if (sameMoved(typed, typedCursor, fromStart, startCursor, shift)) return shift;
    return typed.width();
}

int CutShownColumns(QAbstractSpinBox* box) {
    const QLineEdit* edit = box->findChild<QLineEdit*>();
    if (!edit) return 0;
    return InkShortOf(box->grab(edit->geometry()).toImage().copy(TextBoxField(edit)), box->text(),
                      box->font());
}

QStringList CutColumns(const QHeaderView* header) {
    QStringList cut;
    const int width = header->viewport()->width();
    for (int i = 0; i < header->count(); ++i) {
        if (header->isSectionHidden(i)) continue;
        const int left = header->sectionViewportPosition(i);
        if (left < 0 || left + header->sectionSize(i) > width)
            cut << header->model()->headerData(i, header->orientation()).toString();
    }
    return cut;
}

QStringList CutCellTexts(const QAbstractItemView* view, int column) {
    // The item delegate keeps a margin on either side of the text.
    const int margins = 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1);
    const QAbstractItemModel* m = view->model();
    QStringList cut;
    for (int r = 0; r < m->rowCount(view->rootIndex()); ++r) {
        const QModelIndex i = m->index(r, column, view->rootIndex());
        const QString text = i.data().toString();
        if (view->fontMetrics().horizontalAdvance(text) + margins > view->visualRect(i).width())
            cut << text;
    }
    return cut;
}

int WholeRowsShown(const QAbstractItemView* view, bool* partRow) {
    const int height = view->viewport()->height();
    const QAbstractItemModel* m = view->model();
    int whole = 0;
    bool part = false;
    for (int r = 0; r < m->rowCount(view->rootIndex()); ++r) {
        const QRect rect = view->visualRect(m->index(r, 0, view->rootIndex()));
        if (rect.top() < 0 || rect.top() >= height) continue;
        if (rect.bottom() < height)
            ++whole;
        else
            part = true;
    }
    if (partRow) *partRow = part;
    return whole;
}

QStringList CutFooterTexts(const DataGrid* grid) {
    auto* footer = grid->findChild<QWidget*>(QStringLiteral("gridFooter"));
    const QTableView* view = grid->view();
    const QHeaderView* header = view->horizontalHeader();
    if (!footer) return {};
    const QImage image = footer->grab().toImage();
    const qreal ratio = image.devicePixelRatio();
    // The footer draws the cells under the view's viewport, each text 4 pixels in from
    // either side of its cell, clipped to it.
    const QRect area(view->viewport()->x(), 0, view->viewport()->width(), footer->height());
    QStringList cut;
    for (int c = 0; c < header->count(); ++c) {
        const QString text = grid->footerText(c);
        if (text.isEmpty() || header->isSectionHidden(c)) continue;
        const QRect cell(area.x() + header->sectionViewportPosition(c), 0, header->sectionSize(c),
                         footer->height());
        const QRect inner = cell.adjusted(4, 1, -4, -1).intersected(area);
        const QRect pixels =
            QRectF(QPointF(inner.topLeft()) * ratio, QSizeF(inner.size()) * ratio).toRect();
        const auto [first, last] = InkSpan(image, pixels);
        const bool spans = first < 0 || (first <= pixels.left() + int(2 * ratio) &&
                                         last >= pixels.right() - int(2 * ratio));
        if (spans || footer->fontMetrics().horizontalAdvance(text) + 8 > cell.width()) cut << text;
    }
    return cut;
}

bool LabelFits(const QLabel* label) {
    const QMargins m = label->contentsMargins();
    return label->fontMetrics().horizontalAdvance(label->text()) + m.left() + m.right() +
               2 * label->margin() <=
           label->width();
}

}  // namespace jxc::test
