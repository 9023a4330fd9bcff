/*
 * Parses filter text into a tree of conditions, tests rows against that tree and writes it back as
 * text. The parser reads one token ahead and descends from OR over AND to single factors, each of
 * which becomes a node; filters for search texts build the same nodes without parsing. A row is
 * tested by walking the tree and fetching field values through a callback, so the filter knows
 * nothing of the model. A filter without a root is the empty one and accepts every row. Nodes are
 * constant once built, which lets copies of a filter share them.
 */
#include "datagrid_filter.h"

#include <QRegularExpression>
#include <QSqlRecord>

namespace jxc {

// The type decides which members count: And and Or use two or more children, Not uses exactly one,
// and Cond uses the field, operator and value and has no children.
struct GridFilter::Node {
    enum class Type { And, Or, Not, Cond };
    Type type = Type::Cond;
    QList<std::shared_ptr<const Node>> children;
    QString field;
    QString op;  // LIKE, NOT LIKE, =, <>, <, <=, >, >=
    // Kept as written beside the converted number, so that 1.50 is read back as 1.50 while
    // comparisons use 1.5.
    QString valueText;
    bool valueIsNumber = false;
    double number = 0;
    // LIKE: '%text%' and 'text%' patterns avoid the regular expression.
    enum class LikeMode { Regex, Contains, StartsWith, Equals } likeMode = LikeMode::Regex;
    QString likeLiteral;
    QRegularExpression likeRegex;
};

namespace {

using NodePtr = std::shared_ptr<const GridFilter::Node>;
using Node = GridFilter::Node;

// Picks the cheapest way to match a LIKE pattern once, here, rather than for each row. 'abc'
// becomes Equals, '%abc%' Contains and 'abc%' StartsWith, both with the literal abc; '%abc' and
// 'a_c' need the regular expression.
NodePtr makeCondition(const QString& field, const QString& op, const QString& valueText,
                      bool isNumber) {
    auto n = std::make_shared<Node>();
    n->type = Node::Type::Cond;
    n->field = field;
    n->op = op;
    n->valueText = valueText;
    n->valueIsNumber = isNumber;
    if (isNumber) n->number = valueText.toDouble();
    // Covers NOT LIKE as well: it is matched the same way and evaluate() turns the result round.
    if (op.endsWith(u"LIKE")) {
        const QString& p = valueText;
        static const QRegularExpression wild(QStringLiteral("[%_]"));
        const QString inner = p.size() >= 2 ? p.mid(1, p.size() - 2) : QString();
        if (!p.contains(wild)) {
            n->likeMode = Node::LikeMode::Equals;
            n->likeLiteral = p;
        } else if (p.size() >= 2 && p.startsWith(u'%') && p.endsWith(u'%') &&
                   !inner.contains(wild)) {
            n->likeMode = Node::LikeMode::Contains;
            n->likeLiteral = inner;
        } else if (p.endsWith(u'%') && !p.left(p.size() - 1).contains(wild)) {
            n->likeMode = Node::LikeMode::StartsWith;
            n->likeLiteral = p.left(p.size() - 1);
        } else {
            // The pattern a_c%d becomes a.c.*d. Other characters are escaped so that a dot or
            // bracket in the text stands for itself. The expression is anchored because LIKE has
            // to cover the whole value, and the dot also matches line breaks.
            QString rx;
            for (QChar c : p) {
                if (c == u'%')
                    rx += QStringLiteral(".*");
                else if (c == u'_')
                    rx += u'.';
                else
                    rx += QRegularExpression::escape(QString(c));
            }
            n->likeRegex = QRegularExpression(QRegularExpression::anchoredPattern(rx),
                                              QRegularExpression::CaseInsensitiveOption |
                                                  QRegularExpression::DotMatchesEverythingOption);
        }
    }
    return n;
}

// A single child is returned as it is, so "a = 1", which passes through parseOr() and parseAnd(),
// ends as a bare condition and not as two nested groups. Callers pass at least one child.
NodePtr makeGroup(Node::Type type, QList<NodePtr> children) {
    if (children.size() == 1) return children.first();
    auto n = std::make_shared<Node>();
    n->type = type;
    n->children = std::move(children);
    return n;
}

// For a string the text is without its quotes and with doubled quotes made single. The position
// counts from 0, and kind End is what remains when the text is used up.
struct Token {
    enum Kind { End, Ident, String, Number, Op, LParen, RParen } kind = End;
    QString text;
    int pos = 0;
};

// Each parse method starts with tok_ on its own first token and, when it succeeds, leaves it on
// the first token after its part. Errors are not thrown: fail() records one, the methods return
// null, and failed() must be asked before a node is used.
class Parser {
public:
    explicit Parser(const QString& text) : s_(text) { advance(); }

