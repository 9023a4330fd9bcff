#pragma once
// The loading window: borderless, on top, centred; three texts one second apart,
// then it closes itself. No buttons, no keys.

#include <QDialog>

class QLabel;
class QTimer;

class TF_Loading : public QDialog {
    Q_OBJECT
public:
    explicit TF_Loading(QWidget* parent = nullptr);

    // One tick of Timer1: advances exactly one step (public so tests can step it).
    void Timer1Timer();
    int step() const { return step_; }
    QString message() const;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void reject() override {}  // Esc and the close box do nothing

private:
    QLabel* lMsg_;
    QTimer* Timer1_;
    int step_ = 0;
};

extern TF_Loading* F_Loading;
