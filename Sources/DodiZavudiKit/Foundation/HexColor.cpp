#include "DodiZavudiKit/Foundation/HexColor.h"

#include <QStringList>

#include <algorithm>
#include <cctype>

namespace DodiZavudiKit {

namespace {

std::optional<HexColor> fromHex(QStringView digits)
{
    if (digits.size() != 3 && digits.size() != 6 && digits.size() != 8)
        return std::nullopt;
    // The number conversion would also take a sign or a "0x" prefix.
    const auto isHexDigit = [](QChar c) { return c.unicode() < 128 && std::isxdigit(c.unicode()); };
    if (!std::all_of(digits.begin(), digits.end(), isHexDigit))
        return std::nullopt;
    QString expanded;
    if (digits.size() == 3) {
        for (const QChar c : digits)
            expanded.append(c).append(c);
    } else {
        expanded = digits.toString();
    }
    const quint64 value = expanded.toULongLong(nullptr, 16);
    const bool withAlpha = expanded.size() == 8;
    const quint64 rgb = withAlpha ? value >> 8 : value;
    const int alpha = withAlpha ? int(value & 0xff) : 255;
    return HexColor{QColor(int((rgb >> 16) & 0xff), int((rgb >> 8) & 0xff), int(rgb & 0xff), alpha)};
}

// "r, g, b" or "r, g, b, a": channels 0-255, alpha a fraction from 0 to 1.
std::optional<HexColor> fromFunction(QStringView body, bool withAlpha)
{
    const QStringList parts = body.toString().split(QLatin1Char(','));
    if (parts.size() != (withAlpha ? 4 : 3))
        return std::nullopt;
    double channels[4] = {0, 0, 0, 1};
    for (qsizetype i = 0; i < parts.size(); ++i) {
        bool ok = false;
        channels[i] = parts[i].trimmed().toDouble(&ok);
        if (!ok)
            return std::nullopt;
    }
    QColor color;
    color.setRgbF(float(qBound(0.0, channels[0] / 255, 1.0)), float(qBound(0.0, channels[1] / 255, 1.0)),
                  float(qBound(0.0, channels[2] / 255, 1.0)), float(qBound(0.0, channels[3], 1.0)));
    return HexColor{color};
}

} // namespace

std::optional<HexColor> HexColor::parse(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.startsWith(QLatin1Char('#')))
        return fromHex(QStringView(trimmed).mid(1));
    for (const bool withAlpha : {true, false}) {
        const QString prefix = withAlpha ? QStringLiteral("rgba(") : QStringLiteral("rgb(");
        if (trimmed.startsWith(prefix) && trimmed.endsWith(QLatin1Char(')')))
            return fromFunction(QStringView(trimmed).mid(prefix.size(), trimmed.size() - prefix.size() - 1), withAlpha);
    }
    return std::nullopt;
}

} // namespace DodiZavudiKit
