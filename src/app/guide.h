#pragma once
// The set-up guide "使用向导": five steps that lead a new user from the choice of
// sample data or real use through the company's data, an optional clearing of the
// database and the basic records to the first stock.

#include <functional>

#include "basewindow.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

// Windows of other parts of the program that the guide opens; the main program sets
// them. While a hook is empty its button is disabled (the finishing step then only
// closes the guide).
struct GuideHooks {
    static inline std::function<void()> admin;         // operators TF_Admin
    static inline std::function<void()> warehouses;    // TF_Ckgl
    static inline std::function<void()> employees;     // TF_User
    static inline std::function<void()> goods;         // TF_Spxxgl
    static inline std::function<void()> settings;      // system settings TF_Xtcs
    static inline std::function<void()> openingStock;  // TF_Qcjz
    static inline std::function<void()> purchase;      // TF_Cgjh (billMode is "0" when called)
    static inline std::function<void()> backup;        // TF_Backup2
};

class TF_Guide : public jxc::BaseWindow {
    Q_OBJECT
public:
    explicit TF_Guide(QWidget* parent = nullptr);

    // The visible panel, 1 to 5.
    int currentPanel() const { return panel_; }
    void showPanel(int n);

protected:
    void Activate() override;

private:
    QWidget* makePanel(int n);
    void step1();
    void step2();
    void step3();
    void finish();
    bool clearData(int choice);

    int panel_ = 1;
    QWidget* panels_[5] = {};
    QLabel* tops_[5] = {};
    QLabel* foots_[5] = {};
    QRadioButton *rData_, *rUse_;
    QPushButton* btnOK1_;
    QLineEdit *tname_, *tjc_, *ttele_, *taddress_;
    QRadioButton* rClear_[4] = {};
    QRadioButton *rSele51_, *rSele52_;
    QList<std::pair<QPushButton*, std::function<void()>*>> hookButtons_;
    QPushButton* backupLink_ = nullptr;
};

extern TF_Guide* F_Guide;
TF_Guide* EnsureGuide();
