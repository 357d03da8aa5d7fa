/*
 * Lays out a message and a clickable retry text side by side, with the caller's callback handed on
 * to the button. The constructor does all the work and keeps no state.
 */
#include "DodiZavudiUI/Dashboard/Training/LoadFailedLine.h"

#include "BramwickUI/Layout/WholePoints.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardButton.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardText.h"

#include <QHBoxLayout>

namespace DodiZavudiUI {

LoadFailedLine::LoadFailedLine(const QString& message, const QString& retryLabel, std::function<void()> retry,
                               QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(BramwickUI::wholePoints(LoadFailedLineStyle::spacing));
    auto* text = new DashboardText(message, LoadFailedLineStyle::textSize, QFont::Normal, &DashboardPalette::danger);
    // A long message breaks into several lines in a narrow view; the vertical centring below then
    // keeps the link at the middle of them.
    text->setWordWrap(true);
    layout->addWidget(text, 0, Qt::AlignVCenter);
    auto* retryLink = new DashboardButton(ButtonLabel::of(retryLabel), LinkTextButtonStyle{&DashboardPalette::danger},
                                          std::move(retry));
    retryLink->setPointingHand(true);
    retryLink->ringActivating(Shape::rounded(LoadFailedLineStyle::linkRingRadius));
    layout->addWidget(retryLink, 0, Qt::AlignVCenter);
    // The stretch at the end takes spare width, so the link stays next to the message.
    layout->addStretch();
}

} // namespace DodiZavudiUI
