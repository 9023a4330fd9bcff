#include "datagrid.h"

#include <QMenu>

#include <QBrush>
#include <QFileDialog>
#include <QHeaderView>
#include <QPainter>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "modal.h"
#include "prompt.h"
#include "xlswriter.h"

namespace jxc {

QColor cxStyleRed() {
    return QColor(Qt::red);
}

// ---------------------------------------------------------------------------
// Number formats

namespace {

// Splits a display format at ";" outside quotes.
QStringList formatSections(const QString& format) {
    QStringList out;
    QString cur;
    QChar quote;
    for (QChar c : format) {
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
            cur += c;
        } else if (c == u'\'' || c == u'"') {
            quote = c;
            cur += c;
        } else if (c == u';') {
            out << cur;
            cur.clear();
        } else {
            cur += c;
        }
    }
    out << cur;
    return out;
}

struct NumberPattern {
    QString prefix, suffix;
    bool grouping = false;
    bool hasDigits = false;
    int minDecimals = 0;
    int maxDecimals = 0;
};

NumberPattern parsePattern(const QString& section) {
    NumberPattern p;
    bool inDigits = false, seenDigits = false, afterPoint = false;
    QChar quote;
    for (QChar c : section) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            else
                (seenDigits ? p.suffix : p.prefix) += c;
            continue;
        }
        if (c == u'\'' || c == u'"') {
            quote = c;
            if (inDigits) inDigits = false;
            continue;
        }
        const bool digitChar = c == u'0' || c == u'#' || c == u',' || c == u'.';
        if (digitChar && (!seenDigits || inDigits)) {
            inDigits = seenDigits = true;
            if (c == u'0' || c == u'#') p.hasDigits = true;
            if (c == u',') p.grouping = true;
            if (c == u'.') afterPoint = true;
            if (afterPoint && c == u'0') p.minDecimals++, p.maxDecimals++;
            if (afterPoint && c == u'#') p.maxDecimals++;
        } else {
            inDigits = false;
            (seenDigits ? p.suffix : p.prefix) += c;
        }
    }
    return p;
}

QString groupThousands(const QString& digits) {
    QString out;
    const int n = int(digits.size());
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) out += u',';
        out += digits[i];
    }
    return out;
}

QString formatWith(double absValue, const NumberPattern& p) {
    if (!p.hasDigits) return p.prefix + p.suffix;  // a section of text only
    QString text = QString::number(absValue, 'f', p.maxDecimals);
    if (p.maxDecimals > p.minDecimals) {
        int keep = int(text.size()) - (p.maxDecimals - p.minDecimals);
        while (text.size() > keep && text.endsWith(u'0')) text.chop(1);
        if (text.endsWith(u'.')) text.chop(1);
    }
    if (p.grouping) {
        const int point = int(text.indexOf(u'.'));
        const QString intPart = point < 0 ? text : text.left(point);
        const QString rest = point < 0 ? QString() : text.mid(point);
        text = groupThousands(intPart) + rest;
    }
    return p.prefix + text + p.suffix;
}

bool isNumberType(const QVariant& v) {
    switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Double:
        case QMetaType::Float:
        case QMetaType::Long:
        case QMetaType::ULong:
        case QMetaType::Short:
        case QMetaType::UShort:
            return true;
        default:
            return false;
    }
}

// Shortest decimal form of an amount (at most 4 decimals).
QString plainNumber(double v) {
    QString s = QString::number(v, 'f', 4);
    while (s.endsWith(u'0')) s.chop(1);
    if (s.endsWith(u'.')) s.chop(1);
    if (s == u"-0") s = QStringLiteral("0");
    return s;
}

}  // namespace

QString FormatNumber(double value, const QString& format) {
    const QStringList sections = formatSections(format);
    const NumberPattern first = parsePattern(sections.value(0));
    const double factor = std::pow(10.0, first.maxDecimals);
    const double rounded = std::round(value * factor) / factor;
    if (rounded < 0 && sections.size() > 1 && !sections[1].isEmpty())
        return formatWith(-rounded, parsePattern(sections[1]));
    if (rounded == 0 && sections.size() > 2 && !sections[2].isEmpty())
        return formatWith(0, parsePattern(sections[2]));
    const QString text = formatWith(std::fabs(rounded), first);
    return rounded < 0 ? QStringLiteral("-") + text : text;
}

