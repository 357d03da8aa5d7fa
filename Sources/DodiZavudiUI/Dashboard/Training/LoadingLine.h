#pragma once

#include "DodiZavudiUI/Dashboard/Style/DashboardText.h"

namespace DodiZavudiUI {

struct LoadingLineStyle {
    static constexpr qreal textSize = 13.1;
};

// The one-line loading state of the training views.
class LoadingLine : public DashboardText {
    Q_OBJECT

public:
    explicit LoadingLine(const QString& text, QWidget* parent = nullptr)
        : DashboardText(text, LoadingLineStyle::textSize, QFont::Normal, &DashboardPalette::muted, parent)
    {
    }
};

} // namespace DodiZavudiUI
