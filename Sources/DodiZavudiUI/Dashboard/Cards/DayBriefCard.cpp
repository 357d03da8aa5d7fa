/*
 * Draws the store's day brief, or a loading or error line in its place. Each change of the brief
 * or its error discards the whole card and builds a new one from the store's current state, so no
 * part is updated in place. Clicks go the other way: close calls the store directly, while retry
 * and opening a workout start coroutine tasks. The widget does not redraw after a click by itself;
 * it waits for one of the store's two signals.
 */
#include "DodiZavudiUI/Dashboard/Cards/DayBriefCard.h"

#include "BramwickUI/Layout/WholePoints.h"
#include "BramwickUI/StartTask.h"
#include "BramwickUI/TreeTabOrder.h"
#include "DodiZavudiKit/Dashboard/DashboardStore.h"
#include "DodiZavudiUI/Components/MutedParagraph.h"
#include "DodiZavudiUI/Components/SpacedText.h"
#include "DodiZavudiUI/Dashboard/Cards/BriefSection.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardButton.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardCard.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardText.h"
#include "DodiZavudiUI/Dashboard/Style/StatusViews.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace DodiZavudiUI {

using DodiZavudiKit::DashboardStore;
using DodiZavudiKit::DayBriefView;
using DodiZavudiKit::TrainingLevel;
using DodiZavudiKit::WorkoutSummaryView;

namespace {

using Style = DayBriefCardStyle;

// The store may go before these end; nobody awaits them.
QCoro::Task<> retryIn(QPointer<DashboardStore> store)
{
    if (store)
        co_await store->retryBrief();
}

// The level is taken by value, so the coroutine owns it after the caller's temporary is gone.
QCoro::Task<> openTrainingIn(QPointer<DashboardStore> store, TrainingLevel level)
{
    if (store)
        co_await store->openTraining(std::move(level));
}

} // namespace

DayBriefCard::DayBriefCard(DashboardStore& store, QWidget* parent) : QWidget(parent), m_store(&store)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    connect(&store, &DashboardStore::briefChanged, this, &DayBriefCard::rebuild);
    connect(&store, &DashboardStore::briefErrorChanged, this, &DayBriefCard::rebuild);
    // The signals report only later changes, so the first card is built here.
    rebuild();
}

void DayBriefCard::rebuild()
{
    // A rebuild can be set off by a button inside the old card, so the card is deleted only once
    // control is back in the event loop. Hiding it first takes it off the screen and out of the
    // layout's reckoning, so the old and new cards don't share the space meanwhile.
    if (m_card) {
        m_card->hide();
        m_card->deleteLater();
        m_card = nullptr;
    }
    // With the store gone the old card has already been removed and nothing replaces it.
    if (!m_store)
        return;
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // A brief takes precedence: while there is one, an error in the store is not looked at.
    if (const std::optional<DayBriefView>& brief = m_store->brief()) {
        auto* header = new QHBoxLayout;
        header->setSpacing(BramwickUI::wholePoints(Style::headerSpacing));
        // The title and the close link differ in size, 14.7 against 12, so they are lined up by
        // baseline rather than by their boxes.
        header->addWidget(new CardTitle(brief->title, Style::titleSize), 0, Qt::AlignBaseline);
        header->addStretch(1);
        header->addWidget(closeButtonLabelled(brief->closeLabel), 0, Qt::AlignBaseline);
        column->addLayout(header);
        column->addWidget(dayPart(*brief));
        column->addWidget(new MutedParagraph(brief->disclaimer, Style::paragraphTop));
    } else {
        column->addWidget(pendingContent());
    }
    m_card = dashboardCard(content, Style::cardTop, Style::cardSide, Style::cardBottom, std::nullopt, this);
    layout()->addWidget(m_card);
    // The brief comes after the page is built, and would otherwise come last in the tab order.
    BramwickUI::followTreeInTabOrder(m_card);
}