    NodePtr parseAll() {
        NodePtr n = parseOr();
        // Without this check "a = 1 b" would be accepted and the rest silently dropped.
        if (tok_.kind != Token::End) fail(QStringLiteral("多余的内容"));
        return n;
    }
    bool failed() const { return !error_.isEmpty(); }
    QString error() const { return error_; }

private:
    // Only the first error is kept, since later ones merely follow from it. The position is shown
    // counted from 1.
    void fail(const QString& what) {
        if (error_.isEmpty())
            error_ = QStringLiteral("过滤条件有误（第%1个字符）：%2").arg(tok_.pos + 1).arg(what);
    }
    // Quoted words are String tokens, so 'and' in quotes is a value and not a keyword.
    bool isKeyword(const char* kw) const {
        return tok_.kind == Token::Ident &&
               tok_.text.compare(QLatin1String(kw), Qt::CaseInsensitive) == 0;
    }
    void advance() {
        while (i_ < s_.size() && s_[i_].isSpace()) ++i_;
        // Starts from an empty token because the branches below append to its text.
        tok_ = Token{};
        tok_.pos = int(i_);
        if (i_ >= s_.size()) return;
        const QChar c = s_[i_];
        if (c == u'(' || c == u')') {
            tok_.kind = c == u'(' ? Token::LParen : Token::RParen;
            ++i_;
        } else if (c == u'\'' || c == u'"') {
            tok_.kind = Token::String;
            ++i_;
            bool closed = false;
            while (i_ < s_.size()) {
                if (s_[i_] == c) {
                    // A doubled quote stands for one quote inside the string: 'it''s' gives it's.
                    // The other kind of quote needs no doubling.
                    if (i_ + 1 < s_.size() && s_[i_ + 1] == c) {
                        tok_.text += c;
                        i_ += 2;
                        continue;
                    }
                    ++i_;
                    closed = true;
                    break;
                }
                tok_.text += s_[i_++];
            }
            if (!closed) fail(QStringLiteral("引号未结束"));
        } else if (c.isDigit() || ((c == u'-' || c == u'.') && i_ + 1 < s_.size() &&
                                   (s_[i_ + 1].isDigit() || s_[i_ + 1] == u'.'))) {
            tok_.kind = Token::Number;
            tok_.text += s_[i_++];
            while (i_ < s_.size() && (s_[i_].isDigit() || s_[i_] == u'.')) tok_.text += s_[i_++];
            bool ok = false;
            tok_.text.toDouble(&ok);
            if (!ok) fail(QStringLiteral("数字有误"));
        } else if (c.isLetter() || c == u'_') {
            // Dots belong to the name, so t.name is a single field.
            tok_.kind = Token::Ident;
            while (i_ < s_.size() &&
                   (s_[i_].isLetterOrNumber() || s_[i_] == u'_' || s_[i_] == u'.'))
                tok_.text += s_[i_++];
        } else if (c == u'=' || c == u'<' || c == u'>' || c == u'!') {
            tok_.kind = Token::Op;
            tok_.text += c;
            ++i_;
            if (i_ < s_.size() && (s_[i_] == u'=' || (c == u'<' && s_[i_] == u'>'))) {
                tok_.text += s_[i_++];
            }
            // One spelling from here on: evaluate() knows only <>, and the filter reads back with
            // it.
            if (tok_.text == u"!=") tok_.text = QStringLiteral("<>");
            if (tok_.text == u"!" || tok_.text == u"==") fail(QStringLiteral("运算符有误"));
        } else {
            fail(QStringLiteral("无法识别的字符"));
            // Jumping to the end leaves an End token, so the parse methods stop instead of reading
            // on behind the bad character.
            i_ = s_.size();
        }
    }

