#pragma once

#include "DodiZavudiUI/Components/SpacedText.h"

namespace DodiZavudiUI {

// A small muted paragraph for empty texts and disclaimers: selectable, wrapping, with top points above
// it and 13.8 below.
class MutedParagraph : public SpacedText {
    Q_OBJECT

public:
    explicit MutedParagraph(const QString& text, double top = 13.8, QWidget* parent = nullptr);
};

} // namespace DodiZavudiUI