// The returned widget has no parent yet; the caller must add it to a layout, which gives it one.
QWidget* DayBriefCard::dayPart(const DayBriefView& brief)
{
    auto* part = new QWidget;
    auto* column = new QVBoxLayout(part);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* summary = new SpacedText(brief.summary, Style::summarySize, QFont::Normal, &DashboardPalette::text,
                                   Style::summaryLineSpacing);
    summary->setSelectable(true);
    summary->setContentsMargins(0, BramwickUI::wholePoints(Style::summaryTop), 0,
                                BramwickUI::wholePoints(Style::summaryBottom));
    column->addWidget(summary);
    // The empty text is used only when there are no sections, so a brief carrying both shows its
    // sections, and one with neither shows the summary alone.
    if (!brief.sections.isEmpty()) {
        auto* sections = new QVBoxLayout;
        sections->setSpacing(BramwickUI::wholePoints(Style::sectionSpacing));
        for (const DayBriefView::Section& section : brief.sections) {
            // Capturing this is sound because the view ends up inside this widget's tree and goes
            // with it.
            auto* view = new BriefSection(section, [this](const WorkoutSummaryView& workout) { openWorkout(workout); });
            view->setObjectName(section.id);
            sections->addWidget(view);
        }
        column->addLayout(sections);
    } else if (brief.empty) {
        column->addWidget(new MutedParagraph(*brief.empty, Style::paragraphTop));
    }
    return part;
}

// Call this only with a live store, as rebuild does after its check; m_store is used here without
// another test.
QWidget* DayBriefCard::pendingContent()
{
    auto* line = new QWidget;
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(BramwickUI::wholePoints(Style::pendingSpacing));
    // An error replaces the spinner, so the line shows either the failure with its retry link or
    // the loading text, and the close link in both cases.
    if (const std::optional<QString>& error = m_store->briefError()) {
        auto* text = new DashboardText(*error, Style::pendingTextSize, QFont::Normal, &DashboardPalette::danger);
        text->setWordWrap(true);
        text->setSelectable(true);
        row->addWidget(text, 1, Qt::AlignBaseline);
        auto* retryLink =
            new DashboardButton(ButtonLabel::of(m_store->text(QStringLiteral("macos.action.retry"))),
                                                LinkTextButtonStyle{&DashboardPalette::danger}, [this] { retry(); });
        retryLink->setPointingHand(true);
        retryLink->ringActivating(Shape::rounded(Style::linkRingRadius));
        row->addWidget(retryLink, 0, Qt::AlignBaseline);
    } else {
        row->addWidget(new BusySpinner, 0, Qt::AlignVCenter);
        row->addWidget(new DashboardText(m_store->text(QStringLiteral("health.loading")), Style::pendingTextSize,
                                                       QFont::Normal, &DashboardPalette::text),
                                         0, Qt::AlignBaseline);
    }
    // While loading, this is the only stretch in the row, so it takes the spare width and pushes
    // the close link to the far edge. In the error case the text has a stretch of 1 as well and
    // shares that width.
    row->addStretch(1);
    // There is no brief here to supply a close label, so the store's general text is used.
    row->addWidget(closeButtonLabelled(m_store->text(QStringLiteral("health.settings.notice.close"))), 0,
                                       Qt::AlignBaseline);
    return line;
}

DashboardButton* DayBriefCard::closeButtonLabelled(const QString& label)
{
    auto* close = new DashboardButton(ButtonLabel::of(label),
                                      PlainButtonStyle{Style::closeSize, &DashboardPalette::muted}, [this] {
                                          // Nothing rebuilds the card when the store is destroyed,
                                          // so the link may still be clicked afterwards; the check
                                          // turns that into no action.
                                          if (m_store)
                                              m_store->closeBrief();
                                      });
    close->setPointingHand(true);
    close->ringActivating(Shape::rounded(Style::linkRingRadius));
    return close;
}

void DayBriefCard::openWorkout(const WorkoutSummaryView& workout)
{
    // The level is made from the workout's start and sport before the task begins, so the task
    // doesn't depend on the reference, whose section may be gone after a rebuild.
    BramwickUI::startTask(openTrainingIn(m_store, TrainingLevel::workout(workout.start, workout.sport)));
}

// The error line stays as it is until the store signals a change.
void DayBriefCard::retry() { BramwickUI::startTask(retryIn(m_store)); }

} // namespace DodiZavudiUI
