/*
 * Each message kind hands CSSText a normal-weight font from one helper and a fixed colour, then
 * sets the line maximum to 0. The error and progress kinds also go through a second helper that
 * stretches them across the width.
 */
#include "BramwickUI/Text/MessageTexts.h"

#include "BramwickUICore/Colour/BW.h"

namespace BramwickUI {

namespace BW = BramwickUICore::BW;

namespace {
CSSFont message(qreal size) { return {size, QFont::Normal, 1.5}; }

void fullWidthBelow(CSSText* text)
{
    // The gap is a margin inside the widget, so it adds to any spacing the parent's layout leaves.
    text->setContentsMargins(0, 10, 0, 0);
    text->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}
} // namespace

Hint::Hint(const QString& text, qreal size, QWidget* parent) : CSSText(text, message(size), BW::mist(), parent)
{
    setMaxLines(0);
}

EmptyText::EmptyText(const QString& text, qreal size, QWidget* parent) : CSSText(text, message(size), BW::dim(), parent)
{
    setMaxLines(0);
}

ErrorText::ErrorText(const QString& text, QWidget* parent) : CSSText(text, message(13.5), BW::amber(), parent)
{
    setMaxLines(0);
    fullWidthBelow(this);
}

ProgressText::ProgressText(const QString& text, QWidget* parent) : CSSText(text, message(13), BW::mist(), parent)
{
    setMaxLines(0);
    fullWidthBelow(this);
}

} // namespace BramwickUI
