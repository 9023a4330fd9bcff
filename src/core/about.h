#pragma once
// The about box: a borderless picture centred on the desktop; a click or Esc closes it.

#include "basewindow.h"

class TF_About : public jxc::BaseWindow {
    Q_OBJECT
public:
    explicit TF_About(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
};

extern TF_About* F_About;
