/*
 * Dialog that edits the label count of one queue row. The caller hands over the row with setRow;
 * saving sends the kept id and the typed number to ChangeLabelCount. The dialog is accepted only
 * when that returns no refusal and throws no DbError, otherwise it stays open with the input as
 * typed.
 */
#include "tmdy_modi.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include "dberror.h"
#include "prompt.h"
#include "tmdy_logic.h"

namespace jxc {

TF_Tmdy_Modi* F_Tmdy_Modi = nullptr;

// The validator is a child of the edit and is deleted with it. Empty text passes, so the field can
// be cleared while typing.
void MakeLabelCountField(QLineEdit* edit) {
    edit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), edit));
}

TF_Tmdy_Modi::TF_Tmdy_Modi(QWidget* parent) : BaseWindow(parent) {
    setObjectName(QStringLiteral("F_Tmdy_Modi"));
    setWindowTitle(QStringLiteral("条码数量"));
    lCode = new QLabel;
    lCode->setObjectName(QStringLiteral("lCode"));
    tsl = new QLineEdit;
    tsl->setObjectName(QStringLiteral("tsl"));
    MakeLabelCountField(tsl);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("商品编号："), lCode);
    form->addRow(QStringLiteral("打印数量："), tsl);
    QPushButton* save = layOutDialog(form, "btnSave", QStringLiteral("保存(F5)"), "btnExit",
                                     QStringLiteral("退出(Esc)"));
    connect(save, &QPushButton::clicked, this, &TF_Tmdy_Modi::btnSaveClick);
}

void TF_Tmdy_Modi::setRow(int id, const QString& goodsSn, int count) {
    id_ = id;
    lCode->setText(goodsSn);
    tsl->setText(QString::number(count));
    tsl->selectAll();
    tsl->setFocus();
}

void TF_Tmdy_Modi::btnSaveClick() {
    try {
        // Empty text converts to 0, which ChangeLabelCount refuses.
        if (const QString r = ChangeLabelCount(id_, tsl->text().toInt()); !r.isEmpty()) {
            Prompt::Info(r, this);
            return;
        }
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
        return;
    }
    accept();
}

}  // namespace jxc
