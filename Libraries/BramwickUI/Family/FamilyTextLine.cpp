#include "BramwickUI/Family/FamilyTextLine.h"

#include "BramwickTokens/FamilyTokens.h"
#include "BramwickUI/Family/FamilyLight.h"

#include <QFontMetricsF>
#include <QPainter>

namespace BramwickUI {

FamilyTextLine::FamilyTextLine(const QString& text, qreal size, QFont::Weight weight, Colour colour, QWidget* parent)
    : QWidget(parent)
    , m_text(text)
    , m_colour(std::move(colour))
{
    m_css.size = size;
    m_css.weight = weight;
    m_css.lineHeight = 1.25;
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    setFont(BramwickUICore::font(m_css));
    setAccessibleName(text);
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
    updateGeometry();
    update();
}

void FamilyTextLine::setTabularDigits(bool on)
{
    m_css.tabular = on;
    setFont(BramwickUICore::font(m_css));
    updateGeometry();
}

QString FamilyTextLine::shownText() const
{
    return QFontMetricsF(font()).elidedText(m_text, Qt::ElideRight, width());
}

QSize FamilyTextLine::sizeHint() const
{
    const QFontMetricsF metrics(font());
    return QSize(qCeil(metrics.horizontalAdvance(m_text)), qCeil(qMax(metrics.height(), m_css.size * m_css.lineHeight)));
}

QSize FamilyTextLine::minimumSizeHint() const { return QSize(0, sizeHint().height()); }

void FamilyTextLine::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(colour());
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shownText());
}

} // namespace BramwickUI
