#include "BramwickUICore/Text/CSSFont.h"

#include "BramwickUICore/Text/FontsAsked.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QScreen>

namespace BramwickUICore {

FontDesign CSSFont::design() const
{
    if (mono)
        return FontDesign::monospaced;
    return rounded ? FontDesign::rounded : FontDesign::standard;
}

qreal CSSFont::lineSpacing(qreal naturalLineHeight) const
{
    const qreal extra = size * lineHeight - naturalLineHeight;
    return extra > 0 ? extra : 0;
}

QFont systemFont(qreal size, QFont::Weight weight, FontDesign design)
{
    noteFontAsked({size, weight, design});
    QFont font;
    if (design == FontDesign::monospaced) {
        font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    } else {
        // There is no rounded system design here; it falls back to the standard one.
        static const bool haveInter = QFontDatabase::families().contains(QStringLiteral("Inter"));
        if (haveInter)
            font.setFamily(QStringLiteral("Inter"));
    }
    // Sizes are points of the layout (one pixel at scale 1), so they are set as pixels.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const qreal dpi = screen ? screen->logicalDotsPerInchY() : 96;
    font.setPointSizeF(size * 72 / dpi);
    font.setWeight(weight);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

QFont font(const CSSFont& css)
{
    QFont result = systemFont(css.size, css.weight, css.design());
    if (css.tracking != 0)
        result.setLetterSpacing(QFont::AbsoluteSpacing, css.trackingPoints());
    return result;
}

} // namespace BramwickUICore
