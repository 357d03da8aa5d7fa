/*
 * Paints a sidebar row by hand and links it to a selection shared with its sibling rows. A click
 * passes the row's value to SideSelection::choose(), and the resulting valueChanged signal
 * repaints each connected row, which then compares its own value with the shared one. No row
 * stores whether it is on, so rows cannot disagree with the selection. Painting works inwards from
 * both ends: symbol at the left, accessory at the right, and the title elided into what is left.
 */
#include "BramwickUI/Shell/SideItem.h"

#include "BramwickUI/Board/PlainToolTip.h"
#include "BramwickUI/Environment.h"
#include "BramwickUI/Painting.h"
#include "BramwickUI/Resolve.h"
#include "BramwickUI/Shell/BusySpinner.h"
#include "BramwickUICore/Colour/BW.h"
#include "BramwickUICore/Text/CSSFont.h"
#include "Platform/SymbolImages.h"

#include <QPainter>

namespace BramwickUI {

namespace BW = BramwickUICore::BW;

namespace {
constexpr qreal padX = 10;
constexpr qreal padY = 6;
constexpr qreal symbolFrame = 16;
constexpr qreal spacing = 9;

BramwickUICore::CSSFont titleCSS(bool on) { return {13.5, on ? QFont::DemiBold : QFont::Medium, 1.5, 0}; }
} // namespace

void SideSelection::setValue(const QVariant& value)
{
    // Setting the same value again is silent, which spares the rows a repaint and keeps a handler
    // that writes the value back from looping.
    if (value == m_value)
        return;
    m_value = value;
    Q_EMIT valueChanged(m_value);
}

void SideSelection::choose(const QVariant& value)
{
    // The value is stored before chosen is emitted, so a listener that reads value() already sees
    // the new choice.
    setValue(value);
    Q_EMIT chosen(value);
}

// The selection must not be null and has to outlive the row, which reads it at each paint. An
// empty hint counts as none, so it sets neither tooltip nor description.
SideItem::SideItem(const QString& title, const QString& symbol, QVariant value, SideSelection* selection,
                   std::optional<qint64> count, std::optional<DynamicColor> dot, bool busy,
                   const std::optional<QString>& hint, QWidget* parent)
    : ClickableControl(parent), m_title(title), m_symbol(symbol), m_value(std::move(value)), m_selection(selection),
      m_count(count), m_dot(dot), m_busy(busy), m_hint(hint && !hint->isEmpty() ? hint : std::nullopt)
{
    setPointingHand(true);
    setFocusRingShown(false);
    setAccessibleName(title);
    if (m_hint) {
        setToolTip(plainToolTip(*m_hint));
        setAccessibleDescription(*m_hint);
    }
    connect(this, &ClickableControl::clicked, this, [this] { m_selection->choose(m_value); });
    // Both the row losing the selection and the one gaining it need a repaint, and neither knows
    // of the other, so each listens for itself.
    connect(m_selection, &SideSelection::valueChanged, this, qOverload<>(&QWidget::update));
    if (m_busy)
        m_spinner = new BusySpinner(this);
}

void SideItem::showEvent(QShowEvent* event)
{
    ClickableControl::showEvent(event);
    if (m_spinner)
        m_spinner->setRunning(true);
}

void SideItem::hideEvent(QHideEvent* event)
{
    ClickableControl::hideEvent(event);
    if (m_spinner)
        m_spinner->setRunning(false);
}

bool SideItem::isOn() const { return m_selection->value() == m_value; }

SideItem::Accessory SideItem::accessory() const
{
    // Order decides: a busy row with a count of 5 shows the ring, and the count returns only in a
    // row built without busy. The busy result also guarantees paintEvent() a spinner, as the
    // constructor makes one for busy rows.
    if (m_busy)
        return Accessory::busy;
    if (m_count)
        return Accessory::count;
    if (m_dot)
        return Accessory::dot;
    return Accessory::none;
}

// One line of title plus the padding: 13.5 * 1.5 + 2 * 6 = 32.25, rounded up to 33 so the text
// keeps its full line.
QSize SideItem::sizeHint() const { return QSize(180, int(std::ceil(13.5 * 1.5 + 2 * padY))); }

void SideItem::addAccessibleState(QAccessible::State& state) const
{
    if (isOn())
        state.selected = true;
}

void SideItem::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool on = isOn();
    const QColor accent = resolved(Environment::of(this).bramwickTheme().accent, this);
    const QRectF box(rect());
    if (on) {
        QColor wash = accent;
        wash.setAlphaF(accent.alphaF() * 0.14);
        Painting::fill(painter, Shape::rounded(8), box, wash);
    } else if (isHot()) {
        Painting::fill(painter, Shape::rounded(8), box, resolved(BW::hoverFill(), this));
    }
    const QRectF label = box.adjusted(padX, padY, -padX, -padY);
    const qreal symbolSide = 12;
    // The 12-point symbol is centred in a 16-point frame, so it starts 2 points in and titles line
    // up from row to row.
    Platform::SymbolImages::paint(painter,
                                  QRectF(label.left() + (symbolFrame - symbolSide) / 2,
                                         label.center().y() - symbolSide / 2, symbolSide, symbolSide),
                                  m_symbol, QFont::Medium, on ? accent : resolved(BW::dim(), this));

    // The accessory's room, from the trailing side.
    qreal trailing = label.right();
    // Each branch moves trailing left past its accessory and a gap. In a row 180 wide it starts at
    // 170; a ring takes 12 + 9 and leaves 149, and with the title starting at 35 that gives it 114
    // points.
    const Accessory kind = accessory();
    if (kind == Accessory::busy) {
        const qreal side = 12;
        m_spinner->paint(painter, QRectF(trailing - side, label.center().y() - side / 2, side, side),
                         resolved(BW::mist(), this));
        trailing -= side + spacing;
    } else if (kind == Accessory::count) {
        const QFont font = BramwickUICore::font({11, QFont::DemiBold, 1.5, 0, false, true});
        const QString text = QString::number(*m_count);
        const qreal w = QFontMetricsF(font).horizontalAdvance(text);
        painter.setFont(font);
        painter.setPen(resolved(BW::amber(), this));
        // One point wider than measured, so rounding of the text width cannot clip the last digit.
        painter.drawText(QRectF(trailing - w, label.top(), w + 1, label.height()), Qt::AlignLeft | Qt::AlignVCenter,
                         text);
        trailing -= w + spacing;
    } else if (kind == Accessory::dot) {
        Painting::fill(painter, Shape::circle(), QRectF(trailing - 7, label.center().y() - 3.5, 7, 7),
                       resolved(*m_dot, this));
        trailing -= 7 + spacing;
    }

    const QFont font = BramwickUICore::font(titleCSS(on));
    const qreal titleX = label.left() + symbolFrame + spacing;
    painter.setFont(font);
    painter.setPen(resolved(on ? BW::bone() : BW::mist(), this));
    // Measured in the font being drawn, since a selected title is bolder and may elide sooner. The
    // width is held at zero when a narrow row leaves no room.
    const QString shown =
        QFontMetricsF(font).elidedText(m_title, Qt::ElideRight, std::max<qreal>(trailing - titleX, 0));
    painter.drawText(QRectF(titleX, label.top(), trailing - titleX, label.height()), Qt::AlignLeft | Qt::AlignVCenter,
                     shown);
}

} // namespace BramwickUI
