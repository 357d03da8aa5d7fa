#pragma once

#include "DodiZavudiUI/Dashboard/Style/DashboardText.h"

namespace DodiZavudiUI {

// The one-line loading state of the training views.
class LoadingLine : public DashboardText {
    Q_OBJECT

public:
    explicit LoadingLine(const QString& text, QWidget* parent = nullptr)
        : DashboardText(text, 13.1, QFont::Normal, &DashboardPalette::muted, parent)
    {
    }
};

} // namespace DodiZavudiUI
