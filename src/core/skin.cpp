/*
 * Offers the skin files found in the skin folder and applies one as soon as it is picked. Activate
 * refills the list and selects the saved name, with filling_ raised so that this does not count as
 * a pick. Both a pick and Save go through ChangeSkin, whose result decides whether Save may store
 * the name.
 */
#include "skin.h"

#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "datamodule.h"
#include "prompt.h"
#include "skin_logic.h"
#include "skins.h"

TF_Skin* F_Skin = nullptr;

using namespace jxc;

TF_Skin::TF_Skin(QWidget* parent) : BaseWindow(parent) {
    setObjectName(QStringLiteral("F_Skin"));
    setWindowTitle(QStringLiteral("更换皮肤"));

    comSkin = new QComboBox(this);
    comSkin->setObjectName(QStringLiteral("comSkin"));
    comSkin->setMinimumWidth(200);
    comSkin->setMaxVisibleItems(16);
    btnOK = new QPushButton(QStringLiteral("确定更换"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    setMainButton(btnOK);

    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("请选择皮肤："), this));
    row->addWidget(comSkin, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 16);
    layout->setSpacing(16);
    layout->addLayout(row);
    layout->addLayout(buttons);

    // A choice is previewed at once; only "确定更换" keeps it for the next start.
    connect(comSkin, &QComboBox::currentIndexChanged, this, [this](int index) {
        // The index is -1 when nothing is selected, and then there is no name to apply.
        if (!filling_ && index >= 0) ChangeSkin(comSkin->itemText(index));
    });
    connect(btnOK, &QPushButton::clicked, this, &TF_Skin::Save);
}

QString TF_Skin::SkinDir() {
    return QDir(ProgramDir()).filePath(QStringLiteral("skinfiles"));
}

bool TF_Skin::ChangeSkin(const QString& name) {
    const QStringList names = Skins::available(SkinDir());
    const bool present = std::any_of(names.begin(), names.end(), [&](const QString& n) {
        return n.compare(name.trimmed(), Qt::CaseInsensitive) == 0;
    });
    if (!present) {
        Prompt::Error(
            QStringLiteral("找不到皮肤文件：") +
                QDir::toNativeSeparators(QDir(SkinDir()).filePath(name + Skins::kExtension)),
            this);
        return false;
    }
    // A file at fault is refused with what is wrong in it; the look in use stays.
    QString error;
    // An empty result from apply means failure; the message is shown only if apply supplied one.
    if (!Skins::apply(name, SkinDir(), &error).isEmpty()) return true;
    if (!error.isEmpty()) Prompt::Error(error, this);
    return false;
}

void TF_Skin::Activate() {
    // Filling an empty combo box selects its first entry and emits currentIndexChanged; without
    // the flag, opening the window would apply that skin.
    filling_ = true;
    comSkin->clear();
    comSkin->addItems(Skins::available(SkinDir()));
    // MatchFixedString ignores case. A saved name that is not in the list gives -1, which leaves
    // the box blank and makes Save do nothing.
    comSkin->setCurrentIndex(comSkin->findText(ReadSavedSkinName(), Qt::MatchFixedString));
    filling_ = false;
}

void TF_Skin::Save() {
    if (comSkin->currentIndex() < 0) return;
    const QString name = comSkin->currentText();
    // The list shows the saved skin, which may not be the one previewed last.
    if (Skins::current().compare(name, Qt::CaseInsensitive) != 0 && !ChangeSkin(name)) return;
    // Reached only when the chosen skin is in use, so a name whose file failed to apply is not
    // stored.
    SaveSkinName(name);
    accept();
}
