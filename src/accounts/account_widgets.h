#pragma once
// Small helpers the account windows build their controls with: a widget given its object
// name (the name tests find it by), and a named push button added to a layout.

#include <QBoxLayout>
#include <QPushButton>
#include <QString>

namespace jxc::account_widgets {

template <class W>
W* named(W* w, const char* name) {
    w->setObjectName(QLatin1String(name));
    return w;
}

inline QPushButton* button(QBoxLayout* lay, const char* name, const QString& text) {
    auto* b = named(new QPushButton(text), name);
    lay->addWidget(b);
    return b;
}

}  // namespace jxc::account_widgets
