/*
 * Puts a title, a sentence and an optional details button on one line inside a card, with a grid
 * of chips below that the button shows and hides. The button and the grid are created together or
 * not at all, depending on whether there are chips. The open state lives in m_open and starts
 * closed; toggle() flips it and brings the button's label and the grid's visibility in line.
 */
#include "DodiZavudiUI/Dashboard/Training/TrainingFormStrip.h"

#include "BramwickUI/Layout/WholePoints.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardButton.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardCard.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardText.h"
#include "DodiZavudiUI/Dashboard/Summary/TrainingChipGrid.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace DodiZavudiUI {

namespace {
// The arrow points up while open and down while closed, so it shows the direction the next click
// moves the chips.
QString detailsText(const QString& label, bool open)
{
    return label + (open ? QStringLiteral(" \u25B4") : QStringLiteral(" \u25BE"));
}
} // namespace

TrainingFormStrip::TrainingFormStrip(const DodiZavudiKit::TrainingSection& training, const QString& detailsLabel,
                                     QWidget* parent)
    : QWidget(parent), m_detailsLabel(detailsLabel)
{
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    using Style = TrainingFormStripStyle;
    column->setSpacing(BramwickUI::wholePoints(Style::spacing));
    auto* first = new QHBoxLayout;
    first->setSpacing(BramwickUI::wholePoints(Style::lineSpacing));
    auto* title = new CardTitle(training.title, Style::textSize);
    // The title stays on one line; the sentence beside it has the stretch factor and takes the
    // remaining width, which pushes the button to the far end.
    title->setWordWrap(false);
    first->addWidget(title, 0, Qt::AlignTop);
    auto* spoken = new DashboardText(training.spoken, Style::textSize, QFont::Normal, &DashboardPalette::muted);
    spoken->setSelectable(true);
    first->addWidget(spoken, 1, Qt::AlignTop);
    // Without chips both pointers stay null and no button exists to call toggle().
    if (!training.chips.isEmpty()) {
        m_details =
            new DashboardButton(ButtonLabel::of(detailsText(detailsLabel, false)),
                                PlainButtonStyle{Style::detailsSize, &DashboardPalette::muted}, [this] { toggle(); });
        m_details->setPointingHand(true);
        m_details->ringActivating(Shape::rounded(Style::detailsRingRadius));
        m_details->setAccessibleName(detailsLabel);
        first->addWidget(m_details, 0, Qt::AlignTop);
        m_chips = new TrainingChipGrid(training.chips);
        // Hidden explicitly, so that showing the strip does not show the grid along with it; this
        // matches m_open starting as false.
        m_chips->hide();
    }
    column->addLayout(first);
    if (m_chips)
        column->addWidget(m_chips);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(dashboardCard(content, Style::cardTop, Style::cardSide, Style::cardBottom, std::nullopt, parent));
    setAccessibleName(training.title);
}

// Called from the details button alone, which exists just when the chips do, so both pointers can
// be used without a null check.
void TrainingFormStrip::toggle()
{
    m_open = !m_open;
    m_details->setLabel(ButtonLabel::of(detailsText(m_detailsLabel, m_open)));
    // Read out without the arrow, open or closed.
    m_details->setAccessibleName(m_detailsLabel);
    m_chips->setVisible(m_open);
}

} // namespace DodiZavudiUI
