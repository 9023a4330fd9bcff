#pragma once
// The skin chooser "更换皮肤": lists the shipped skins, previews a choice at once and
// saves it as the skin in use. ChangeSkin also applies the saved skin at start-up.

#include "basewindow.h"

class QComboBox;
class QPushButton;

class TF_Skin : public jxc::BaseWindow {
    Q_OBJECT
public:
    explicit TF_Skin(QWidget* parent = nullptr);

    // Applies the skin of that name (skinfiles/<name>.skinres below the program
    // folder) to every window. A missing file or one at fault (a line not "key: value",
    // a key missing, a value not of its kind) is reported and the look in use stays;
    // returns whether the skin was applied.
    bool ChangeSkin(const QString& name);
    // The folder of the skin files.
    static QString SkinDir();

protected:
    void Activate() override;

private:
    void Save();

    QComboBox* comSkin;
    QPushButton* btnOK;
    bool filling_ = false;
};

extern TF_Skin* F_Skin;
