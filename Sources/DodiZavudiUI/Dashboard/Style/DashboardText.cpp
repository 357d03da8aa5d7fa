#include "DodiZavudiUI/Dashboard/Style/DashboardText.h"

#include "BramwickUI/AccessibleRole.h"

#include "BramwickUICore/Text/CSSFont.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardEnvironment.h"

#include <QTextDocument>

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

QSize DashboardText::sizeHint() const
{
    if (!wordWrap())
        return QLabel::sizeHint();
    QTextDocument document;
    document.setDefaultFont(font());
    document.setDocumentMargin(0);
    if (textFormat() == Qt::RichText)
        document.setHtml(text());
    else
        document.setPlainText(text());
    const QMargins margins = contentsMargins();
    const int width = int(std::ceil(document.idealWidth())) + margins.left() + margins.right() + 2 * margin();
    return QSize(width, heightForWidth(width));
}

void DashboardText::showEvent(QShowEvent* event)
{
    QLabel::showEvent(event);
    QObject::disconnect(m_watch);
    m_watch = connect(&Environment::of(this), &Environment::valueChanged, this, [this](const QByteArray& name) {
        if (name == DashboardKeys::dashboardPalette.name)
            applyColor();
    });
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
