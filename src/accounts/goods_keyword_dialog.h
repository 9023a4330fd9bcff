#pragma once
// The goods keyword dialog of the account windows' consumption and supply tabs: it shows
// the period and the partner chosen and takes the goods text; confirmed, dialogResult is
// "1" and the text is in tkey.

#include <optional>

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
    // Shown modally over the conditions of the query the text applies to: the period
    // from..to ("yyyy-MM-dd") and the partner. The trimmed text when confirmed, nothing
    // when cancelled.
    std::optional<QString> ask(const QString& from, const QString& to, const QString& partner);

protected:
    void Activate() override;
};

}  // namespace jxc