QString ColumnKind::display(const QVariant& value) const {
    if (value.isNull() || !value.isValid()) return {};
    switch (type) {
        case Type::Text:
            return value.toString();
        case Type::Integer: {
            bool ok = false;
            const double d = value.toDouble(&ok);
            if (!ok) return value.toString();
            if (!format.isEmpty()) return FormatNumber(d, format);
            return QString::number(qint64(std::llround(d)));
        }
        case Type::Money:
        case Type::Quantity: {
            bool ok = false;
            const double d = value.toDouble(&ok);
            if (!ok) return value.toString();
            if (!format.isEmpty()) return FormatNumber(d, format);
            QString s = QString::number(d, 'f', decimals);
            if (s.startsWith(u'-') && s.mid(1).toDouble() == 0) s = s.mid(1);
            return s;
        }
    }
    return value.toString();
}

// ---------------------------------------------------------------------------
// Filter

struct GridFilter::Node {
    enum class Type { And, Or, Not, Cond };
    Type type = Type::Cond;
    QList<std::shared_ptr<const Node>> children;
    QString field;
    QString op;  // LIKE, NOT LIKE, =, <>, <, <=, >, >=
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

NodePtr makeCondition(const QString& field, const QString& op, const QString& valueText,
                      bool isNumber) {
    auto n = std::make_shared<Node>();
    n->type = Node::Type::Cond;
    n->field = field;
    n->op = op;
    n->valueText = valueText;
    n->valueIsNumber = isNumber;
    if (isNumber) n->number = valueText.toDouble();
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

NodePtr makeGroup(Node::Type type, QList<NodePtr> children) {
    if (children.size() == 1) return children.first();
    auto n = std::make_shared<Node>();
    n->type = type;
    n->children = std::move(children);
    return n;
}

struct Token {
    enum Kind { End, Ident, String, Number, Op, LParen, RParen } kind = End;
    QString text;
    int pos = 0;
};

class Parser {
public:
    explicit Parser(const QString& text) : s_(text) { advance(); }

    NodePtr parseAll() {
        NodePtr n = parseOr();
        if (tok_.kind != Token::End) fail(QStringLiteral("多余的内容"));
        return n;
    }
    bool failed() const { return !error_.isEmpty(); }
    QString error() const { return error_; }

private:
    void fail(const QString& what) {
        if (error_.isEmpty())
            error_ = QStringLiteral("过滤条件有误（第%1个字符）：%2").arg(tok_.pos + 1).arg(what);
    }
    bool isKeyword(const char* kw) const {
        return tok_.kind == Token::Ident &&
               tok_.text.compare(QLatin1String(kw), Qt::CaseInsensitive) == 0;
    }
    void advance() {
        while (i_ < s_.size() && s_[i_].isSpace()) ++i_;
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
            if (tok_.text == u"!=") tok_.text = QStringLiteral("<>");
            if (tok_.text == u"!" || tok_.text == u"==") fail(QStringLiteral("运算符有误"));
        } else {
            fail(QStringLiteral("无法识别的字符"));
            i_ = s_.size();
        }
    }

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
        return failed() ? nullptr : makeGroup(Node::Type::And, parts);
    }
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
        const QString value = tok_.text;
        advance();
        return failed() ? nullptr : makeCondition(field, op, value, isNumber);
    }

    QString s_;
    qsizetype i_ = 0;
    Token tok_;
    QString error_;
};

QString quoted(const QString& text) {
    QString t = text;
    t.replace(u'\'', QStringLiteral("''"));
    return u'\'' + t + u'\'';
}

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
    const QString text = v.isNull() ? QString() : v.toString();
    if (n.op == u"LIKE") return likeMatches(n, text);
    if (n.op == u"NOT LIKE") return !likeMatches(n, text);
    int cmp = 0;
    bool ok = false;
    const double d = v.isNull() ? 0 : v.toDouble(&ok);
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
GridFilter::GridFilter(const GridFilter&) = default;
GridFilter& GridFilter::operator=(const GridFilter&) = default;

