#pragma once
// Loading of the settings globals (company data, system parameters, backup
// settings) from the one-row settings tables.

#include <QString>

namespace jxc {

// Fills companyName ... barcodeMethod, backAuto, backExit and backHours. The company's
// texts are taken as stored (empty when jxc_company has no row). For the system and
// backup parameters a missing row, or an empty value in it, takes the schema's default
// for that column, so an emptied settings table never switches a flag on.
void LoadSystemSettings();

// A settings flag is off when it reads "0", "False" or nothing at all.
bool FlagOn(const QString& flag);

}  // namespace jxc