    // OR binds loosest: "a = 1 OR b = 2 AND c = 3" becomes an Or of the first condition and an And
    // of the other two.
    NodePtr parseOr() {
        QList<NodePtr> parts{parseAnd()};
        while (!failed() && isKeyword("or")) {
            advance();
            parts << parseAnd();
        }
        return failed() ? nullptr : makeGroup(Node::Type::Or, parts);
    }
    NodePtr parseAnd() {
        QList<NodePtr> parts{parseFactor()};
        while (!failed() && isKeyword("and")) {
            advance();
            parts << parseFactor();
        }
        // After a failure the list can hold null parts, so no group is built from it.
        return failed() ? nullptr : makeGroup(Node::Type::And, parts);
    }
    // Reads a negation, a bracketed expression or one condition. NOT takes just the next factor,
    // so "NOT a = 1 AND b = 2" negates only the first condition.
    NodePtr parseFactor() {
        if (failed()) return nullptr;
        if (isKeyword("not")) {
            advance();
            NodePtr inner = parseFactor();
            if (failed()) return nullptr;
            auto n = std::make_shared<Node>();
            n->type = Node::Type::Not;
            n->children << inner;
            return n;
        }
        if (tok_.kind == Token::LParen) {
            advance();
            NodePtr inner = parseOr();
            if (tok_.kind != Token::RParen) {
                fail(QStringLiteral("缺少右括号"));
                return nullptr;
            }
            advance();
            return inner;
        }
        if (tok_.kind != Token::Ident || isKeyword("and") || isKeyword("or") || isKeyword("like")) {
            fail(QStringLiteral("缺少字段名"));
            return nullptr;
        }
        const QString field = tok_.text;
        advance();
        QString op;
        // Here, after the field, NOT is part of the operator and only LIKE may follow; before a
        // field it was handled above as a negation.
        if (isKeyword("not")) {
            advance();
            if (!isKeyword("like")) {
                fail(QStringLiteral("NOT 后缺少 LIKE"));
                return nullptr;
            }
            op = QStringLiteral("NOT LIKE");
            advance();
        } else if (isKeyword("like")) {
            op = QStringLiteral("LIKE");
            advance();
        } else if (tok_.kind == Token::Op) {
            op = tok_.text;
            advance();
        } else {
            fail(QStringLiteral("缺少运算符"));
            return nullptr;
        }
        if (tok_.kind != Token::String && tok_.kind != Token::Number) {
            fail(QStringLiteral("缺少比较的值"));
            return nullptr;
        }
        const bool isNumber = tok_.kind == Token::Number;
        if (isNumber && op.endsWith(u"LIKE")) {
            fail(QStringLiteral("LIKE 需要文字"));
            return nullptr;
        }
        // Copied before advance() overwrites the token. That call can itself fail on what follows
        // the value, hence the check after it.
        const QString value = tok_.text;
        advance();
        return failed() ? nullptr : makeCondition(field, op, value, isNumber);
    }

