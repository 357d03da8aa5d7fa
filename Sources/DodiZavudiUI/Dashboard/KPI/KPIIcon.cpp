/*
 * Turns a KPI kind into a stroked line icon. KPIIconShape parses the kind's SVG path and scales it
 * to a rectangle, and the static paint strokes that outline. The widget's paintEvent goes through
 * kept pixels, so the parsing and stroking are needed only when the colour or the size changes.
 */
#include "DodiZavudiUI/Dashboard/KPI/KPIIcon.h"

#include "BramwickUI/Layout/WholePoints.h"
#include "DodiZavudiKit/Layout/SVGPathParser.h"

#include <QPainter>

namespace DodiZavudiUI {

using DodiZavudiKit::KPIIconPaths;
using DodiZavudiKit::SVGPathParser;

namespace {

// The pulse leaves the switch for the last return, which also catches a value outside the enum, so
// there is a string to refer to in every case.
const QString& pathString(KPIIconKind kind)
{
    switch (kind) {
    case KPIIconKind::moon:
        return KPIIconPaths::moon;
    case KPIIconKind::steps:
        return KPIIconPaths::steps;
    case KPIIconKind::flame:
        return KPIIconPaths::flame;
    case KPIIconKind::body:
        return KPIIconPaths::bodyPath;
    case KPIIconKind::pulse:
        break;
    }
    return KPIIconPaths::pulse;
}

} // namespace

QPainterPath KPIIconShape::path(const QRectF& rect) const
{
    // One scale for both axes keeps the proportions. In a 14 x 14 rectangle a unit is 14 / 16 =
    // 0.875, so grid point (8, 8) lands at (7, 7) from the corner; in a wider one the extra room
    // stays empty on the right.
    const qreal unit = qMin(rect.width(), rect.height()) / gridUnits;
    const auto map = [&](QPointF p) { return QPointF(p.x() * unit + rect.left(), p.y() * unit + rect.top()); };
    QPainterPath outline;
    for (const SVGPathParser::Element& element : SVGPathParser::parse(pathString(kind))) {
        switch (element.kind) {
        case SVGPathParser::Element::Kind::move:
            outline.moveTo(map(element.point));
            break;
        case SVGPathParser::Element::Kind::line:
            outline.lineTo(map(element.point));
            break;
        case SVGPathParser::Element::Kind::curve:
            outline.cubicTo(map(element.control1), map(element.control2), map(element.point));
            break;
        case SVGPathParser::Element::Kind::close:
            outline.closeSubpath();
            break;
        }
    }
    // The head is stored as a circle outside the path string, so its centre and radius need the
    // same scaling as the path.
    if (kind == KPIIconKind::body) {
        const KPIIconPaths::Circle& head = KPIIconPaths::bodyHead;
        outline.addEllipse(map(head.center), head.radius * unit, head.radius * unit);
    }
    return outline;
}

// Until setColour is called, the icon uses the window text colour of its own palette.
KPIIcon::KPIIcon(KPIIconKind kind, QWidget* parent)
    : QWidget(parent), m_kind(kind), m_colour([this] { return palette().color(QPalette::WindowText); })
{
    setFixedSize(BramwickUI::wholePoints(KPIIconStyle::side), BramwickUI::wholePoints(KPIIconStyle::side));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void KPIIcon::setColour(Colour colour)
{
    m_colour = std::move(colour);
    update();
}

void KPIIcon::paint(QPainter& painter, const QRectF& rect, KPIIconKind kind, const QColor& color)
{
    QPen pen(color, KPIIconStyle::lineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    pen.setMiterLimit(KPIIconStyle::miterLimit);
    // The painter belongs to the caller, so its pen, brush and render hints are put back
    // afterwards.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(KPIIconShape{kind}.path(rect));
    painter.restore();
}

void KPIIcon::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Asked once per paint, so the colour that identifies the kept pixels is the one they are
    // drawn in.
    const QColor colour = m_colour();
    // A stroked outline costs far more to draw than its pixels to copy; the icon's kind never changes.
    m_pixels.draw(painter, QRectF(rect()), BramwickUI::KeptPixels::look({colour}, size()), [&](QPainter& drawn) {
        paint(drawn, QRectF(0, 0, KPIIconStyle::side, KPIIconStyle::side), m_kind, colour);
    });
}

} // namespace DodiZavudiUI
