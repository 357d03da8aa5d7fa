/*
 * Builds a card with the hint's text and, if the hint has a settings label, a button below it.
 * Everything is set up in the constructor and the hint is not kept, so a changed hint needs a new
 * card.
 */
#include "DodiZavudiUI/Dashboard/Notices/EmptyPeriodCard.h"

#include "BramwickUI/Layout/WholePoints.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardButton.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardCard.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardText.h"

#include <QVBoxLayout>

namespace DodiZavudiUI {

EmptyPeriodCard::EmptyPeriodCard(const DodiZavudiKit::EmptyPeriodHint& hint, ShowSettings showSettings, QWidget* parent)
    : QWidget(parent)
{
    auto* stack = new QWidget;
    auto* column = new QVBoxLayout(stack);
    column->setContentsMargins(0, 0, 0, 0);
    using Style = EmptyPeriodCardStyle;
    column->setSpacing(BramwickUI::wholePoints(Style::spacing));
    auto* text = new DashboardText(hint.text, Style::textSize, QFont::Normal, &DashboardPalette::muted);
    text->setWordWrap(true);
    // The text's own margin adds to the column's spacing: the button starts 14 + 12 = 26 points
    // below the text.
    const int margin = BramwickUI::wholePoints(Style::textMargin);
    text->setContentsMargins(0, margin, 0, margin);
    column->addWidget(text);
    if (hint.settingsLabel) {
        // The lambda holds its own copy of the callback, since the parameter is gone by the time
        // of a click.
        auto* button = new DashboardButton(ButtonLabel::of(*hint.settingsLabel), OutlineButtonStyle{},
                                           [showSettings] { showSettings(SettingsSection::datenstand); });
        button->setPointingHand(true);
        button->ringActivating(OutlineButtonStyle::focusRingShape(), DashboardFocusRingStyle::outlineButton);
        column->addWidget(button, 0, Qt::AlignLeft);
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(dashboardCard(stack, Style::cardTop, Style::cardSide, Style::cardBottom, std::nullopt, parent));
}

} // namespace DodiZavudiUI
