#include "taken_box.h"

#include <QLineEdit>

namespace jxc {

namespace {
const char* const kEditsProperty = "takenBoxEdits";
const char* const kCountedProperty = "takenBoxCounted";
}  // namespace

quint64 TakenBox::Edits(const QLineEdit* box) {
    return box ? box->property(kEditsProperty).toULongLong() : 0;
}

void TakenBox::CountEdits(QLineEdit* box) {
    if (!box || box->property(kCountedProperty).toBool()) return;
    box->setProperty(kCountedProperty, true);
    // The count lives on the line edit and the connection dies with it: a box may be copied
    // or moved, or outlive its line edit, without a dangling capture.
    QObject::connect(box, &QLineEdit::textEdited, box,
                     [box] { box->setProperty(kEditsProperty, Edits(box) + 1); });
}

TakenBox::TakenBox(QLineEdit* box) : box_(box) {
    CountEdits(box);
}

void TakenBox::attach(QLineEdit* box) {
    box_ = box;
    CountEdits(box);
    drop();
}

void TakenBox::take(const QString& key, const QString& text) {
    key_ = key;
    takenText_ = text;
    takenEdits_ = Edits(box_);
    if (!box_) return;
    box_->setText(text);
    box_->setCursorPosition(0);
    // A box with a shorter limit than the name would cut the text and lose the key.
    takenText_ = box_->text();
}

void TakenBox::clear() {
    drop();
    if (box_) box_->clear();
}

void TakenBox::drop() {
    key_.clear();
    takenText_.clear();
}

void TakenBox::takeFrom(const TakenBox& other) {
    take(other.key(), other.box_ ? other.box_->text() : QString());
}

QString TakenBox::text() const {
    return box_ ? box_->text().trimmed() : QString();
}

TakenBox::State TakenBox::state() const {
    if (!box_ || box_->text().trimmed().isEmpty()) return State::Empty;
    if (!key_.isEmpty() && box_->text() == takenText_ && Edits(box_) == takenEdits_)
        return State::Taken;
    return State::Typed;
}

QString TakenBox::key() const {
    return state() == State::Taken ? key_ : QString();
}

}  // namespace jxc
