#pragma once
// The goods keyword dialog of the account windows' consumption and supply tabs: it shows
// the period and the partner chosen and takes the goods text; confirmed, dialogResult is
// "1" and the text is in tkey.

#include "basewindow.h"

class QLabel;
class QLineEdit;

namespace jxc {

struct GoodsKeywordNames {
    QString objectName, title, dateLabel, partnerLabel, partnerCaption;
};

class GoodsKeywordDialog : public BaseWindow {
public:
    GoodsKeywordDialog(const GoodsKeywordNames& names, QWidget* parent);
    QLabel *dateLabel, *partnerLabel;
    QLineEdit* tkey;
    void btnOKClick();

protected:
    void Activate() override;
};

}  // namespace jxc
