/*
 * Shows one of two notices, chosen in the constructor by the variant's alternative: an
 * EmptyPeriodCard, or a sentence with a link. The link calls startEditing(), which prefers the
 * host's customize hook and otherwise starts a task on the store. The notice is read once, so a
 * changed one needs a new card.
 */
#include "DodiZavudiUI/Dashboard/Notices/NoticeCard.h"

#include "BramwickUI/Layout/WholePoints.h"
#include "BramwickUI/StartTask.h"
#include "DodiZavudiUI/Dashboard/Notices/EmptyPeriodCard.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardButton.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardCard.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardEnvironment.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardText.h"
#include "DodiZavudiUI/Dashboard/Style/FlowLayout.h"

#include <QVBoxLayout>

namespace DodiZavudiUI {

using DodiZavudiKit::AllHiddenHint;
using DodiZavudiKit::DashboardStore;
using DodiZavudiKit::EmptyPeriodHint;

namespace {

// The store may go before the edit starts; nobody awaits this.
QCoro::Task<> startEditingIn(QPointer<DashboardStore> store)
{
    if (store)
        co_await store->startEditing();
}

} // namespace

NoticeCard::NoticeCard(DashboardStore& store, const DodiZavudiKit::DashboardNotice& notice, ShowSettings showSettings,
                       QWidget* parent)
    : QWidget(parent), m_store(&store)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (const auto* empty = std::get_if<EmptyPeriodHint>(&notice)) {
        // The callback can be moved away because the other branch does not use it.
        layout->addWidget(new EmptyPeriodCard(*empty, std::move(showSettings), this));
        return;
    }
    // std::get throws for any other alternative, so a further kind of notice needs its own branch
    // before this line.
    const auto& hidden = std::get<AllHiddenHint>(notice);
    auto* flow = new QWidget;
    using Style = NoticeCardStyle;
    // The flow layout puts the link beside the sentence when both fit and on the next line
    // otherwise.
    auto* lines = new FlowLayout(Style::spacing, Style::spacing, false, flow);
    auto* text = new DashboardText(hidden.text, Style::textSize, QFont::Normal, &DashboardPalette::muted);
    text->setWordWrap(true);
    lines->addWidget(text);
    auto* link = new DashboardButton(ButtonLabel::of(hidden.linkLabel), LinkTextButtonStyle{&DashboardPalette::muted},
                                     [this] { startEditing(); });
    link->setPointingHand(true);
    link->ringActivating(Shape::rounded(Style::linkRingRadius));
    lines->addWidget(link);
    const int margin = BramwickUI::wholePoints(Style::textMargin);
    flow->setContentsMargins(0, margin, 0, margin);
    layout->addWidget(dashboardCard(flow, Style::cardTop, Style::cardSide, Style::cardBottom, std::nullopt, parent));
}

void NoticeCard::startEditing()
{
    // The hooks are looked up at the click and not in the constructor, when this card may not yet
    // sit in its final parent.
    if (const SurfaceHooksRef hooks = hooksOf(this); hooks && hooks->customize) {
        hooks->customize();
        return;
    }
    // The task gets the weak pointer, so a store destroyed before it starts makes it end without
    // an edit.
    BramwickUI::startTask(startEditingIn(m_store));
}

} // namespace DodiZavudiUI
