#pragma once

#include "BramwickUICore/Text/CSSFont.h"

#include <QList>

namespace BramwickUICore {

// A size, weight and design the kit's system font was made for.
struct FontAsked {
    qreal size = 0;
    QFont::Weight weight = QFont::Normal;
    FontDesign design = FontDesign::standard;
    bool operator==(const FontAsked&) const = default;
};

// The fonts made by `systemFont` in this process, each once, in the order first made: what a later
// start can make ready before it draws.
QList<FontAsked> fontsAsked();
void noteFontAsked(const FontAsked& font);

// While one lives, fonts made on this thread are not noted: a start making ready the fonts of the last
// would otherwise keep them whether it draws with them or not.
class FontsNotNoted {
public:
    FontsNotNoted();
    ~FontsNotNoted();
    FontsNotNoted(const FontsNotNoted&) = delete;
    FontsNotNoted& operator=(const FontsNotNoted&) = delete;
};

} // namespace BramwickUICore
