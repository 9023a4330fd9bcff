#include "textbox_width.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QPointer>
#include <cmath>

namespace jxc {

namespace {

// The least width the box had of its own before this rule, and the one the rule gave it.
constexpr const char* kOwnWidth = "jxcOwnLeastWidth";
constexpr const char* kRuleWidth = "jxcRuleLeastWidth";

// The column the cursor takes after the text.
constexpr int kCursor = 1;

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
    // The digits written together: a digit's advance may be a fraction of a pixel, which
    // adds up over the code (eight digits of 7.25 px take 58 px, not 8 x 7).
    const QFontMetricsF digits(box->font(), box);
    qreal written = 0;
    for (char c = '0'; c <= '9'; ++c)
        written = qMax(written, digits.horizontalAdvance(QString(chars, QLatin1Char(c))));
    // The box scrolls its text unless the text's width, rounded, and the cursor after it fit
    // between its margins.
    const int needed = int(std::ceil(written)) + kCursor;
    // Qt's least width holds one character of the widest glyph within the margins, frame and
    // padding of the look: the same margins, frame and padding around the digits.
    return box->minimumSizeHint().width() - box->fontMetrics().maxWidth() + needed;
}

void InstallTextBoxWidths() {
    static QPointer<TextBoxWidths> installed;
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!app || installed) return;
    installed = new TextBoxWidths(app);
    app->installEventFilter(installed);
}

}  // namespace jxc
