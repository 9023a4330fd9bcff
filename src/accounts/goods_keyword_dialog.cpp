/*
 * Asks for a goods text to narrow a query whose period and partner are already chosen, and shows
 * both as a reminder. ask fills the labels, runs the dialog modally and turns the shared
 * dialogResult into an optional: only btnOKClick sets it, so an empty value afterwards means the
 * dialog was cancelled.
 */
#include "goods_keyword_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "account_tabs_support.h"
#include "globals.h"
#include "modal.h"
#include "skins.h"

namespace jxc {

using account_tabs::named;

GoodsKeywordDialog::GoodsKeywordDialog(const GoodsKeywordNames& names, QWidget* parent)
    : BaseWindow(parent) {
    setObjectName(names.objectName);
    setWindowTitle(names.title);
    dateLabel = named(new QLabel, names.dateLabel);
    partnerLabel = named(new QLabel, names.partnerLabel);
    for (QLabel* l : {dateLabel, partnerLabel}) Skins::setTone(l, TextTone::Alert);
    tkey = account_tabs::searchBox(QStringLiteral("tkey"));
    tkey->setToolTip({});
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(new QLabel(QStringLiteral("以下是您所选择的查询条件：")));
    for (const auto& [caption, w] : {std::pair{QStringLiteral("查询时间："), dateLabel},
                                     std::pair{names.partnerCaption, partnerLabel}}) {
        auto* row = new QHBoxLayout;
        row->addWidget(new QLabel(caption));
        row->addWidget(w, 1);
        lay->addLayout(row);
    }
    lay->addWidget(new QLabel(QStringLiteral("请在下面输入您要查询的商品信息：")));
    auto* key = new QHBoxLayout;
    key->addWidget(new QLabel(QStringLiteral("商品信息：")));
    key->addWidget(tkey, 1);
    lay->addLayout(key);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* ok = named(new QPushButton(QStringLiteral("确定(F5)")), QStringLiteral("btnOK"));
    auto* cancel = named(new QPushButton(QStringLiteral("取消(Esc)")), QStringLiteral("btnCancel"));
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    lay->addLayout(buttons);
    setMainButton(ok);
    connect(ok, &QPushButton::clicked, this, &GoodsKeywordDialog::btnOKClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// The last search text is dropped here and not on closing, because ask still reads tkey after the
// dialog has closed.
void GoodsKeywordDialog::Activate() {
    tkey->clear();
    tkey->setFocus();
}

std::optional<QString> GoodsKeywordDialog::ask(const QString& from, const QString& to,
                                               const QString& partner) {
    dateLabel->setText(from + QStringLiteral(" 至 ") + to);
    partnerLabel->setText(partner);
    // A value left by another dialog would make a cancelled one look confirmed, as dialogResult is
    // shared.
    dialogResult.clear();
    ShowModal(this);
    if (dialogResult.isEmpty()) return std::nullopt;
    // Emptied again so that the "1" does not reach the next dialog. A confirmed blank box returns
    // an empty string, which differs from the nullopt of a cancel.
    dialogResult.clear();
    return tkey->text().trimmed();
}

void GoodsKeywordDialog::btnOKClick() {
    dialogResult = QStringLiteral("1");
    accept();
}

}  // namespace jxc
