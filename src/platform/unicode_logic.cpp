#include "unicode_logic.h"

namespace jxc {

QString ReplaceUnpairedSurrogates(const QString& text) {
    const qsizetype n = text.size();
    const QChar* s = text.constData();
    qsizetype i = 0;
    // Most texts hold no surrogate at all: they are returned without a copy.
    while (i < n && !s[i].isSurrogate()) ++i;
    if (i == n) return text;
    QString out = text;
    QChar* d = out.data();
    while (i < n) {
        if (d[i].isHighSurrogate() && i + 1 < n && d[i + 1].isLowSurrogate()) {
            i += 2;
            continue;
        }
        if (d[i].isSurrogate()) d[i] = QChar::ReplacementCharacter;
        ++i;
    }
    return out;
}

}  // namespace jxc
