/*
 * Lets the operator edit the branch code and name held in jxc_fd. Activate fills the two boxes
 * from LoadBranch, and btnOkClick passes them to SaveBranch, which does the permission check,
 * trimming, empty checks and storing. The window closes only after a successful save.
 */
#include "fdsz.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "bill_window_support.h"
#include "dberror.h"
#include "fdsz_logic.h"
#include "prompt.h"

namespace jxc {

TF_Fdsz* F_Fdsz = nullptr;

TF_Fdsz::TF_Fdsz(QWidget* parent) : BaseWindow(parent) {
    setObjectName(QStringLiteral("F_Fdsz"));
    setWindowTitle(QStringLiteral("分店名设置"));
    tfdsn = new QLineEdit;
    tfdsn->setObjectName(QStringLiteral("tfdsn"));
    tfdsn->setMaxLength(8);
    bill_window::RefuseKeyCharacters(tfdsn);
    tfdname = new QLineEdit;
    tfdname->setObjectName(QStringLiteral("tfdname"));
    tfdname->setMaxLength(64);
    bill_window::RefuseKeyCharacters(tfdname);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("分店编号："), tfdsn);
    form->addRow(QStringLiteral("分店名称："), tfdname);
    auto* content = new QVBoxLayout;
    content->addLayout(form);
    auto* hint = new QLabel(QStringLiteral("提示：分店编号不能与其他分店编号重复"));
    hint->setObjectName(QStringLiteral("lHint"));
    content->addWidget(hint);
    QPushButton* ok = layOutDialog(content, "btnOk", QStringLiteral("确定(F5)"), "btnExit",
                                   QStringLiteral("退出(Esc)"));
    connect(ok, &QPushButton::clicked, this, &TF_Fdsz::btnOkClick);
    resize(360, 160);
}

// Reloading replaces text left from an earlier visit that was not saved; with no branch row both
// boxes become empty.
void TF_Fdsz::Activate() {
    const BranchInfo b = LoadBranch();
    tfdsn->setText(b.code);
    tfdname->setText(b.name);
    tfdsn->setFocus();
}

void TF_Fdsz::btnOkClick() {
    try {
        // SaveBranch returns an empty string on success, otherwise the message to show. A refusal
        // leaves the window open with the typed text intact.
        if (const QString r = SaveBranch(tfdsn->text(), tfdname->text()); !r.isEmpty()) {
            Prompt::Info(r, this);
            return;
        }
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
        return;
    }
    Prompt::Info(QStringLiteral("保存成功！"), this);
    accept();
}

}  // namespace jxc
