#pragma once

#include <QPainterPath>
#include <QWidget>

#include <functional>

namespace BramwickUI {

// A focus ring drawn on a layer above a control's children, for controls whose content covers them
// edge to edge: it shows while the control has focus, follows its size and takes no input.
class FocusRingLayer : public QWidget {
public:
    using Outline = std::function<QPainterPath(const QRectF& bounds)>;
    using Colour = std::function<QColor()>;

    FocusRingLayer(QWidget* control, Outline outline, Colour colour, double width);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    Outline m_outline;
    Colour m_colour;
    double m_width;
};

} // namespace BramwickUI
