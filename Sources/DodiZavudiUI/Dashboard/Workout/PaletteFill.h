#pragma once

#include "BramwickUI/Painting.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardPalette.h"

#include <QWidget>

namespace DodiZavudiUI {

// A shape filled with a palette colour taken at paint time, behind whatever the widget holds; so a
// change of appearance only repaints it.
class PaletteFill : public QWidget {
    Q_OBJECT

public:
    PaletteFill(BramwickUI::Shape shape, QColor DashboardPalette::*color, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    BramwickUI::Shape m_shape;
    QColor DashboardPalette::*m_color;
};

} // namespace DodiZavudiUI
