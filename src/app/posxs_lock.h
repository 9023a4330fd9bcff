#pragma once
// The retail counter's lock window: frameless and modal, created hidden at start-up
// and shown only when the counter locks itself.

#include <QDialog>

class TF_PosXs_Lock : public QDialog {
    Q_OBJECT
public:
    explicit TF_PosXs_Lock(QWidget* parent = nullptr);
};

extern TF_PosXs_Lock* F_PosXs_Lock;
