/*
 * Shows plain text with extra room between its lines by wrapping it in a rich-text paragraph with
 * a percentage line height.
 */
#include "DodiZavudiUI/Dashboard/Cards/SpacedText.h"

#include <QFontMetricsF>

namespace DodiZavudiUI {

SpacedText::SpacedText(const QString& text, double size, QFont::Weight weight, Role color, double lineSpacing,
                       QWidget* parent)
    : DashboardText(QString(), size, weight, color, parent), m_lineSpacing(lineSpacing)
{
    setTextFormat(Qt::RichText);
    setPlainText(text);
}

void SpacedText::setPlainText(const QString& text)
{
    m_plain = text;
    const double natural = QFontMetricsF(font()).lineSpacing();
    // A natural line of 16 with 4 extra gives 100 * 20 / 16 = 125 percent. A font reporting no
    // height falls back to 100 instead of dividing by zero.
    const double percent = natural > 0 ? 100 * (natural + m_lineSpacing) / natural : 100;
    // Escaping comes before the line breaks go in, or the break tags would show as text.
    QString escaped = text.toHtmlEscaped();
    escaped.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    // The text is filled in last, so a percent sign and digit inside it are not taken for a
    // placeholder.
    setText(QStringLiteral("<p style=\"line-height:%1%; margin:0\">%2</p>").arg(percent, 0, 'f', 1).arg(escaped));
}

} // namespace DodiZavudiUI
