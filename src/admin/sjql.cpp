/*
 * Leads the user through clearing the database in two panels: the first offers the guide or
 * clearing by hand, the second the four modes of clearing. Data are deleted only from the second
 * panel, in btnOK2Click, which offers a backup, asks for confirmation and then calls
 * RunDataClearing. Activate puts both panels back to their defaults, so a choice from an earlier
 * visit is not carried over. The radio buttons are tied to the modes by index alone, in two arrays
 * that must agree.
 */
#include "sjql.h"

#include <QDateEdit>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "dberror.h"
#include "guide_logic.h"
#include "longstep.h"
#include "prompt.h"
#include "sjql_logic.h"

namespace jxc {

TF_Sjql* F_Sjql = nullptr;

namespace {

QDateEdit* dateEdit(const char* name) {
    auto* d = new QDateEdit;
    d->setObjectName(QLatin1String(name));
    d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    d->setCalendarPopup(true);
    return d;
}

QPushButton* button(const char* name, const QString& text) {
    auto* b = new QPushButton(text);
    b->setObjectName(QLatin1String(name));
    return b;
}

}  // namespace

TF_Sjql::TF_Sjql(QWidget* parent) : BaseWindow(parent) {
    setObjectName(QStringLiteral("F_Sjql"));
    setWindowTitle(QStringLiteral("软件数据清理(系统初始化)"));
    panels = new QStackedWidget;
    panels->setObjectName(QStringLiteral("panels"));

    // First panel: the guide or the clearing by hand.
    auto* first = new QWidget;
    first->setObjectName(QStringLiteral("pnl1"));
    auto* box1 = new QGroupBox(QStringLiteral("操作方式选择"));
    rbManual = new QRadioButton(QStringLiteral("我对软件很熟悉，直接进入数据清理界面，手动处理。"));
    rbManual->setObjectName(QStringLiteral("rbManual"));
    rbGuide = new QRadioButton(QStringLiteral("我对软件不是特别了解，打开使用向导按步骤进行。"));
    rbGuide->setObjectName(QStringLiteral("rbGuide"));
    auto* l1 = new QVBoxLayout(box1);
    l1->addWidget(rbManual);
    l1->addWidget(rbGuide);
    auto* note1 = new QLabel(
        QStringLiteral("说明：本功能用于对现有数据库进行清理和维护，请在上面两种方式中选择一种。"));
    note1->setWordWrap(true);
    QPushButton* ok1 = button("btnOK1", QStringLiteral("确定(F5)"));
    QPushButton* exit1 = button("btnExit1", QStringLiteral("退出(Esc)"));
    auto* b1 = new QHBoxLayout;
    b1->addStretch();
    b1->addWidget(ok1);
    b1->addWidget(exit1);
    auto* p1 = new QVBoxLayout(first);
    p1->addWidget(box1);
    p1->addWidget(note1);
    p1->addStretch();
    p1->addLayout(b1);

    // Second panel: the four modes.
    auto* second = new QWidget;
    second->setObjectName(QStringLiteral("pnl2"));
    // Radio buttons exclude one another within one parent, so a group box for each panel keeps the
    // two choices independent.
    auto* box2 = new QGroupBox(QStringLiteral("操作方式选择"));
    auto* l2 = new QVBoxLayout(box2);
    // btnOK2Click holds the same list in the same order and reads the mode by index. Changing one
    // without the other would run a different mode from the one whose caption was ticked.
    const SjqlMode modes[4] = {SjqlMode::KeepBasic, SjqlMode::KeepBasicOpening, SjqlMode::DeleteAll,
                               SjqlMode::DateRange};
    for (int i = 0; i < 4; ++i) {
        rbMode[i] = new QRadioButton(SjqlCaption(modes[i]));
        rbMode[i]->setObjectName(QStringLiteral("rbMode%1").arg(i + 1));
        l2->addWidget(rbMode[i]);
    }
    date1 = dateEdit("date1");
    date2 = dateEdit("date2");
    auto* range = new QHBoxLayout;
    range->addWidget(new QLabel(QStringLiteral("删除时间：")));
    range->addWidget(date1);
    range->addWidget(new QLabel(QStringLiteral("至")));
    range->addWidget(date2);
    range->addStretch();
    l2->addLayout(range);
    // The dates can be edited only while the fourth mode, the date range, is ticked.
    connect(rbMode[3], &QRadioButton::toggled, this, [this](bool on) {
        date1->setEnabled(on);
        date2->setEnabled(on);
    });
    auto* notes = new QLabel(QStringLiteral(
        "提示：\n1：系统初始化将删除所有营业数据；\n2：其它数据用户可在上述三种操作中选择一种；\n"
        "3：数据删除后将不可恢复；\n4：“删除指定时间的营业信息”只删除营业记录，不影响库存数据。"));
    notes->setWordWrap(true);
    QPushButton* ok2 = button("btnOK2", QStringLiteral("确定(F6)"));
    QPushButton* exit2 = button("btnExit2", QStringLiteral("退出(Esc)"));
    auto* b2 = new QHBoxLayout;
    b2->addStretch();
    b2->addWidget(ok2);
    b2->addWidget(exit2);
    auto* p2 = new QVBoxLayout(second);
    p2->addWidget(box2);
    p2->addWidget(notes);
    pbProgress = new QProgressBar;
    pbProgress->setObjectName(QStringLiteral("pbProgress"));
    pbProgress->setRange(0, 100);
    pbProgress->setTextVisible(false);
    pbProgress->hide();
    p2->addStretch();
    p2->addWidget(pbProgress);
    p2->addLayout(b2);

    panels->addWidget(first);
    panels->addWidget(second);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(panels);
    resize(520, 380);

    setMainButton(ok1);  // F5
    connect(ok1, &QPushButton::clicked, this, &TF_Sjql::btnOK1Click);
    connect(ok2, &QPushButton::clicked, this, &TF_Sjql::btnOK2Click);
    connect(exit1, &QPushButton::clicked, this, &QDialog::reject);
    connect(exit2, &QPushButton::clicked, this, &QDialog::reject);
    // F6 clears only from the panel that shows the modes, never from a hidden choice.
    connect(new QShortcut(QKeySequence(Qt::Key_F6), this), &QShortcut::activated, this, [this] {
        if (panels->currentIndex() == 1) btnOK2Click();
    });
}

// The date fields are disabled explicitly because toggled fires only on a change: when the first
// mode is ticked already, the handler in the constructor does not run.
void TF_Sjql::Activate() {
    panels->setCurrentIndex(0);
    rbGuide->setChecked(true);
    rbMode[0]->setChecked(true);
    date1->setDate(QDate::currentDate());
    date2->setDate(QDate::currentDate());
    date1->setEnabled(false);
    date2->setEnabled(false);
}

// Clearing by hand only turns to the second panel. For the guide, this window is hidden before
// guideDoor is called, and the dialog then ends as rejected, since nothing was cleared here.
// guideDoor may be unset, so it is tested first.
void TF_Sjql::btnOK1Click() {
    if (rbManual->isChecked()) {
        panels->setCurrentIndex(1);
        return;
    }
    hide();
    if (guideDoor) guideDoor();
    reject();
}

void TF_Sjql::btnOK2Click() {
    static const SjqlMode modes[4] = {SjqlMode::KeepBasic, SjqlMode::KeepBasicOpening,
                                      SjqlMode::DeleteAll, SjqlMode::DateRange};
    SjqlMode mode = SjqlMode::KeepBasic;
    for (int i = 0; i < 4; ++i)
        if (rbMode[i]->isChecked()) mode = modes[i];
    // Lives to the end of the method, so it spans the backup as well as the clearing and ends on
    // every return.
    LongStepActivity activity(pbProgress, true);
    // Declining the backup does not stop the clearing; the next question still follows.
    if (Prompt::Ask(QStringLiteral("系统初始化之前建议先备份数据库，现在是否备份数据库？"), this)) {
        // A backup that fails stops the clearing: nothing is deleted without it.
        try {
            const QString path = BackupBeforeClearing();
            Prompt::Info(
                QStringLiteral("备份成功！备份文件保存在") + QDir::toNativeSeparators(path), this);
        } catch (const DbError& e) {
            Prompt::Error(e.message(), this);
            return;
        }
    }
    // Saying no here closes the window, whereas a refusal or an error from RunDataClearing keeps
    // it open for another choice.
    if (!Prompt::AskDestructive(SjqlQuestion(mode), this)) {
        reject();
        return;
    }
    try {
        // Both dates are passed in every mode, also when their fields are disabled; Activate has
        // then set them to the current day unless the user changed them while the fourth mode was
        // ticked.
        if (const QString r = RunDataClearing(mode, date1->date(), date2->date()); !r.isEmpty()) {
            Prompt::Info(r, this);
            return;
        }
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
        return;
    }
    Prompt::Info(QStringLiteral("删除完成！"), this);
    // Reached only after RunDataClearing has returned an empty text, so an accepted dialog means
    // that the clearing was done.
    accept();
}

}  // namespace jxc
