#pragma once
// Every modal window is shown through ShowModal so that tests can intercept it:
// a test handler receives the dialog instead of a blocking exec() and answers
// with the result the dialog would have returned.

#include <functional>

class QDialog;

namespace jxc {

// Shows the dialog modally and returns its result (QDialog::Accepted/Rejected or done(n)).
int ShowModal(QDialog* dialog);

using ModalHandler = std::function<int(QDialog*)>;
// Replaces exec() by the handler; an empty handler restores exec(). Returns the handler
// it replaces.
ModalHandler SetModalHandler(ModalHandler handler);

}  // namespace jxc
