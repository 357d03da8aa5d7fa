/*
 * Turns a colour's text into fractions of red, green, blue and alpha, or into nothing when the
 * text does not fit. The functional notation is tried first and the hash notation after it; no
 * text fits both, as their first characters differ. Functional text is cut at its commas, and each
 * piece must pass a strict syntax check before it is converted. No state is kept between calls.
 */
#include "DodiZavudiKit/Foundation/HexColor.h"

#include <QList>

#include <algorithm>
#include <charconv>

using namespace Qt::StringLiterals;

namespace DodiZavudiKit {

namespace {

// Space separators and the tab; line breaks stay.
bool isBlank(QChar c) { return c == u'\t' || c.category() == QChar::Separator_Space; }

// The result is a view into the caller's characters, so it must not outlive them; text made of
// blanks alone gives an empty view.
QStringView trimmedBlanks(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return text.sliced(begin, end - begin);
}

// ASCII digits only: QChar's own isDigit also takes digits of other scripts, which would not
// survive the Latin-1 conversion in number().
bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// Sign, digits with an optional point (at least one digit), optional exponent; nothing else. Checked
// here because from_chars alone would take "inf", "nan" and hexadecimal forms.
bool isDecimalNumber(QStringView text)
{
    qsizetype i = 0;
    const auto skipDigits = [&] {
        const qsizetype from = i;
        while (i < text.size() && isDigit(text[i]))
            ++i;
        return i - from;
    };
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        ++i;
    qsizetype digits = skipDigits();
    if (i < text.size() && text[i] == u'.') {
        ++i;
        digits += skipDigits();
    }
    // A lone sign or point stops here, while "5." and ".5" pass.
    if (digits == 0)
        return false;
    if (i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
        ++i;
        if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
            ++i;
        if (skipDigits() == 0)
            return false;
    }
    return i == text.size();
}

std::optional<double> number(QStringView text, double max)
{
    if (!isDecimalNumber(text))
        return std::nullopt;
    QByteArray ascii = text.toLatin1();
    if (ascii.startsWith('+'))
        ascii.remove(0, 1); // from_chars takes no plus sign
    double value = 0;
    const auto [end, error] = std::from_chars(ascii.constData(), ascii.constData() + ascii.size(), value);
    // A value beyond double's range, as in "1e999", comes back as an error and refuses the text
    // too.
    if (error != std::errc() || end != ascii.constData() + ascii.size() || value < 0 || value > max)
        return std::nullopt;
    return value;
}

bool isHexDigit(QChar c) { return isDigit(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'); }

std::optional<HexColor> fromHex(const QString& text)
{
    if (!text.startsWith(u'#'))
        return std::nullopt;
    QString digits = text.sliced(1);
    if (digits.size() == 3) {
        QString doubled;
        for (const QChar c : digits)
            doubled.append(c).append(c);
        digits = doubled;
    }
    // Opaque unless the text brings its own alpha: "#f80" becomes ff8800, then ff8800ff, and ends
    // as 1, 136/255, 0 and 1.
    if (digits.size() == 6)
        digits.append(u"ff"_s);
    if (digits.size() != 8 || !std::all_of(digits.cbegin(), digits.cend(), isHexDigit))
        return std::nullopt;
    // Eight checked digits fill exactly 32 bits, so this cannot overflow; red is the top byte.
    const quint32 value = digits.toUInt(nullptr, 16);
    const auto channel = [value](int shift) { return double((value >> shift) & 0xff) / 255; };
    return HexColor(channel(24), channel(16), channel(8), channel(0));
}

} // namespace

std::optional<HexColor> HexColor::cssRGB(const QString& text)
{
    const QStringView trimmed = trimmedBlanks(text);
    const bool withAlpha = trimmed.startsWith(u"rgba(");
    const qsizetype prefix = withAlpha ? 5 : 4;
    if ((!withAlpha && !trimmed.startsWith(u"rgb(")) || !trimmed.endsWith(u')') || trimmed.size() < prefix + 1)
        return std::nullopt;
    QList<QStringView> pieces;
    for (const QStringView piece : trimmed.sliced(prefix, trimmed.size() - prefix - 1).split(u','))
        if (!piece.isEmpty())
            pieces.append(trimmedBlanks(piece));
    if (pieces.size() != (withAlpha ? 4 : 3))
        return std::nullopt;
    double values[4] = {0, 0, 0, 1};
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        // The fourth value, alpha, is already a fraction and is not divided below: "rgba(255, 51,
        // 0, 0.5)" gives 1, 0.2, 0 and 0.5.
        const std::optional<double> value = number(pieces[i], i == 3 ? 1 : 255);
        if (!value)
            return std::nullopt;
        values[i] = *value;
    }
    return HexColor(values[0] / 255, values[1] / 255, values[2] / 255, values[3]);
}

std::optional<HexColor> HexColor::parse(const QString& text)
{
    if (std::optional<HexColor> functional = cssRGB(text))
        return functional;
    return fromHex(text);
}

} // namespace DodiZavudiKit
