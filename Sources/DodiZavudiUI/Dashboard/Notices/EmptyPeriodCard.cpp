#include "DodiZavudiUI/Dashboard/Notices/EmptyPeriodCard.h"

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
    column->setSpacing(12);
    auto* text = new DashboardText(hint.text, 13.8, QFont::Normal, &DashboardPalette::muted);
    text->setWordWrap(true);
    text->setContentsMargins(0, 14, 0, 14);
    column->addWidget(text);
    if (hint.settingsLabel) {
        auto* button = new DashboardButton(ButtonLabel::of(*hint.settingsLabel), OutlineButtonStyle{},
                                           [showSettings] { showSettings(SettingsSection::datenstand); });
        button->setPointingHand(true);
        button->ringActivating(OutlineButtonStyle::focusRingShape(), DashboardFocusRingStyle::outlineButton);
        column->addWidget(button, 0, Qt::AlignLeft);
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(dashboardCard(stack, 16, 16.8, 16, std::nullopt, parent));
}

} // namespace DodiZavudiUI