bool GridFilter::parse(const QString& text, GridFilter* out, QString* error) {
    *out = GridFilter();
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

GridFilter GridFilter::anyContains(const QStringList& fields, const QString& text) {
    GridFilter f;
    QList<NodePtr> parts;
    for (const QString& field : fields)
        parts << makeCondition(field, QStringLiteral("LIKE"), u'%' + text + u'%', false);
    if (!parts.isEmpty()) f.root_ = makeGroup(Node::Type::Or, parts);
    return f;
}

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

bool GridFilter::accepts(const QSqlRecord& record) const {
    return accepts([&record](const QString& field) { return record.value(field); });
}

// ---------------------------------------------------------------------------
// Model

DataGridModel::DataGridModel(QObject* parent) : QAbstractProxyModel(parent) {}

void DataGridModel::setSourceModel(QAbstractItemModel* source) {
    for (const auto& c : sourceConnections_) disconnect(c);
    sourceConnections_.clear();
    beginResetModel();
    // The base class would forward the source's signals we handle ourselves; keep it
    // informed for sourceModel() only.
    QAbstractProxyModel::setSourceModel(source);
    source_ = source;
    if (source) {
        auto full = [this] {
            if (!fetching_) rebuild();
        };
        sourceConnections_ << connect(source, &QAbstractItemModel::modelReset, this, full)
                           << connect(source, &QAbstractItemModel::layoutChanged, this, full)
                           << connect(source, &QAbstractItemModel::rowsInserted, this, full)
                           << connect(source, &QAbstractItemModel::rowsRemoved, this, full)
                           << connect(source, &QAbstractItemModel::columnsInserted, this, full)
                           << connect(source, &QAbstractItemModel::columnsRemoved, this, full)
                           << connect(source, &QAbstractItemModel::dataChanged, this,
                                      &DataGridModel::onSourceDataChanged);
    }
    endResetModel();
    rebuild();
}

void DataGridModel::setColumns(const QList<GridColumn>& columns) {
    beginResetModel();
    columns_ = columns;
    resolveColumns();
    if (sortColumn_ >= columnCount()) sortColumn_ = -1;
    applyFilterAndSort();
    exposed_ = int(qMin<qsizetype>(chunk_, rows_.size()));
    endResetModel();
    emit rowsRebuilt();
}

void DataGridModel::setFilter(const GridFilter& filter) {
    filter_ = filter;
    refilter();
}

void DataGridModel::setRedPredicate(std::function<bool(const QModelIndex&)> predicate) {
    redPredicate_ = std::move(predicate);
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1),
                         {Qt::ForegroundRole});
}

int DataGridModel::sourceColumnOf(int column) const {
    return sourceCols_.value(column, -1);
}

