#pragma once

#include "BramwickUICore/Colour/DynamicColor.h"

#include "BramwickUI/BramwickTheme.h"

#include <QColor>

#include <functional>

class QWidget;

namespace BramwickUI {

using BramwickTokens::DrawingAppearance;
using BramwickUICore::DynamicColor;

// The appearance a widget draws under: a scheme its environment asks for, else the system's, with the
// system's contrast setting.
DrawingAppearance appearanceOf(const QWidget* widget);
QColor resolved(const DynamicColor& color, const QWidget* widget);

// A colour given outright, or taken from the environment's theme when painting, so a new theme
// recolours what uses it.
struct ColorSource {
    DynamicColor color;
    std::function<DynamicColor(const BramwickTheme&)> fromTheme;

    ColorSource(const DynamicColor& fixed = {}) : color(fixed) {}
    static ColorSource themed(std::function<DynamicColor(const BramwickTheme&)> pick);
    DynamicColor in(const QWidget* widget) const;
    QColor resolvedIn(const QWidget* widget) const;
};

// Appearance-following colours resolve at paint time, so an appearance change repaints every window.
void repaintOnAppearanceChange();
void repaintAllWindows();

} // namespace BramwickUI
