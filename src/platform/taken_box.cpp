#include "taken_box.h"

#include <QLineEdit>

namespace jxc {

void TakenBox::attach(QLineEdit* box) {
    box_ = box;
    drop();
}

void TakenBox::take(const QString& key, const QString& text) {
    key_ = key;
    takenText_ = text;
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
    if (!key_.isEmpty() && box_->text() == takenText_) return State::Taken;
    return State::Typed;
}

QString TakenBox::key() const {
    return state() == State::Taken ? key_ : QString();
}

}  // namespace jxc
