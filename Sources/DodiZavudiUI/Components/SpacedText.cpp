/*
 * Shows plain text as one rich-text paragraph whose line height is a percentage worked out from
 * the font.
 */
#include "DodiZavudiUI/Components/SpacedText.h"

#include <QFontMetricsF>

namespace DodiZavudiUI {

SpacedText::SpacedText(const QString& text, double size, QFont::Weight weight, Role color, double lineSpacing,
                       QWidget* parent)
    : DashboardText(QString(), size, weight, color, parent), m_lineSpacing(lineSpacing)
{
    setTextFormat(Qt::RichText);
    setPlainText(text);
}

QString SpacedText::spacedParagraph(const QString& html, const QFont& font, double lineSpacing)
{
    const double natural = QFontMetricsF(font).lineSpacing();
    // With a natural spacing of 16 and 4 extra, this gives 125%. A font reporting no spacing falls
    // back to 100% instead of dividing by zero.
    const double percent = natural > 0 ? 100 * (natural + lineSpacing) / natural : 100;
    return QStringLiteral("<p style=\"line-height:%1%; margin:0\">%2</p>").arg(percent, 0, 'f', 1).arg(html);
}

void SpacedText::setPlainText(const QString& text)
{
    m_plain = text;
    QString escaped = text.toHtmlEscaped();
    // Breaks go in after escaping, or their own tags would be escaped too.
    escaped.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    setText(spacedParagraph(escaped, font(), m_lineSpacing));
}

} // namespace DodiZavudiUI