int DataGridModel::sourceColumnOfField(const QString& field) const {
    if (!source_ || field.isEmpty()) return -1;
    if (auto* sql = qobject_cast<QSqlQueryModel*>(source_.data())) {
        const QSqlRecord rec = sql->record();
        const int i = rec.indexOf(field);
        if (i >= 0) return i;
        for (int c = 0; c < rec.count(); ++c)
            if (rec.fieldName(c).compare(field, Qt::CaseInsensitive) == 0) return c;
        return -1;
    }
    const int n = source_->columnCount();
    for (int c = 0; c < n; ++c)
        if (source_->headerData(c, Qt::Horizontal, Qt::DisplayRole)
                .toString()
                .compare(field, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

void DataGridModel::resolveColumns() {
    sourceCols_.clear();
    if (columns_.isEmpty()) {
        const int n = source_ ? source_->columnCount() : 0;
        for (int c = 0; c < n; ++c) sourceCols_ << c;
        return;
    }
    const int n = source_ ? source_->columnCount() : 0;
    for (const GridColumn& col : columns_) {
        int c = col.field.isEmpty() ? col.sourceColumn : sourceColumnOfField(col.field);
        sourceCols_ << ((c >= 0 && c < n) ? c : -1);
    }
}

void DataGridModel::rebuild() {
    beginResetModel();
    if (source_) {
        // Read every row once: filter, sort, footers and export need them all.
        fetching_ = true;
        // Stop when a fetch brings nothing (a query whose connection has gone keeps
        // saying it can fetch more).
        while (source_->canFetchMore({})) {
            const int before = source_->rowCount();
            source_->fetchMore({});
            if (source_->rowCount() == before) break;
        }
        fetching_ = false;
    }
    loadCells();
    resolveColumns();
    applyFilterAndSort();
    exposed_ = int(qMin<qsizetype>(chunk_, rows_.size()));
    endResetModel();
    emit rowsRebuilt();
}

void DataGridModel::loadCells() {
    cells_.clear();
    cacheRows_ = source_ ? source_->rowCount() : 0;
    cacheColumns_ = source_ ? source_->columnCount() : 0;
    if (cacheRows_ == 0 || cacheColumns_ == 0) return;
    cells_.reserve(qsizetype(cacheRows_) * cacheColumns_);
    if (auto* sql = qobject_cast<QSqlQueryModel*>(source_.data())) {
        // Straight from the query's cached rows: the model's per-cell path costs far more.
        QSqlQuery q = sql->query();
        for (int r = 0; r < cacheRows_; ++r) {
            const bool ok = q.seek(r);
            for (int c = 0; c < cacheColumns_; ++c) cells_ << (ok ? q.value(c) : QVariant());
        }
        return;
    }
    for (int r = 0; r < cacheRows_; ++r)
        for (int c = 0; c < cacheColumns_; ++c)
            cells_ << source_->data(source_->index(r, c), Qt::EditRole);
}

void DataGridModel::refilter() {
    beginResetModel();
    applyFilterAndSort();
    exposed_ = int(qMin<qsizetype>(chunk_, rows_.size()));
    endResetModel();
    emit rowsRebuilt();
}

namespace {

// Sort order of two cells: nulls first, numbers by value, texts ignoring case.
int compareValues(const QVariant& a, const QVariant& b) {
    const bool an = a.isNull(), bn = b.isNull();
    if (an || bn) return an == bn ? 0 : (an ? -1 : 1);
    if (isNumberType(a) && isNumberType(b)) {
        const double x = a.toDouble(), y = b.toDouble();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    return a.toString().compare(b.toString(), Qt::CaseInsensitive);
}

}  // namespace

void DataGridModel::applyFilterAndSort() {
    rows_.clear();
    sourceToRow_.clear();
    if (!source_) return;
    const int n = cacheRows_;
    rows_.reserve(n);
    if (filter_.isEmpty()) {
        for (int r = 0; r < n; ++r) rows_ << r;
    } else {
        QHash<QString, int> cols;
        for (const QString& f : filter_.fields()) cols.insert(f.toLower(), sourceColumnOfField(f));
        int row = 0;
        const auto value = [&](const QString& field) -> QVariant {
            const int c = cols.value(field.toLower(), -1);
            return cell(row, c);
        };
        for (; row < n; ++row)
            if (filter_.accepts(value)) rows_ << row;
    }
    const int sc = sourceColumnOf(sortColumn_);
    if (sortColumn_ >= 0 && sc >= 0) {
        const ColumnKind kind = columns_.value(sortColumn_).kind;
        QList<QVariant> keys(n);
        for (int r : rows_) {
            QVariant v = cell(r, sc);
            if (kind.isNumeric() && !v.isNull()) v = v.toDouble();
            keys[r] = v;
        }
        const bool desc = sortOrder_ == Qt::DescendingOrder;
        std::stable_sort(rows_.begin(), rows_.end(), [&](int a, int b) {
            const int c = compareValues(keys[a], keys[b]);
            return desc ? c > 0 : c < 0;
        });
    }
    sourceToRow_.fill(-1, n);
    for (int i = 0; i < rows_.size(); ++i) sourceToRow_[rows_[i]] = i;
}

void DataGridModel::onSourceDataChanged(const QModelIndex& topLeft,
                                        const QModelIndex& bottomRight) {
    if (fetching_ || !source_) return;
    for (int r = topLeft.row(); r <= bottomRight.row() && r < cacheRows_; ++r)
        for (int c = topLeft.column(); c <= bottomRight.column() && c < cacheColumns_; ++c)
            cells_[qsizetype(r) * cacheColumns_ + c] =
                source_->data(source_->index(r, c), Qt::EditRole);
    // Values changed in place: redraw and recount; membership and order stay until
    // the next filter, sort or reload.
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    emit rowsRebuilt();
}

void DataGridModel::exposeRows(int n) {
    n = int(qMin<qsizetype>(n, rows_.size()));
    if (n <= exposed_) return;
    beginInsertRows({}, exposed_, n - 1);
    exposed_ = n;
    endInsertRows();
}

qint64 DataGridModel::sumUnits(int sourceColumn) const {
    if (!source_ || sourceColumn < 0) return 0;
    qint64 units = 0;
    for (int r : rows_) {
        const QVariant v = cell(r, sourceColumn);
        if (!v.isNull()) units += std::llround(v.toDouble() * 10000.0);
    }
    return units;
}

QModelIndex DataGridModel::index(int row, int column, const QModelIndex& parent) const {
    if (parent.isValid() || row < 0 || column < 0 || row >= rowCount() || column >= columnCount())
        return {};
    return createIndex(row, column);
}

QModelIndex DataGridModel::parent(const QModelIndex&) const {
    return {};
}

int DataGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : exposed_;
}

int DataGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(sourceCols_.size());
}

QModelIndex DataGridModel::mapToSource(const QModelIndex& proxyIndex) const {
    if (!source_ || !proxyIndex.isValid() || proxyIndex.row() >= rows_.size()) return {};
    const int c = sourceColumnOf(proxyIndex.column());
    if (c < 0) return {};
    return source_->index(rows_[proxyIndex.row()], c);
}

QModelIndex DataGridModel::mapFromSource(const QModelIndex& sourceIndex) const {
    if (!sourceIndex.isValid() || sourceIndex.row() >= sourceToRow_.size()) return {};
    const int r = sourceToRow_[sourceIndex.row()];
    const int c = int(sourceCols_.indexOf(sourceIndex.column()));
    if (r < 0 || r >= exposed_ || c < 0) return {};
    return createIndex(r, c);
}

QVariant DataGridModel::data(const QModelIndex& idx, int role) const {
    if (!idx.isValid() || !source_) return {};
    const QModelIndex src = mapToSource(idx);
    const ColumnKind kind = columns_.value(idx.column()).kind;
    switch (role) {
        case Qt::DisplayRole: {
            if (!src.isValid()) return {};
            const QVariant v = cell(src.row(), src.column());
            return columns_.isEmpty() ? v : QVariant(kind.display(v));
        }
        case Qt::EditRole:
            return src.isValid() ? cell(src.row(), src.column()) : QVariant();
        case Qt::TextAlignmentRole:
            if (kind.isNumeric()) return int(Qt::AlignRight | Qt::AlignVCenter);
            return int(Qt::AlignLeft | Qt::AlignVCenter);
        case Qt::ForegroundRole:
            if (redPredicate_ && src.isValid() && redPredicate_(src)) return QBrush(cxStyleRed());
            return {};
        default:
            return {};
    }
}

QVariant DataGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
        if (!columns_.isEmpty()) return columns_.value(section).caption;
        const int c = sourceColumnOf(section);
        return source_ && c >= 0 ? source_->headerData(c, Qt::Horizontal, role) : QVariant();
    }
    if (orientation == Qt::Vertical && role == Qt::DisplayRole) return section + 1;
    return {};
}

