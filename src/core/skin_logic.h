#pragma once
// The skin in use, kept in the one row of jxc_skin.

#include <QString>

namespace jxc {

// Name of the saved skin ("" when the row is missing).
QString ReadSavedSkinName();
// Saves the name as the skin in use.
void SaveSkinName(const QString& name);

}  // namespace jxc
