/*
 * Lays out a sidebar row from leading to trailing edge: symbol, title, optional trailing widget,
 * count. The title takes the spare width, which pushes whatever follows it to the far side. The
 * count label is created in any case, and setCount alone decides its text and whether it shows.
 */
#include "BramwickUI/Family/FamilySideRow.h"

#include "BramwickTokens/FamilyTokens.h"
#include "BramwickUI/Controls/SymbolView.h"
#include "BramwickUI/Family/FamilyTextLine.h"

#include <QHBoxLayout>
#include <QLocale>

namespace BramwickUI {

namespace Tokens = BramwickTokens::FamilyTokens;

FamilySideRow::FamilySideRow(const QString& title, const QString& symbol, std::optional<qint64> count,
                             QWidget* trailing, QWidget* parent)
    : QWidget(parent), m_title(new FamilyTextLine(title, 13, QFont::Normal, FamilyTextLine::token(Tokens::text))),
      m_count(new FamilyTextLine(QString(), 11, QFont::Normal, FamilyTextLine::secondary()))
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    using BramwickTokens::ColorScheme;
    auto* icon = new SymbolView(symbol, 13, QFont::Normal,
                                ColorSource(DynamicColor::following(Tokens::accent.color(ColorScheme::dark),
                                                                    Tokens::accent.color(ColorScheme::light))));
    row->addWidget(icon);
    row->addWidget(m_title, 1);
    row->addSpacing(4);
    if (trailing)
        row->addWidget(trailing);
    // Digits of equal width keep the label from shifting when one digit replaces another, as from
    // 11 to 18.
    m_count->setTabularDigits(true);
    m_count->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    row->addWidget(m_count);
    setCount(count);
    setAccessibleName(title);
}

std::optional<QString> FamilySideRow::countText(std::optional<qint64> count)
{
    // No count differs from a count of zero: the first hides the label, the second shows a zero.
    // In a US English locale 1234 reads "1,234".
    if (!count)
        return std::nullopt;
    return QLocale().toString(*count);
}

void FamilySideRow::setCount(std::optional<qint64> count)
{
    const auto text = countText(count);
    m_count->setText(text.value_or(QString()));
    m_count->setVisible(text.has_value());
}

} // namespace BramwickUI