Qt::ItemFlags DataGridModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

bool DataGridModel::canFetchMore(const QModelIndex& parent) const {
    return !parent.isValid() && exposed_ < rows_.size();
}

void DataGridModel::fetchMore(const QModelIndex& parent) {
    if (parent.isValid()) return;
    exposeRows(exposed_ + chunk_);
}

void DataGridModel::sort(int column, Qt::SortOrder order) {
    sortColumn_ = column < columnCount() ? column : -1;
    sortOrder_ = order;
    // Keep the current row (and any other persistent index) on its record.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList before = persistentIndexList();
    QList<int> recordOf;
    for (const QModelIndex& i : before) recordOf << (i.row() < rows_.size() ? rows_[i.row()] : -1);
    applyFilterAndSort();
    QModelIndexList after;
    for (int k = 0; k < before.size(); ++k) {
        const int r = recordOf[k] >= 0 ? sourceToRow_.value(recordOf[k], -1) : -1;
        after << (r >= 0 && r < exposed_ ? createIndex(r, before[k].column()) : QModelIndex());
    }
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

// ---------------------------------------------------------------------------
// Footer strip, drawn under the view's columns and scrolled with them

class FooterBar : public QWidget {
public:
    FooterBar(QTableView* view, QWidget* parent) : QWidget(parent), view_(view) {
        setFixedHeight(fontMetrics().height() + 8);
    }
    QStringList texts;
    QList<FooterItem> items;
    QList<bool> numeric;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const QRect area(view_->viewport()->x(), 0, view_->viewport()->width(), height());
        p.fillRect(rect(), palette().window());
        p.setClipRect(area);
        const QHeaderView* header = view_->horizontalHeader();
        for (int c = 0; c < header->count(); ++c) {
            if (header->isSectionHidden(c)) continue;
            const QRect cell(area.x() + header->sectionViewportPosition(c), 0,
                             header->sectionSize(c), height());
            p.setPen(palette().color(QPalette::Mid));
            p.drawRect(cell.adjusted(0, 0, -1, -1));
            const QString text = texts.value(c);
            if (text.isEmpty()) continue;
            const FooterItem item = items.value(c);
            p.setPen(item.red ? cxStyleRed() : palette().color(QPalette::WindowText));
            const bool right = item.kind == FooterItem::Kind::Sum && numeric.value(c);
            p.drawText(cell.adjusted(4, 0, -4, 0),
                       Qt::AlignVCenter | (right ? Qt::AlignRight : Qt::AlignLeft), text);
        }
    }

private:
    QTableView* view_;
};

