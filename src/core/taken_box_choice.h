#pragma once
// What a window acts on when it needs the one row a box with a list names (see TakenBox), by
// the one rule of ResolveName: the row taken from the list while the box still shows its name
// and the list still offers it, else the one row of exactly the box's text, which the box then
// shows taken. The clerk is told to choose from the list when the text names no row or
// several.

#include <QString>

#include "name_match_logic.h"
#include "taken_box.h"

class QWidget;

namespace jxc {

// True with the row's key in *key, or with an empty key for an empty box that means every
// row; false, after the message (BoxRefusal's, in the window's own words where refusals gives
// them), when the window cannot go on. A refused box holds no row: its text stands as typed.
bool ResolveTakenBox(TakenBox& box, const NameLookup& lookup, EmptyBox empty, QWidget* parent,
                     QString* key, const BoxRefusals& refusals = {}, const Params& params = {});

// The box as an opening leaves it when another window hands it a row (its key written into a
// shared code and its name into callerParam just before the opening): empty for an empty
// text; the row ResolveName finds for the key and the text, taken; else the text standing as
// typed (the window's text filter then applies). A key another window left behind counts only
// with the name it came with, and a row the box's list leaves out (lookup.where) is not taken.
void TakeHandedOver(TakenBox& box, const NameLookup& lookup, const QString& key,
                    const QString& text);

}  // namespace jxc
