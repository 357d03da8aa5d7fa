/*
 * Paints a wrapped text and reports its size to the layout, measuring and drawing with the same
 * font and flags so that the reported height fits what is painted.
 */
#include "BramwickUI/Family/FamilyNote.h"

#include "BramwickUI/Family/FamilyLight.h"
#include "BramwickUICore/Text/CSSFont.h"

#include <QFontMetrics>
#include <QPainter>

namespace BramwickUI {

namespace {
constexpr int flags = Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop;
}

FamilyNote::FamilyNote(const QString& text, const BramwickTokens::TokenColor& token, QWidget* parent)
    : QWidget(parent), m_text(text), m_token(token)
{
    setFont(BramwickUICore::systemFont(11, QFont::Normal));
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setAccessibleName(text);
}

void FamilyNote::setText(const QString& text)
{
    m_text = text;
    setAccessibleName(text);
    // A new text can wrap onto a different number of lines, so the layout has to ask for the size
    // again; update() alone would repaint within the old height.
    updateGeometry();
    update();
}

QColor FamilyNote::colour() const { return tokenColor(m_token, this); }

int FamilyNote::heightForWidth(int width) const
{
    const QFontMetrics metrics(font());
    // An empty note still keeps its line.
    const QString measured = m_text.isEmpty() ? QStringLiteral(" ") : m_text;
    // A width of 0 or less is measured as 1, and the tall rectangle leaves the wrapped lines room
    // to grow.
    return metrics.boundingRect(QRect(0, 0, qMax(width, 1), 100000), flags, measured).height();
}

QSize FamilyNote::sizeHint() const
{
    const QFontMetrics metrics(font());
    // A 300 pixel line asks for 300; a 600 pixel one asks for 420 and wraps.
    const int width = qMin(metrics.horizontalAdvance(m_text), 420);
    return QSize(width, heightForWidth(width));
}

QSize FamilyNote::minimumSizeHint() const { return QSize(0, QFontMetrics(font()).height()); }

void FamilyNote::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(colour());
    painter.drawText(rect(), flags, m_text);
}

} // namespace BramwickUI