// ---------------------------------------------------------------------------
// Grid

DataGrid::DataGrid(QWidget* parent) : QWidget(parent) {
    view_ = new QTableView(this);
    view_->setObjectName(QStringLiteral("gridView"));
    model_ = new DataGridModel(this);
    view_->setModel(model_);
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->setWordWrap(false);
    view_->verticalHeader()->hide();
    view_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view_->verticalHeader()->setDefaultSectionSize(view_->fontMetrics().height() + 6);
    QHeaderView* header = view_->horizontalHeader();
    header->setSectionsMovable(true);
    header->setSortIndicatorClearable(true);
    // No sort until the user asks: the rows keep the query's order.
    header->setSortIndicator(-1, Qt::AscendingOrder);
    view_->setSortingEnabled(true);

    footer_ = new FooterBar(view_, this);
    footer_->setObjectName(QStringLiteral("gridFooter"));
    footer_->hide();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(view_);
    layout->addWidget(footer_);

    auto repaintFooter = [this] { footer_->update(); };
    connect(header, &QHeaderView::sectionResized, footer_, repaintFooter);
    connect(header, &QHeaderView::sectionMoved, footer_, repaintFooter);
    connect(header, &QHeaderView::geometriesChanged, footer_, repaintFooter);
    connect(view_->horizontalScrollBar(), &QScrollBar::valueChanged, footer_, repaintFooter);
    connect(model_, &DataGridModel::rowsRebuilt, this, &DataGrid::updateFooters);
    connect(model_, &QAbstractItemModel::modelReset, this, &DataGrid::applyColumnLayout);

    auto activated = [this](const QModelIndex& i) {
        if (i.isValid() && i.row() < model_->allRows().size())
            emit rowActivated(model_->allRows()[i.row()]);
    };
    // "activated" covers the double click and Enter (a double click also emits it).
    connect(view_, &QTableView::activated, this, activated);
}

DataGrid::~DataGrid() {
    // The view goes first: its header's last signals must not reach a half-destroyed grid.
    disconnect(model_, nullptr, this, nullptr);
    delete view_;
}

void DataGrid::setModel(QAbstractItemModel* model) {
    model_->setSourceModel(model);
}

QAbstractItemModel* DataGrid::model() const {
    return model_->sourceModel();
}

void DataGrid::setColumns(const QList<GridColumn>& columns) {
    model_->setColumns(columns);
    footers_.resize(columns.size());
    applyColumnLayout();
    updateFooters();
}

int DataGrid::addColumn(const QString& field, const QString& caption, int width, ColumnKind kind) {
    QList<GridColumn> cols = model_->columns();
    cols << GridColumn{field, -1, caption, width, kind};
    setColumns(cols);
    return int(cols.size()) - 1;
}

int DataGrid::addColumn(int sourceColumn, const QString& caption, int width, ColumnKind kind) {
    QList<GridColumn> cols = model_->columns();
    cols << GridColumn{QString(), sourceColumn, caption, width, kind};
    setColumns(cols);
    return int(cols.size()) - 1;
}

int DataGrid::columnCount() const {
    return model_->columnCount();
}

int DataGrid::columnOf(const QString& field) const {
    const auto& cols = model_->columns();
    for (int c = 0; c < cols.size(); ++c)
        if (cols[c].field.compare(field, Qt::CaseInsensitive) == 0) return c;
    if (cols.isEmpty()) return model_->sourceColumnOfField(field);
    return -1;
}

