#include "modal.h"

#include <QDialog>

namespace jxc {

namespace {
ModalHandler& handlerSlot() {
    static ModalHandler h;
    return h;
}
}  // namespace

void SetModalHandler(ModalHandler handler) { handlerSlot() = std::move(handler); }

int ShowModal(QDialog* dialog) {
    if (handlerSlot()) return handlerSlot()(dialog);
    return dialog->exec();
}

}  // namespace jxc
