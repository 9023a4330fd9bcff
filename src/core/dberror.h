#pragma once
// A failed database operation. Thrown by the data-access routines; an event handler
// that does not catch it ends, and the application shows the text in the error box.

#include <QString>
#include <stdexcept>

namespace jxc {

class DbError : public std::runtime_error {
public:
    explicit DbError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};

}  // namespace jxc
