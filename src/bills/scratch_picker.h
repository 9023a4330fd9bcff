#pragma once
// What every goods picker of the bill windows shares around the picked goods (the scratch
// list "所选商品"): changing and deleting picked lines, "确定(F5)" writing them onto the
// bill the picker serves, the question when the picker closes with picked lines, and the
// keys F8, F9 and Del. The subclass lists the goods and says where the lines go.

#include <QStringList>

#include "basewindow.h"
#include "line_picker_support.h"

namespace jxc {

struct ScratchPickerConfig {
    QString closeQuestion;          // asked when the picker closes with picked goods
    bool f8Adds = true;             // F8 adds the selected goods item
    bool selectFirstPicked = true;  // the first picked line is selected after a reload
    QStringList queries;            // named queries emptied when the picker closes
};

class ScratchPickerDialog : public BaseWindow {
    Q_OBJECT
public:
    // "加入所选商品": the price dialog for the selected goods item.
    virtual void addSelected() = 0;
    // "修改": the line edit for the current picked line.
    void modifyLine();
    // "删除" and "删除全部(&Z)", each after a question.
    void deleteLine();
    void deleteAll();
    // "确定(F5)": writes the picked lines onto the bill and closes; false (picker open)
    // when there is no bill to write to.
    bool confirm();
    // Closing with picked lines asks whether to keep them (Yes/No/Cancel).
    void done(int result) override;

    DataGrid* scratchGrid() const { return scratch_; }

protected:
    ScratchPickerDialog(ScratchPickerConfig config, QWidget* parent);
    // The panel of the picked goods with its buttons wired to the commands; "确定(F5)"
    // becomes the main button.
    ScratchPanel makeScratchPanel(const QString& priceCaption, bool discount, bool totals);
    // Reopens the picked lines.
    void reloadScratch();

    // Opens the line edit on that picked line.
    virtual void editScratchLine(qint64 id) = 0;
    // Writes the picked lines onto the bill the picker serves; false when there is none.
    virtual bool writeScratchToBill() = 0;
    // The statement of the picked lines (no parameter).
    virtual QString scratchSql() const;

    void keyPressEvent(QKeyEvent* event) override;

private:
    bool writeScratch();

    ScratchPickerConfig config_;
    DataGrid* scratch_ = nullptr;
    bool confirming_ = false;
};

}  // namespace jxc
