#pragma once

#include <QFont>
#include <QString>

class QPainter;

namespace DodiZavudiUI {

// The tick and axis labels of the sport charts: small text in the fixed grey, one line at natural size.
struct AxisText {
    static constexpr qreal size = 11;

    QFont font;
    AxisText();

    double width(const QString& text) const;
    // The text centred on x with its baseline at y.
    void drawCentred(QPainter& painter, const QString& text, double x, double baseline) const;
    // The text ending at x with its baseline at y.
    void drawTrailing(QPainter& painter, const QString& text, double x, double baseline) const;
    // The text at its natural size centred on a point, within a box of the given width aligned as told.
    void drawInBox(QPainter& painter, const QString& text, QPointF centre, double boxWidth, Qt::Alignment align) const;
};

} // namespace DodiZavudiUI
