/*
 * Draws one line of text from a cached layout that is already cut to the width. Changes of text,
 * width or font lead to shape, which rebuilds the cache; painting asks only for the colour afresh.
 * The size hint measures the full text, so a cut line still asks for the room it lacks.
 */
#include "BramwickUI/Family/FamilyTextLine.h"

#include "BramwickTokens/FamilyTokens.h"
#include "BramwickUI/Family/FamilyLight.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>

namespace BramwickUI {

FamilyTextLine::FamilyTextLine(const QString& text, qreal size, QFont::Weight weight, Colour colour, QWidget* parent)
    : QWidget(parent), m_text(text), m_colour(std::move(colour))
{
    m_css.size = size;
    m_css.weight = weight;
    m_css.lineHeight = 1.25;
    // A layout may give any width, even one below the hint, while the height stays at the hint.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    setFont(BramwickUICore::font(m_css));
    setAccessibleName(text);
    // Keeps text that looks like markup from being read as rich text.
    m_shaped.setTextFormat(Qt::PlainText);
    m_shaped.setPerformanceHint(QStaticText::AggressiveCaching);
    shape();
}

FamilyTextLine::Colour FamilyTextLine::token(const BramwickTokens::TokenColor& token)
{
    return [token](const QWidget* widget) { return tokenColor(token, widget); };
}

FamilyTextLine::Colour FamilyTextLine::secondary()
{
    return [](const QWidget* widget) { return familySecondaryText(widget); };
}

void FamilyTextLine::setText(const QString& text)
{
    if (text == m_text)
        return;
    m_text = text;
    setAccessibleName(text);
    shape();
    updateGeometry();
    update();
}

void FamilyTextLine::setTabularDigits(bool on)
{
    m_css.tabular = on;
    // A changed font raises FontChange, and changeEvent then shapes the line again.
    setFont(BramwickUICore::font(m_css));
    updateGeometry();
}

void FamilyTextLine::shape()
{
    m_shown = QFontMetricsF(font()).elidedText(m_text, Qt::ElideRight, width());
    m_shaped.setText(m_shown);
    // Prepared with the font that paintEvent sets; a different one would force a new layout while
    // drawing.
    m_shaped.prepare(QTransform(), font());
}

void FamilyTextLine::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    shape();
}

void FamilyTextLine::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        shape();
}

QSize FamilyTextLine::sizeHint() const
{
    const QFontMetricsF metrics(font());
    // At size 11 the line height is 11 * 1.25 = 13.75, so the hint is at least 14 high.
    return QSize(qCeil(metrics.horizontalAdvance(m_text)),
                 qCeil(qMax(metrics.height(), m_css.size * m_css.lineHeight)));
}

QSize FamilyTextLine::minimumSizeHint() const { return QSize(0, sizeHint().height()); }

void FamilyTextLine::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(colour());
    painter.drawStaticText(QPointF(0, (height() - QFontMetricsF(font()).height()) / 2), m_shaped);
}

} // namespace BramwickUI