    QString s_;
    qsizetype i_ = 0;
    Token tok_;
    QString error_;
};

// The reverse of what advance() does with strings, so that a value containing quotes can be parsed
// again.
QString quoted(const QString& text) {
    QString t = text;
    t.replace(u'\'', QStringLiteral("''"));
    return u'\'' + t + u'\'';
}

// Puts brackets around an And or Or that sits inside another node, since without them "NOT (a = 1
// AND b = 2)" would read back as a different filter. Conditions and negations bind tighter than
// the groups and need none.
QString nodeText(const Node& n, bool nested) {
    switch (n.type) {
        case Node::Type::Cond:
            return n.field + u' ' + n.op + u' ' +
                   (n.valueIsNumber ? n.valueText : quoted(n.valueText));
        case Node::Type::Not:
            return QStringLiteral("NOT ") + nodeText(*n.children.first(), true);
        case Node::Type::And:
        case Node::Type::Or: {
            QStringList parts;
            for (const auto& c : n.children)
                parts << nodeText(*c, c->type != Node::Type::Cond && c->type != Node::Type::Not);
            const QString joined = parts.join(n.type == Node::Type::And ? QStringLiteral(" AND ")
                                                                        : QStringLiteral(" OR "));
            return nested ? u'(' + joined + u')' : joined;
        }
    }
    return {};
}

// Lists each field once, ignoring case and keeping the spelling met first.
void collectFields(const Node& n, QStringList& out) {
    if (n.type == Node::Type::Cond) {
        if (!out.contains(n.field, Qt::CaseInsensitive)) out << n.field;
        return;
    }
    for (const auto& c : n.children) collectFields(*c, out);
}

bool likeMatches(const Node& n, const QString& v) {
    switch (n.likeMode) {
        case Node::LikeMode::Equals:
            return v.compare(n.likeLiteral, Qt::CaseInsensitive) == 0;
        case Node::LikeMode::Contains:
            return v.contains(n.likeLiteral, Qt::CaseInsensitive);
        case Node::LikeMode::StartsWith:
            return v.startsWith(n.likeLiteral, Qt::CaseInsensitive);
        case Node::LikeMode::Regex:
            return n.likeRegex.match(v).hasMatch();
    }
    return false;
}

// And and Or stop at the first child that settles the result, so the callback is asked only for
// the fields reached.
bool evaluate(const Node& n, const std::function<QVariant(const QString&)>& value) {
    switch (n.type) {
        case Node::Type::And:
            for (const auto& c : n.children)
                if (!evaluate(*c, value)) return false;
            return true;
        case Node::Type::Or:
            for (const auto& c : n.children)
                if (evaluate(*c, value)) return true;
            return false;
        case Node::Type::Not:
            return !evaluate(*n.children.first(), value);
        case Node::Type::Cond:
            break;
    }
    const QVariant v = value(n.field);
    // A null counts as empty text: it equals '' and passes NOT LIKE '%a%', unlike in SQL.
    const QString text = v.isNull() ? QString() : v.toString();
    if (n.op == u"LIKE") return likeMatches(n, text);
    if (n.op == u"NOT LIKE") return !likeMatches(n, text);
    int cmp = 0;
    bool ok = false;
    const double d = v.isNull() ? 0 : v.toDouble(&ok);
    // Numeric only when the filter's value was written without quotes and the field's value
    // converts. For a value of 10, "qty > 9" compares numbers and holds, while "qty > '9'"
    // compares texts, where 10 sorts before 9, and does not.
    if (n.valueIsNumber && ok)
        cmp = d < n.number ? -1 : (d > n.number ? 1 : 0);
    else
        cmp = text.compare(n.valueText, Qt::CaseInsensitive);
    if (n.op == u"=") return cmp == 0;
    if (n.op == u"<>") return cmp != 0;
    if (n.op == u"<") return cmp < 0;
    if (n.op == u"<=") return cmp <= 0;
    if (n.op == u">") return cmp > 0;
    if (n.op == u">=") return cmp >= 0;
    return false;
}

}  // namespace

GridFilter::GridFilter() = default;
GridFilter::~GridFilter() = default;
// The copy points to the same tree.
GridFilter::GridFilter(const GridFilter&) = default;
GridFilter& GridFilter::operator=(const GridFilter&) = default;

bool GridFilter::parse(const QString& text, GridFilter* out, QString* error) {
    *out = GridFilter();
    // Blank text is a valid filter that lets every row through. As the output was already reset
    // above, a failed parse leaves it empty too; a caller that wants to keep its old filter has to
    // parse into another object.
    if (text.trimmed().isEmpty()) return true;
    Parser p(text);
    NodePtr root = p.parseAll();
    if (p.failed() || !root) {
        if (error) *error = p.error();
        return false;
    }
    out->root_ = root;
    return true;
}

// One text searched in several fields. It goes into the pattern unescaped, so % and _ in it act as
// wildcards. Without fields the filter stays empty and accepts every row.
GridFilter GridFilter::anyContains(const QStringList& fields, const QString& text) {
    GridFilter f;
    QList<NodePtr> parts;
    for (const QString& field : fields)
        parts << makeCondition(field, QStringLiteral("LIKE"), u'%' + text + u'%', false);
    if (!parts.isEmpty()) f.root_ = makeGroup(Node::Type::Or, parts);
    return f;
}

// Each field has its own text here and all of them must match.
GridFilter GridFilter::allContain(const QList<std::pair<QString, QString>>& fieldTexts) {
    GridFilter f;
    QList<NodePtr> parts;
    for (const auto& [field, text] : fieldTexts)
        parts << makeCondition(field, QStringLiteral("LIKE"), u'%' + text + u'%', false);
    if (!parts.isEmpty()) f.root_ = makeGroup(Node::Type::And, parts);
    return f;
}

bool GridFilter::isEmpty() const {
    return !root_;
}

// Gives a normalised form, not the text typed: "a=1 and b!=2" comes back as "a = 1 AND b <> 2".
QString GridFilter::text() const {
    return root_ ? nodeText(*root_, false) : QString();
}

QStringList GridFilter::fields() const {
    QStringList out;
    if (root_) collectFields(*root_, out);
    return out;
}

bool GridFilter::accepts(const std::function<QVariant(const QString& field)>& value) const {
    return !root_ || evaluate(*root_, value);
}

// A field the record lacks yields an invalid value, which evaluate() treats like a null.
bool GridFilter::accepts(const QSqlRecord& record) const {
    return accepts([&record](const QString& field) { return record.value(field); });
}

}  // namespace jxc