void DataGrid::applyColumnLayout() {
    const auto& cols = model_->columns();
    for (int c = 0; c < cols.size(); ++c)
        if (cols[c].width >= 0) view_->setColumnWidth(c, cols[c].width);
}

void DataGrid::setFooter(int column, const FooterItem& item) {
    if (column < 0) return;
    if (footers_.size() <= column) footers_.resize(column + 1);
    footers_[column] = item;
    updateFooters();
}

void DataGrid::setFooter(const QString& field, const FooterItem& item) {
    setFooter(columnOf(field), item);
}

void DataGrid::updateFooters() {
    const int n = model_->columnCount();
    footerTexts_ = QStringList();
    footerValues_.clear();
    bool any = false;
    QList<bool> numeric;
    for (int c = 0; c < n; ++c) {
        const FooterItem item = footers_.value(c);
        const ColumnKind kind = model_->columns().value(c).kind;
        numeric << kind.isNumeric();
        QString text;
        QVariant value;
        switch (item.kind) {
            case FooterItem::Kind::None:
                break;
            case FooterItem::Kind::Sum: {
                const double sum = double(model_->sumUnits(model_->sourceColumnOf(c))) / 10000.0;
                value = sum;
                text = kind.isNumeric() ? kind.display(sum) : plainNumber(sum);
                break;
            }
            case FooterItem::Kind::Count:
                value = int(model_->allRows().size());
                text = item.text + QString::number(model_->allRows().size());
                break;
            case FooterItem::Kind::Caption:
                text = item.text;
                break;
        }
        any = any || item.kind != FooterItem::Kind::None;
        footerTexts_ << text;
        footerValues_ << value;
    }
    footer_->texts = footerTexts_;
    footer_->items = footers_;
    footer_->numeric = numeric;
    footer_->setVisible(any);
    footer_->update();
}

QString DataGrid::footerText(int column) const {
    return footerTexts_.value(column);
}

QVariant DataGrid::footerValue(int column) const {
    return footerValues_.value(column);
}

void DataGrid::setRedPredicate(std::function<bool(const QModelIndex& sourceIndex)> predicate) {
    model_->setRedPredicate(std::move(predicate));
}

bool DataGrid::setFilterText(const QString& text, QString* error) {
    GridFilter f;
    if (!GridFilter::parse(text, &f, error)) return false;
    setFilter(f);
    return true;
}

void DataGrid::setFilter(const GridFilter& filter) {
    model_->setFilter(filter);
}

QString DataGrid::filterText() const {
    return model_->filter().text();
}

const GridFilter& DataGrid::filter() const {
    return model_->filter();
}

void DataGrid::clearFilter() {
    model_->setFilter(GridFilter());
}

void DataGrid::sortByColumn(int column, Qt::SortOrder order) {
    view_->sortByColumn(column, order);
}

QList<int> DataGrid::visibleRows() const {
    return model_->allRows();
}

int DataGrid::rowCount() const {
    return int(model_->allRows().size());
}

QVariant DataGrid::value(int sourceRow, const QString& field) const {
    QAbstractItemModel* src = model_->sourceModel();
    const int c = model_->sourceColumnOfField(field);
    if (!src || c < 0) return {};
    return model_->cell(sourceRow, c);
}

int DataGrid::currentRow() const {
    const QModelIndex i = view_->currentIndex();
    if (!i.isValid() || i.row() >= model_->allRows().size()) return -1;
    return model_->allRows()[i.row()];
}

void DataGrid::setCurrentRow(int sourceRow) {
    const int r = int(model_->allRows().indexOf(sourceRow));
    if (r < 0) return;
    model_->exposeRows(r + 1);
    const QHeaderView* header = view_->horizontalHeader();
    int col = 0;
    for (int v = 0; v < header->count(); ++v)
        if (!header->isSectionHidden(header->logicalIndex(v))) {
            col = header->logicalIndex(v);
            break;
        }
    const QModelIndex i = model_->index(r, col);
    view_->setCurrentIndex(i);
    view_->scrollTo(i);
}

