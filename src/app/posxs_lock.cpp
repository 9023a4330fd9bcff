/*
 * Prepares the counter's lock dialog without showing it; RunProgram creates and deletes it through
 * F_PosXs_Lock.
 */
#include "posxs_lock.h"

TF_PosXs_Lock* F_PosXs_Lock = nullptr;

TF_PosXs_Lock::TF_PosXs_Lock(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("F_PosXs_Lock"));
    setWindowFlags(Qt::FramelessWindowHint | Qt::Dialog);
    setModal(true);
}
