/*
 * Provides the counter's two settings dialogs, one for hot keys and one for receipt printing. They
 * save differently: a key is written to the database as soon as it is released in its entry, while
 * the receipt settings are collected from the widgets and written together by save. Both reload
 * their widgets from storage in Activate. The key dialog works through an event filter on
 * read-only boxes, and closing it with its confirm button makes an open counter window reload its
 * keys.
 */
#include "posset.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QVBoxLayout>

#include "datamodule.h"
#include "globals.h"
#include "posset_logic.h"
#include "posxs.h"
#include "posxs_logic.h"
#include "prompt.h"
#include "retail_widgets.h"
#include "rights.h"
#include "virtualkeys_logic.h"

namespace jxc {

using retail_widgets::named;

TF_PosKey* F_PosKey = nullptr;
TF_PosPrinSet* F_PosPrinSet = nullptr;

namespace {}  // namespace

TF_PosKey::TF_PosKey(QWidget* parent) : BaseWindow(parent) {
    setObjectName(QStringLiteral("F_PosKey"));
    setWindowTitle(QStringLiteral("快捷键设置"));
    auto* form = new QFormLayout;
    // The position in this list ties everything together: entries[i] belongs to functions[i], and
    // both Activate and keyInEntry look the function up again by the same index.
    const QStringList& functions = CounterSettableKeyFunctions();
    for (int i = 0; i < functions.size(); ++i) {
        auto* e = named(new QLineEdit, QStringLiteral("edtKey%1").arg(i + 1));
        // The box is read-only because its text is a key's name set by code; eventFilter takes the
        // key itself before the box could treat it as input.
        e->setReadOnly(true);
        e->installEventFilter(this);
        entries << e;
        form->addRow(functions[i] + QStringLiteral("："), e);
    }
    form->addRow(
        new QLabel(QStringLiteral("快捷键不能设置成数字键或字母键，请选用各功能键！\n"
                                  "(默认F5为“付款”的快捷键，上下方向键为选择记录键！)")));
    btnStart = named(new QPushButton(QStringLiteral("单击该按钮开始设置快捷键")),
                     QStringLiteral("btnStart"));
    form->addRow(btnStart);
    // Activate leaves the entries disabled, and a disabled box gets no keyboard input, so no key
    // can be assigned by accident before this button is clicked.
    connect(btnStart, &QPushButton::clicked, this, [this] {
        for (QLineEdit* e : entries) e->setEnabled(true);
        entries.first()->setFocus();
    });
    QPushButton* ok =
        layOutDialog(form, "btnOk", QStringLiteral("确定"), "btnExit", QStringLiteral("退出"));
    // Nothing is saved here, since each assignment was written when its key was released. For the
    // same reason the exit button does not undo assignments.
    connect(ok, &QPushButton::clicked, this, [this] {
        if (F_Posxs) F_Posxs->loadKey();
        accept();
    });
}

void TF_PosKey::Activate() {
    const QStringList& functions = CounterSettableKeyFunctions();
    for (int i = 0; i < entries.size(); ++i) {
        entries[i]->setText(GetFunctionKeyName(functions[i]));
        entries[i]->setEnabled(false);
    }
    btnStart->setFocus();
}

// Turns the Qt key into a virtual-key code and lets AssignCounterKey decide. The entry's text
// changes only after a successful assignment, so it keeps showing the old key on a refusal, a
// database error or a key without a name.
void TF_PosKey::keyInEntry(int entry, int qtKey, Qt::KeyboardModifiers modifiers) {
    const int vk = VirtualKeyOf(qtKey, modifiers);
    // A key with no virtual-key code is ignored, as is an index outside the entries.
    if (entry < 0 || entry >= entries.size() || vk == 0) return;
    KeyAssignment a;
    try {
        a = AssignCounterKey(CounterSettableKeyFunctions().at(entry), vk);
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
        return;
    }
    // A refusal is checked before the name because both fields can be empty: that third outcome
    // falls through and changes nothing.
    if (!a.refusal.isEmpty()) {
        Prompt::Info(a.refusal, this);
        return;
    }
    if (!a.keyName.isEmpty()) entries[entry]->setText(a.keyName);
}

bool TF_PosKey::eventFilter(QObject* watched, QEvent* event) {
    // The cast gives null for an object that is not a line edit, and indexOf then finds nothing,
    // so such events go on to the base class.
    const int entry = entries.indexOf(qobject_cast<QLineEdit*>(watched));
    if (entry >= 0 && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Esc still closes the dialog; every other key is this entry's.
        if (key->key() == Qt::Key_Escape) return false;
        // The key is assigned on release, and the press is only swallowed. A held key sends
        // repeated press and release pairs marked as auto-repeat; skipping those means that
        // holding F6 for a second assigns it once, instead of being refused as already taken on
        // the second round.
        if (event->type() == QEvent::KeyRelease && !key->isAutoRepeat())
            keyInEntry(entry, key->key(), key->modifiers());
        return true;
    }
    return BaseWindow::eventFilter(watched, event);
}

void TF_PosKey::keyPressEvent(QKeyEvent* event) {
    // F5 is the counter's payment key, not this dialog's confirm key.
    if (event->key() == Qt::Key_F5) return;
    BaseWindow::keyPressEvent(event);
}

TF_PosPrinSet::TF_PosPrinSet(QWidget* parent) : BaseWindow(parent) {
    setObjectName(QStringLiteral("F_PosPrinSet"));
    setWindowTitle(QStringLiteral("打印设置"));
    chkZjdy = named(new QCheckBox(QStringLiteral("结账后打印销售单")), QStringLiteral("chkZjdy"));
    // Stays disabled unless Activate finds that the counter window opened the dialog.
    chkZjdy->setEnabled(false);
    chkDkqx = named(new QCheckBox(QStringLiteral("自动打开钱箱")), QStringLiteral("chkDkqx"));
    chkZdqz = named(new QCheckBox(QStringLiteral("POS小票打印完毕后自动切纸")),
                    QStringLiteral("chkZdqz"));
    comDyfs = named(new QComboBox, QStringLiteral("comDyfs"));
    comDyfs->addItems({QStringLiteral("普通打印机"), QStringLiteral("POS打印机")});
    comDyj = named(new QComboBox, QStringLiteral("comDyj"));
    const auto edit = [](const char* name) {
        auto* e = named(new QLineEdit, QLatin1String(name));
        e->setMaxLength(64);
        return e;
    };
    edtBt1 = edit("edtBt1");
    edtBt2 = edit("edtBt2");
    edtJz1 = edit("edtJz1");
    edtJz2 = edit("edtJz2");
    chkXfjf =
        named(new QCheckBox(QStringLiteral("打印会员消费、积分信息")), QStringLiteral("chkXfjf"));
    chkFkfs = named(new QCheckBox(QStringLiteral("打印付款方式信息")), QStringLiteral("chkFkfs"));
    chkJedx = named(new QCheckBox(QStringLiteral("打印消费金额大写")), QStringLiteral("chkJedx"));
    chkBzxx =
        named(new QCheckBox(QStringLiteral("在小票上打印备注信息")), QStringLiteral("chkBzxx"));

    auto* options = new QFormLayout;
    options->addRow(chkZjdy);
    options->addRow(chkDkqx);
    options->addRow(chkZdqz);
    options->addRow(QStringLiteral("打印方式："), comDyfs);
    options->addRow(QStringLiteral("选择打印机："), comDyj);
    auto* texts = new QGroupBox(QStringLiteral("POS小票标题、脚注设置"));
    auto* textForm = new QFormLayout(texts);
    textForm->addRow(QStringLiteral("销售单标题1："), edtBt1);
    textForm->addRow(QStringLiteral("销售单标题2："), edtBt2);
    textForm->addRow(QStringLiteral("销售单脚注1："), edtJz1);
    textForm->addRow(QStringLiteral("销售单脚注2："), edtJz2);
    auto* content = new QGroupBox(QStringLiteral("POS小票打印内容设置"));
    auto* contentLay = new QVBoxLayout(content);
    for (QCheckBox* c : {chkXfjf, chkFkfs, chkJedx, chkBzxx}) contentLay->addWidget(c);
    auto* lay = new QVBoxLayout;
    lay->addLayout(options);
    lay->addWidget(texts);
    lay->addWidget(content);
    QPushButton* ok = layOutDialog(lay, "btnSave", QStringLiteral("保存(F5)"), "btnExit",
                                   QStringLiteral("退出(Esc)"));
    connect(ok, &QPushButton::clicked, this, &TF_PosPrinSet::save);
}

void TF_PosPrinSet::Activate() {
    // callerTag has to be set before the dialog is shown, because it is read here and not at the
    // time of saving.
    chkZjdy->setEnabled(callerTag == QLatin1String("posxs"));
    comDyfs->setCurrentIndex(0);
    comDyj->clear();
    // The setting stores a position in this list and not a printer's name, so the list must be
    // filled before the stored index is applied further down.
    comDyj->addItems(QPrinterInfo::availablePrinterNames());
    // When there is no stored row, s keeps its defaults and the dialog shows those.
    PosPrintSettings s;
    try {
        LoadPosPrintSettings(&s);
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
    }
    chkZjdy->setChecked(s.printAfterPayment);
    chkDkqx->setChecked(s.openDrawer);
    chkZdqz->setChecked(s.cutPaper);
    // A stored mode outside the two choices is pulled to the nearest one: 5 becomes 1, and -2
    // becomes 0.
    comDyfs->setCurrentIndex(std::clamp(s.printMode, 0, 1));
    // An index past the end, such as 3 when two printers are installed, leaves the box without a
    // selection instead of picking another printer.
    comDyj->setCurrentIndex(s.printerIndex < comDyj->count() ? s.printerIndex : -1);
    edtBt1->setText(s.title1);
    edtBt2->setText(s.title2);
    edtJz1->setText(s.footer1);
    edtJz2->setText(s.footer2);
    chkXfjf->setChecked(s.printMember);
    chkFkfs->setChecked(s.printPayment);
    chkJedx->setChecked(s.printCapitals);
    chkBzxx->setChecked(s.printNote);
}

void TF_PosPrinSet::save() {
    PosPrintSettings s;
    // A disabled check box still holds the value loaded by Activate, so saving from elsewhere than
    // the counter keeps this setting as it was.
    s.printAfterPayment = chkZjdy->isChecked();
    s.openDrawer = chkDkqx->isChecked();
    s.cutPaper = chkZdqz->isChecked();
    s.printMode = comDyfs->currentIndex();
    // With no printer selected the combo reports -1, which is stored as 0.
    s.printerIndex = std::max(comDyj->currentIndex(), 0);
    s.title1 = edtBt1->text();
    s.title2 = edtBt2->text();
    s.footer1 = edtJz1->text();
    s.footer2 = edtJz2->text();
    s.printMember = chkXfjf->isChecked();
    s.printPayment = chkFkfs->isChecked();
    s.printCapitals = chkJedx->isChecked();
    s.printNote = chkBzxx->isChecked();
    // On a database error the dialog stays open with its entries intact, so the user can try
    // again.
    try {
        SavePosPrintSettings(s);
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
        return;
    }
    Prompt::Info(QStringLiteral("保存成功！"), this);
    accept();
}

}  // namespace jxc