bool DataGrid::locate(const QString& field, const QVariant& value) {
    QAbstractItemModel* src = model_->sourceModel();
    const int c = model_->sourceColumnOfField(field);
    if (!src || c < 0) return false;
    for (int r : model_->allRows()) {
        const QVariant v = model_->cell(r, c);
        if (compareValues(v, value) == 0 ||
            (!v.isNull() && v.toString().compare(value.toString(), Qt::CaseInsensitive) == 0)) {
            setCurrentRow(r);
            return true;
        }
    }
    return false;
}

void DataGrid::setContextMenu(QMenu* menu) {
    view_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(view_, &QWidget::customContextMenuRequested, menu, [this, menu](const QPoint& p) {
        menu->popup(view_->viewport()->mapToGlobal(p));
    });
}

ReportDataset DataGrid::printDataset() const {
    ReportDataset data;
    const QHeaderView* header = view_->horizontalHeader();
    QList<int> cols;
    for (int v = 0; v < header->count(); ++v) {
        const int logical = header->logicalIndex(v);
        if (!header->isSectionHidden(logical)) cols << logical;
    }
    const auto& columns = model_->columns();
    for (int c : cols) {
        const QString caption = model_->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        QString field = columns.isEmpty() ? caption : columns[c].field;
        if (field.isEmpty()) field = QStringLiteral("col%1").arg(c);
        data.columns << field;
        data.captions << caption;
        if (footers_.value(c).kind == FooterItem::Kind::Sum) data.sumColumns << field;
    }
    for (int r : model_->allRows()) {
        QStringList row;
        for (int c : cols) {
            const QVariant v = model_->cell(r, model_->sourceColumnOf(c));
            row << (columns.isEmpty() ? v.toString() : columns[c].kind.display(v));
        }
        data.rows << row;
    }
    return data;
}

QList<QVariantList> DataGrid::exportTable() const {
    QList<QVariantList> table;
    const QHeaderView* header = view_->horizontalHeader();
    QList<int> cols;
    for (int v = 0; v < header->count(); ++v) {
        const int logical = header->logicalIndex(v);
        if (!header->isSectionHidden(logical)) cols << logical;
    }
    QVariantList captions;
    for (int c : cols)
        captions << model_->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    table << captions;

    const auto& columns = model_->columns();
    for (int r : model_->allRows()) {
        QVariantList row;
        for (int c : cols) {
            const int sc = model_->sourceColumnOf(c);
            const QVariant v = model_->cell(r, sc);
            if (v.isNull()) {
                row << QVariant();
            } else if (columns.isEmpty()) {
                row << v;
            } else {
                switch (columns[c].kind.type) {
                    case ColumnKind::Type::Text:
                        row << v.toString();
                        break;
                    case ColumnKind::Type::Integer:
                        row << qlonglong(std::llround(v.toDouble()));
                        break;
                    default:
                        row << v.toDouble();
                }
            }
        }
        table << row;
    }

    bool anyFooter = false;
    for (const FooterItem& f : footers_) anyFooter = anyFooter || f.kind != FooterItem::Kind::None;
    if (anyFooter) {
        QVariantList row;
        for (int c : cols) {
            const FooterItem f = footers_.value(c);
            if (f.kind == FooterItem::Kind::Sum ||
                (f.kind == FooterItem::Kind::Count && f.text.isEmpty()))
                row << footerValues_.value(c);
            else if (f.kind == FooterItem::Kind::None)
                row << QVariant();
            else
                row << footerTexts_.value(c);
        }
        table << row;
    }
    return table;
}

bool DataGrid::exportToXls(const QString& path, QString* error) const {
    XlsWriter writer;
    writer.addSheet(QStringLiteral("Sheet1"));
    // A grid longer than a sheet goes on in further sheets under the caption row.
    writer.continueOnFurtherSheets(1);
    const QList<QVariantList> table = exportTable();
    for (int r = 0; r < table.size(); ++r) writer.setRow(r, table[r]);
    return writer.save(path, error);
}

bool DataGrid::exportToXls() {
    QFileDialog dialog(this);
    dialog.setObjectName(QStringLiteral("exportDialog"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(QStringLiteral("*.xls"));
    dialog.setDefaultSuffix(QStringLiteral("xls"));
    if (ShowModal(&dialog) != QDialog::Accepted) return false;
    const QString path = dialog.selectedFiles().value(0);
    if (path.isEmpty()) return false;
    QString error;
    if (!exportToXls(path, &error)) {
        Prompt::Error(error, this);
        return false;
    }
    return true;
}

}  // namespace jxc
