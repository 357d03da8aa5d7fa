/*
 * Shows monospaced text in a label laid over a rounded box that the widget paints itself. The
 * label first sits directly in the layout; setScrolling moves it into a scroll area there and sets
 * m_scrolls, which makes paintEvent add an outline. The same label holds the text before and after
 * the move, so setText and text work in both states.
 */
#include "DodiZavudiApp/SourceSettings/CodeBox.h"

#include "DodiZavudiApp/Settings/Components/SettingsLabel.h"

#include "BramwickTokens/FamilyTokens.h"
#include "BramwickUI/Family/FamilyLight.h"
#include "BramwickUICore/Text/CSSFont.h"

#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

namespace DodiZavudiApp {

namespace {
constexpr qreal radius = 6;
constexpr int inset = 8;
} // namespace

CodeBox::CodeBox(qreal fontSize, Fill fill, QWidget* parent)
    : QWidget(parent), m_fill(fill),
      m_text(new SettingsLabel(QString(), fontSize, QFont::Normal, SettingsLabel::primary()))
{
    m_text->setFont(BramwickUICore::systemFont(fontSize, QFont::Normal, BramwickUICore::FontDesign::monospaced));
    m_text->setSelectable(true);
    m_text->setContentsMargins(inset, inset, inset, inset);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_text);
    followsWidth(this);
}

void CodeBox::setText(const QString& text) { m_text->setText(text); }

QString CodeBox::text() const { return m_text->text(); }

// Call it at most once, since each call adds another scroll area to the layout.
void CodeBox::setScrolling(int minimumHeight, int maximumHeight)
{
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->viewport()->setAutoFillBackground(false);
    layout()->removeWidget(m_text);
    scroll->setWidget(m_text);
    // QScrollArea::setWidget turns the label's own background filling on, so this has to come
    // after it; otherwise the label would cover the painted box.
    m_text->setAutoFillBackground(false);
    layout()->addWidget(scroll);
    m_scrolls = true;
    setMinimumHeight(minimumHeight);
    setMaximumHeight(maximumHeight);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void CodeBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath box;
    // Half a unit in on each side keeps the 1-wide outline within the widget: at width 100 its
    // left and right edges are centred on 0.5 and 99.5.
    box.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    QColor color = BramwickUI::tokenColor(m_fill.color, this);
    // The opacity scales the token's own alpha: 0.5 and 0.5 give 0.25.
    color.setAlphaF(color.alphaF() * m_fill.opacity);
    painter.fillPath(box, color);
    if (m_scrolls) {
        // On a row of the same colour the scrolling box needs its edge.
        painter.setPen(QPen(BramwickUI::tokenColor(BramwickTokens::FamilyTokens::line, this), 1));
        painter.drawPath(box);
    }
}

} // namespace DodiZavudiApp
