#include "textbox_width.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPointer>

namespace jxc {

namespace {

// The least width the box had of its own before this rule, and the one the rule gave it.
constexpr const char* kOwnWidth = "jxcOwnLeastWidth";
constexpr const char* kRuleWidth = "jxcRuleLeastWidth";

// Qt's own margin between a text box's frame and its text, on each side.
constexpr int kTextMargin = 2;

// The edit field of another control, which lays it out itself.
bool IsEditField(const QLineEdit* box) {
    const QWidget* parent = box->parentWidget();
    if (!parent) return false;
    if (qobject_cast<const QAbstractSpinBox*>(parent) || qobject_cast<const QComboBox*>(parent))
        return true;
    // A list's cell editor lies on the list's viewport.
    return qobject_cast<const QAbstractItemView*>(parent->parentWidget()) != nullptr;
}

void Fit(QLineEdit* box) {
    if (IsEditField(box)) return;
    int own = box->minimumWidth();
    const QVariant rule = box->property(kRuleWidth);
    if (rule.isValid() && own == rule.toInt()) own = box->property(kOwnWidth).toInt();
    const int width = TakesTyping(box) ? qMax(own, TextBoxLeastWidth(box)) : own;
    box->setProperty(kOwnWidth, own);
    box->setProperty(kRuleWidth, width);
    if (box->minimumWidth() != width) box->setMinimumWidth(width);
}

class TextBoxWidths : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::Polish:
            case QEvent::FontChange:
            case QEvent::StyleChange:
            case QEvent::ReadOnlyChange:
                if (auto* box = qobject_cast<QLineEdit*>(watched)) Fit(box);
                break;
            default:
                break;
        }
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

bool TakesTyping(const QLineEdit* box) {
    return !box->isReadOnly() && !IsEditField(box);
}

int TextBoxLeastWidth(const QLineEdit* box) {
    const int chars =
        box->maxLength() > 0 ? qMin(kGoodsCodeDigits, box->maxLength()) : kGoodsCodeDigits;
    const QFontMetrics metrics = box->fontMetrics();
    int digit = 0;
    for (char c = '0'; c <= '9'; ++c)
        digit = qMax(digit, metrics.horizontalAdvance(QLatin1Char(c)));
    const QMargins text = box->textMargins();
    const int needed = digit * chars + 2 * kTextMargin + 1 + text.left() + text.right();
    // Qt's least width holds one character of the widest glyph inside the frame and padding
    // of the look: the same frame and padding around the digits.
    return box->minimumSizeHint().width() - metrics.maxWidth() + needed;
}

void InstallTextBoxWidths() {
    static QPointer<TextBoxWidths> installed;
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!app || installed) return;
    installed = new TextBoxWidths(app);
    app->installEventFilter(installed);
}

}  // namespace jxc
