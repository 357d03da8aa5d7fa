/*
 * Looks up a line height by a text key made from size and kind, and calls the injected measure
 * only on a miss. The shared instance measures the regular weight of the system font. The cache
 * has no lock, so calls on one instance must not overlap.
 */
#include "BramwickUICore/Text/NaturalLineHeights.h"

#include "BramwickUICore/Text/CSSFont.h"

#include <QFontMetricsF>

namespace BramwickUICore {

NaturalLineHeights& NaturalLineHeights::shared()
{
    static NaturalLineHeights heights([](qreal size, bool mono) {
        return QFontMetricsF(systemFont(size, QFont::Normal, mono ? FontDesign::monospaced : FontDesign::standard))
            .lineSpacing();
    });
    return heights;
}

NaturalLineHeights::NaturalLineHeights(Measure measure) : m_measure(std::move(measure)) {}

QString NaturalLineHeights::key(qreal size, bool mono)
{
    // Sizes print with a decimal point, as 13.0 and 12.5.
    QString text = QString::number(size, 'g', QLocale::FloatingPointShortest);
    // Whole sizes print without a point: 13 becomes "13.0-false", while 12.5 stays "12.5-false"
    // and exponent forms are left alone.
    if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e')))
        text += QStringLiteral(".0");
    return text + QLatin1Char('-') + (mono ? QStringLiteral("true") : QStringLiteral("false"));
}

qreal NaturalLineHeights::value(qreal size, bool mono)
{
    const QString cacheKey = key(size, mono);
    const auto found = m_cache.constFind(cacheKey);
    if (found != m_cache.constEnd())
        return *found;
    const qreal measured = m_measure(size, mono);
    m_cache.insert(cacheKey, measured);
    return measured;
}

} // namespace BramwickUICore
