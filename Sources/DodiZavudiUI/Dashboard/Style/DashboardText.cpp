#include "DodiZavudiUI/Dashboard/Style/DashboardText.h"

#include "BramwickUI/AccessibleRole.h"
#include "BramwickUI/Text/CachedText.h"

#include "BramwickUICore/Text/CSSFont.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardEnvironment.h"

#include <QPainter>
#include <QStyle>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <cmath>

namespace DodiZavudiUI {

DashboardText::DashboardText(const QString& text, double size, QFont::Weight weight, Role color, QWidget* parent)
    : QLabel(parent), m_role(color)
{
    setTextFormat(Qt::PlainText);
    setText(text);
    setFont(BramwickUICore::systemFont(size, weight));
    setWordWrap(true);
    applyColor();
}

void DashboardText::setColorRole(Role color)
{
    m_role = color;
    applyColor();
}

void DashboardText::setTextOpacity(double opacity)
{
    m_opacity = opacity;
    applyColor();
}

void DashboardText::setSelectable(bool selectable)
{
    setTextInteractionFlags(selectable ? Qt::TextSelectableByMouse : Qt::NoTextInteraction);
}

DashboardText::Measured DashboardText::measured() const
{
    return {text(),
            textFormat(),
            font(),
            logicalDpiY(),
            alignment(),
            wordWrap(),
            textInteractionFlags(),
            contentsMargins(),
            margin(),
            indent(),
            frameWidth(),
            minimumSize()};
}

void DashboardText::keepMeasuresOf(const Measured& now) const
{
    if (m_measured == now)
        return;
    m_measured = now;
    m_heights.clear();
    m_hint.reset();
}

QHash<DashboardText::Measure, int>& DashboardText::sharedMeasures()
{
    static QHash<Measure, int> measures;
    return measures;
}

int DashboardText::keptMeasure(const Measure& measure, const std::function<int()>& take)
{
    QHash<Measure, int>& measures = sharedMeasures();
    if (const auto kept = measures.constFind(measure); kept != measures.constEnd())
        return *kept;
    // Texts of answers long gone are measured again when they come back.
    if (measures.size() >= 4096)
        measures.clear();
    const int value = take();
    measures.insert(measure, value);
    return value;
}

int DashboardText::heightForWidth(int width) const
{
    keepMeasuresOf(measured());
    const auto kept = m_heights.constFind(width);
    if (kept != m_heights.constEnd())
        return *kept;
    const int height = keptMeasure({*m_measured, width}, [&] { return QLabel::heightForWidth(width); });
    // A window resized by hand asks at every width it passes.
    if (m_heights.size() >= 64)
        m_heights.clear();
    m_heights.insert(width, height);
    return height;
}

QSize DashboardText::sizeHint() const
{
    if (!wordWrap())
        return QLabel::sizeHint();
    keepMeasuresOf(measured());
    if (m_hint)
        return *m_hint;
    const int width = keptMeasure({*m_measured, idealWidth}, [this] {
        QTextDocument document;
        document.setDefaultFont(font());
        document.setDocumentMargin(0);
        if (textFormat() == Qt::RichText)
            document.setHtml(text());
        else
            document.setPlainText(text());
        const QMargins margins = contentsMargins();
        return int(std::ceil(document.idealWidth())) + margins.left() + margins.right() + 2 * margin();
    });
    m_hint = QSize(width, heightForWidth(width));
    return *m_hint;
}

bool DashboardText::paintsPlainly() const
{
    // Right-to-left, indents, frames and styles of their own are left to QLabel.
    return textFormat() == Qt::PlainText && layoutDirection() == Qt::LeftToRight && !text().isRightToLeft() &&
           frameShape() == QFrame::NoFrame && indent() <= 0 && !testAttribute(Qt::WA_StyleSheet) &&
           style()->name() == QLatin1String("fusion");
}

void DashboardText::paintEvent(QPaintEvent* event)
{
    // QLabel paints through a text control when it has one (selectable or rich text); the control's
    // document is among its children and drops the shaped text after every layout unless told to keep it.
    if (auto* document = findChild<QTextDocument*>()) {
        for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
            block.layout()->setCacheEnabled(true);
        QLabel::paintEvent(event);
        return;
    }
    if (!paintsPlainly()) {
        QLabel::paintEvent(event);
        return;
    }
    // As QLabel paints through the style: in the foreground colour, with the painter's pen width.
    QPainter painter(this);
    painter.setPen(QPen(palette().brush(foregroundRole()), painter.pen().widthF()));
    const int m = margin();
    const int flags = int(QStyle::visualAlignment(Qt::LeftToRight, alignment())) | (wordWrap() ? Qt::TextWordWrap : 0) |
                      Qt::TextExpandTabs;
    BramwickUI::CachedText::draw(painter, QRectF(contentsRect().adjusted(m, m, -m, -m)), flags, text());
}

void DashboardText::showEvent(QShowEvent* event)
{
    QLabel::showEvent(event);
    watchPalette(this, m_watch, [this] { applyColor(); });
    applyColor();
}

void DashboardText::applyColor()
{
    const QColor color = withOpacity(paletteOf(this).*m_role, m_opacity);
    QPalette colors = palette();
    if (colors.color(QPalette::WindowText) == color)
        return;
    colors.setColor(QPalette::WindowText, color);
    colors.setColor(QPalette::Text, color);
    setPalette(colors);
}

CardTitle::CardTitle(const QString& text, double size, QWidget* parent)
    : DashboardText(text, size, QFont::DemiBold, &DashboardPalette::text, parent)
{
    setSelectable(true);
    BramwickUI::setAccessibleRole(this, QAccessible::Heading);
}

} // namespace DodiZavudiUI
