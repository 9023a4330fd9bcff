#pragma once
// "Tarvex条码打印": the label layout with its four groups, each with "应用(F5)", and
// "保存设置(F2)", "恢复默认(F3)" and "打印测试(F4)".

#include "basewindow.h"
#include "tmset_logic.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;

namespace jxc {

class TF_Tmset : public BaseWindow {
    Q_OBJECT
public:
    explicit TF_Tmset(QWidget* parent = nullptr);
    // The layout the controls show, and the controls set from one.
    LabelLayout layout() const;
    void setLayout(const LabelLayout& layout);
    // "保存设置" and every "应用": all values written; the window stays open.
    bool save();
    void restoreDefaults();
    // "打印测试": one label with the layout shown, of the sample content or, when the chosen
    // type cannot take it, of the type's own sample.
    void printTest();
    // The warning under the groups: shown while fields of the label overlap.
    QLabel* overlapWarning() const { return overlap_; }

protected:
    void Activate() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showOverlaps();

    QSpinBox *width_, *height_, *num_, *padding_;
    QCheckBox* titleDisp_;
    QPlainTextEdit* title_;
    QSpinBox *titleLeft_, *titleTop_, *titlePadding_;
    QComboBox* titleAlign_;
    QLineEdit* code_;
    QSpinBox *codeLeft_, *codeTop_, *codeHeight_;
    QComboBox* codeType_;
    QCheckBox* codeDisp_;
    QCheckBox* footDisp_;
    QPlainTextEdit* foot_;
    QSpinBox *footLeft_, *footTop_, *footPadding_;
    QComboBox* footAlign_;
    QLabel* overlap_;
};

extern TF_Tmset* F_Tmset;

}  // namespace jxc
