#pragma once
// The three lists of names that describe goods: units, colours and specifications.
// Each is a table of a six-digit code and a name; goods hold the name itself.

#include <QString>

namespace jxc {

enum class GoodsAttr { Unit, Colour, Spec };

struct GoodsAttrInfo {
    QString table;
    QString snColumn;
    QString nameColumn;
    QString query;        // the data module's named query
    QString extraItem;    // the goods windows' list item that opens the list window
    QString nameCaption;  // grid caption of the name column
    QString emptyNameMessage;
    QString deleteQuestion;
    int maxLength = 32;
};

const GoodsAttrInfo& AttrInfo(GoodsAttr attr);
// "select * from <table> order by id desc": newest first.
QString AttrListSql(GoodsAttr attr);
// Adds a name (trimmed, cleaned) under the next serial code; returns the code. An
// empty name is refused by the caller before.
QString AddGoodsAttr(GoodsAttr attr, const QString& name);
// Deletes by code; goods carrying the name are left as they are.
void DeleteGoodsAttr(GoodsAttr attr, const QString& sn);

}  // namespace jxc
