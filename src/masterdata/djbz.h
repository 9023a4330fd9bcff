#pragma once
// The remark picker "单据备注信息设置": stock phrases and earlier purchase notes that it
// copies into the note box of the bill window that opened it.
#include <functional>

#include "basewindow.h"

class QLineEdit;
class QTabWidget;

namespace jxc {

class DataGrid;

// Each bill window registers how to replace the text of its note box under its
// callerTag ("jh", "th", "xs", "xsth", "xshh", "thxs").
using NoteBoxWriter = std::function<void(const QString& text)>;
void RegisterNoteBox(const QString& callerTag, NoteBoxWriter writer);

class TF_Djbz_Add : public BaseWindow {
    Q_OBJECT
public:
    explicit TF_Djbz_Add(QWidget* parent = nullptr);
    QString btnFlag;    // "1" add, "2" modify
    QString currentSn;  // the remark changed in modify mode
    QString currentText;
    QLineEdit* tname;
    void saveValue();

protected:
    void Activate() override;
};

class TF_Djbz : public BaseWindow {
    Q_OBJECT
public:
    explicit TF_Djbz(QWidget* parent = nullptr);
    void btnOKClick();
    void btnAddClick();
    void btnModiClick();
    void btnDeleClick();
    void btnCancelClick();
    DataGrid* remarks() const { return grid1_; }
    DataGrid* history() const { return grid2_; }
    QTabWidget* tabs() const { return tabs_; }

protected:
    void Activate() override;
    void done(int r) override;

private:
    void reopen();
    QTabWidget* tabs_;
    DataGrid* grid1_;
    DataGrid* grid2_;
};

extern TF_Djbz* F_Djbz;
extern TF_Djbz_Add* F_Djbz_Add;

}  // namespace jxc
