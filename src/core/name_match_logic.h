#pragma once
// The rows a typed name means, for a box whose text was typed rather than taken from its
// list (see TakenBox): a window that needs one row resolves the name to the one row that
// has exactly that name and refuses when there is none or more than one.

#include <QString>

#include "datamodule.h"

namespace jxc {

// One kind of row looked up by name.
struct NameLookup {
    QString table;       // e.g. jxc_khxx
    QString keyColumn;   // e.g. kh_sn
    QString nameColumn;  // e.g. kh_name
    QString where;       // a condition without "where" (e.g. "kh_forbid=0"), or empty
    QString party;  // the kind's word in messages: "客户", "供货商", "商品", "经办人"
};

struct NameMatch {
    enum class Kind { None, One, Several };
    Kind kind = Kind::None;
    QString key;   // with One
    QString name;  // as stored, with One
};

// The rows whose name is the name trimmed, as typed or in the cleaned form names are stored
// in (SanitizeSqlText), among those lookup.where selects. An empty name matches none.
NameMatch MatchName(const NameLookup& lookup, const QString& name, const Params& params = {});

// The one rule by which a box names a row, whoever reads it (a window resolving its box, a
// box handed a row by another window, a window's logic handed a box's key and text): the
// row of key while its stored name is the text (both trimmed) and lookup.where selects it,
// else the one row of exactly the text (MatchName). A key counts only with the name it came
// with, so a text typed over a taken row never acts on that row; and only among the rows the
// box's own list offers (lookup.where), so a row the list leaves out (a barred partner) is
// named by neither its key nor its name. Kind None for an empty text.
NameMatch ResolveName(const NameLookup& lookup, const QString& key, const QString& text,
                      const Params& params = {});

// What an empty box means to the window reading it.
enum class EmptyBox {
    MeansAll,  // an empty box is every row: the key is empty and the window goes on
    Refused,   // the window needs a row: an empty box is refused like an unknown name
};

// A window's own words for refusing its box, where its layout words them; an empty text
// leaves the shared message of that case.
struct BoxRefusals {
    QString empty;    // an empty box the window refuses (EmptyBox::Refused)
    QString none;     // a text that names no row
    QString several;  // a text that names several rows
};

// The box rule as a refusal, for a window's logic handed a box's key and text as well as for
// the box itself (ResolveTakenBox): empty when the box names one row by ResolveName (in
// *match), or is empty and means every row; else the refusal of its case, the window's own
// text (refusals) where it has one: an empty box "请从客户列表中选择客户！", a text naming no
// row or several as NameMatchRefusal says.
QString BoxRefusal(const NameLookup& lookup, const QString& key, const QString& text,
                   EmptyBox empty, const BoxRefusals& refusals = {}, NameMatch* match = nullptr,
                   const Params& params = {});

// The texts a partner box shows for every partner of its kind; such a box filters by nothing.
inline const QString kAllSuppliersText = QStringLiteral("全部供货商");
inline const QString kAllCustomersText = QStringLiteral("全部客户");
inline const QString& AllPartnersText(bool supplier) {
    return supplier ? kAllSuppliersText : kAllCustomersText;
}

// The goods items a goods box beside a goods list can name by a typed name: the listed
// goods, not barred, the discount item left out (party "商品").
NameLookup GoodsNameLookup();

// The clerk's message when a typed name names no row or several: "没有名为“X”的客户，请从客户
// 列表中选择客户！" / "有多个名为“X”的客户，请从客户列表中选择客户！".
QString NameMatchRefusal(const NameLookup& lookup, const QString& name, NameMatch::Kind kind);

// The stored name of the row whose key column holds key; empty when there is none. The
// lookup's condition (e.g. not barred) does not apply: a key names its row whatever its
// state. For showing a row's name; what a box names is ResolveName's answer.
QString KeyedName(const NameLookup& lookup, const QString& key);

}  // namespace jxc
