#pragma once

#include "DodiZavudiUI/Components/SpacedText.h"

namespace DodiZavudiUI {

struct MutedParagraphStyle {
    static constexpr qreal textSize = 13.8;
    // Added between the lines.
    static constexpr qreal lineSpacing = 4.2;
    // The room above it unless the caller gives its own, and below it.
    static constexpr qreal top = 13.8;
    static constexpr qreal bottom = 14;
};

// A small muted paragraph for empty texts and disclaimers: selectable, wrapping, with top points above
// it and 13.8 below.
class MutedParagraph : public SpacedText {
    Q_OBJECT

public:
    explicit MutedParagraph(const QString& text, double top = MutedParagraphStyle::top, QWidget* parent = nullptr);
};

} // namespace DodiZavudiUI
