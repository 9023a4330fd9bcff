#pragma once
// A text box beside a list (a partner, goods item, employee, warehouse or class list): taking
// a row puts the row's name in the box and keeps the row's key with it. The key holds only
// while the box shows the very text it was taken with and the clerk has not edited the box
// since: any edit of the clerk's (typing, deleting, pasting) drops it for good, even when he
// types the taken name again, so that the same typed text always means the same rows; only a
// new take brings a key back. A text the window puts there itself drops the key when it
// differs from the taken text. The window never acts on a row the box no longer names. It
// reads the box as one of three states: empty (every row, where the window has that
// meaning), taken (the row's key) or typed (a text the window filters by or resolves to the
// one row of that exact name, see MatchName in core).

#include <QPointer>
#include <QString>
#include <cstddef>

class QLineEdit;

namespace jxc {

class TakenBox {
public:
    enum class State { Empty, Taken, Typed };

    TakenBox() = default;
    explicit TakenBox(QLineEdit* box);
    void attach(QLineEdit* box);
    QLineEdit* box() const { return box_; }

    // Puts text in the box (its beginning shown) and keeps key with it. An empty key only
    // sets the text, which then reads as typed.
    void take(const QString& key, const QString& text);
    // Empties the box and drops the key.
    void clear();
    // Drops the key and leaves the text standing (it then reads as typed).
    void drop();
    // Shows what another box shows, with its key while that box holds one: a partner carried
    // from one box of a window to another.
    void takeFrom(const TakenBox& other);

    State state() const;
    // The key taken with the text the box shows; empty when the box shows anything else.
    QString key() const;
    // The box's text, trimmed.
    QString text() const;
    bool isEmpty() const { return state() == State::Empty; }
    bool isTaken() const { return state() == State::Taken; }

private:
    // The clerk's edits of the box so far (kept on the line edit itself, so that copies of a
    // box and boxes attached later agree).
    static quint64 Edits(const QLineEdit* box);
    static void CountEdits(QLineEdit* box);

    QPointer<QLineEdit> box_;
    QString key_;
    QString takenText_;
    quint64 takenEdits_ = 0;  // the clerk's edits when the key was taken
};

// The box of a window's group that stands beside `edit`; the group's first when none does.
template <class Box, std::size_t N>
Box& TakenBoxBeside(Box (&boxes)[N], const QLineEdit* edit) {
    for (Box& b : boxes)
        if (b.box() == edit) return b;
    return boxes[0];
}

}  // namespace jxc
