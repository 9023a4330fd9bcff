#pragma once
// What the counter's windows share in building their controls.

#include <QString>

namespace jxc::retail_widgets {

// The control with the object name the window tests find it by.
template <class T>
T* named(T* w, const QString& name) {
    w->setObjectName(name);
    return w;
}
template <class T>
T* named(T* w, const char* name) {
    return named(w, QString::fromLatin1(name));
}

}  // namespace jxc::retail_widgets
