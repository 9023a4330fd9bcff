#include "tmdy_barcode_logic.h"

#include <zint.h>

#include <algorithm>
#include <memory>

namespace jxc {

namespace {

// How each type of the list is encoded: zint's symbology, and the lengths of digits the
// fixed-length retail codes take (zint would pad a short content with zeros instead).
struct BarcodeType {
    const char* name;
    int symbology;
    QList<int> digitLengths = {};  // empty: any length the symbology takes
    QChar numberSystem = {};       // UPC-E: prefixed to six digits
    int withCheckDigit = 0;        // this many digits end in a check digit, tested here
};

const QList<BarcodeType>& Types() {
    static const QList<BarcodeType> types = {
        {"bcCode_2_5_interleave", BARCODE_C25INTER},
        {"bcCode_2_5_industrail", BARCODE_C25IND},
        {"bcCode_2_5_matrix", BARCODE_C25STANDARD},
        {"bcCode39", BARCODE_CODE39},
        {"bcCode39Extended", BARCODE_EXCODE39},
        // Code 128: zint picks the subsets; the content scanned is the same.
        {"bcCode128A", BARCODE_CODE128},
        {"bcCode128B", BARCODE_CODE128},
        {"bcCode128C", BARCODE_CODE128},
        {"bcCode93", BARCODE_CODE93},
        {"bcCode93Extended", BARCODE_CODE93},
        {"bcCodeMSI", BARCODE_MSI_PLESSEY},
        // ZIP, ZIP+4 and delivery point: zint flags other lengths as not to standard.
        {"bcCodePostNet", BARCODE_POSTNET, {5, 9, 11}},
        {"bcCodeCodabar", BARCODE_CODABAR},
        {"bcCodeEAN8", BARCODE_EANX, {7, 8}, {}, 8},
        {"bcCodeEAN13", BARCODE_EANX, {12, 13}, {}, 13},
        {"bcCodeUPC_A", BARCODE_UPCA, {11, 12}, {}, 12},
        {"bcCodeUPC_E0", BARCODE_UPCE, {6, 7, 8}, QLatin1Char('0')},
        {"bcCodeUPC_E1", BARCODE_UPCE, {6, 7, 8}, QLatin1Char('1')},
        {"bcCodeUPC_Supp2", BARCODE_EANX, {2}},
        {"bcCodeUPC_Supp5", BARCODE_EANX, {5}},
        {"bcCodeEAN128A", BARCODE_GS1_128},
        {"bcCodeEAN128B", BARCODE_GS1_128},
        {"bcCodeEAN128C", BARCODE_GS1_128},
    };
    return types;
}

bool AllDigits(const QString& s) {
    for (QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

// The check digit of a retail code's digits (EAN and UPC: weights 3 and 1 from the right).
QChar CheckDigit(const QString& body) {
    int sum = 0;
    for (int i = 0; i < body.size(); ++i) {
        const int weight = (body.size() - i) % 2 ? 3 : 1;
        sum += body.at(i).digitValue() * weight;
    }
    return QChar(u'0' + (10 - sum % 10) % 10);
}

struct SymbolDeleter {
    void operator()(zint_symbol* s) const { ZBarcode_Delete(s); }
};

}  // namespace

const QStringList& BarcodeTypeNames() {
    static const QStringList names = [] {
        QStringList n;
        for (const BarcodeType& t : Types()) n << QLatin1String(t.name);
        return n;
    }();
    return names;
}

EncodedBarcode EncodeBarcode(int type, const QString& content) {
    static_assert(BarcodeTypeCount == 23);
    EncodedBarcode out;
    if (type < 0 || type >= Types().size()) {
        out.error = QStringLiteral("未知的条码类型");
        return out;
    }
    const BarcodeType& t = Types().at(type);
    if (content.isEmpty()) {
        out.error = QStringLiteral("条码内容为空");
        return out;
    }
    QString data = content;
    if (!t.digitLengths.isEmpty()) {
        if (!AllDigits(content)) {
            out.error = QStringLiteral("条码只能由数字组成");
            return out;
        }
        if (!t.digitLengths.contains(content.size())) {
            QStringList lengths;
            for (int n : t.digitLengths) lengths << QString::number(n);
            out.error = QStringLiteral("条码长度应为%1位").arg(lengths.join(QLatin1Char('/')));
            return out;
        }
        // A full code's check digit is tested here and zint is given the digits before it:
        // zint would read eight digits as a short EAN-13.
        if (t.withCheckDigit && content.size() == t.withCheckDigit) {
            data = content.left(content.size() - 1);
            if (CheckDigit(data) != content.back()) {
                out.error = QStringLiteral("条码校验位错误，应为%1").arg(CheckDigit(data));
                return out;
            }
        }
        if (!t.numberSystem.isNull()) {
            if (content.size() == 6)
                data = t.numberSystem + content;
            else if (content.front() != t.numberSystem) {
                out.error = QStringLiteral("条码的数制位应为%1").arg(t.numberSystem);
                return out;
            }
        }
    }

    std::unique_ptr<zint_symbol, SymbolDeleter> symbol(ZBarcode_Create());
    if (!symbol) {
        out.error = QStringLiteral("条码生成失败");
        return out;
    }
    symbol->symbology = t.symbology;
    // With the digits on, zint also fills in the text printed under the bars (the check
    // digit added); the bars are read from the vector, its strings are drawn by the label.
    symbol->show_hrt = 1;
    symbol->input_mode = UNICODE_MODE;
    if (t.symbology == BARCODE_GS1_128)
        symbol->input_mode = data.contains(QLatin1Char('(')) ? GS1_MODE | GS1PARENS_MODE : GS1_MODE;
    const QByteArray bytes = data.toUtf8();
    int rc = ZBarcode_Encode(
        symbol.get(), reinterpret_cast<const unsigned char*>(bytes.constData()), int(bytes.size()));
    // Content zint encodes but flags as not to standard (a GS1 check digit that does not
    // match, for instance) would not scan as what it claims to be: refused as well.
    if (rc == ZINT_WARN_NONCOMPLIANT) rc = ZINT_ERROR;
    if (rc < ZINT_ERROR) rc = ZBarcode_Buffer_Vector(symbol.get(), 0);
    if (rc >= ZINT_ERROR || !symbol->vector) {
        out.error = QString::fromUtf8(symbol->errtxt);
        if (out.error.isEmpty()) out.error = QStringLiteral("条码生成失败");
        return out;
    }
    out.ok = true;
    out.width = symbol->vector->width;
    // The height of the bars alone, without the text zint leaves room for below them.
    for (const zint_vector_rect* r = symbol->vector->rectangles; r; r = r->next) {
        out.bars.append({r->x, r->y, r->width, r->height});
        out.height = std::max(out.height, double(r->y + r->height));
    }
    out.text = QString::fromUtf8(reinterpret_cast<const char*>(symbol->text));
    if (out.text.isEmpty()) out.text = content;
    return out;
}

QString SampleBarcode(int type) {
    if (type < 0 || type >= Types().size()) return {};
    const BarcodeType& t = Types().at(type);
    const QString digits = QStringLiteral("12345678901234567890");
    if (!t.digitLengths.isEmpty()) return digits.left(t.digitLengths.front());
    switch (t.symbology) {
        case BARCODE_CODABAR:
            return QLatin1Char('A') + digits.left(10) + QLatin1Char('B');
        case BARCODE_GS1_128: {
            // A GTIN-14 under application identifier 01, its check digit computed.
            const QString gtin = digits.left(13);
            return QStringLiteral("[01]") + gtin + CheckDigit(gtin);
        }
        default:
            return digits.left(10);
    }
}

QString TestLabelContent(int type, const QString& stored) {
    return EncodeBarcode(type, stored).ok ? stored : SampleBarcode(type);
}

}  // namespace jxc
