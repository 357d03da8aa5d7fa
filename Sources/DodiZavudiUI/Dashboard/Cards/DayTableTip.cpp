/*
 * Keeps at most one workouts tip per state object and draws it as a box over the window. Each
 * change goes through DayTableTipState::set, whose signal makes DayTableTip::refresh replace the
 * box. Dismissal runs the same way: its callback clears the state, and the box goes in the refresh
 * that follows.
 */
#include "DodiZavudiUI/Dashboard/Cards/DayTableTip.h"

#include "BramwickUI/Environment.h"
#include "DodiZavudiUI/Components/ChartTooltip.h"
#include "DodiZavudiUI/Components/FloatingTipLayout.h"
#include "DodiZavudiUI/Components/FloatingTips.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardEnvironment.h"

#include <QAbstractScrollArea>

namespace DodiZavudiUI {

bool DayTableTipState::adds(const std::optional<QString>& full, const QString& shortText, double textWidth,
                            double idealWidth)
{
    if (!full)
        return false;
    // The half point absorbs rounding in text measurement: a text 100 wide counts as cut off in
    // 99.4 points but not in 99.6.
    return *full != shortText || textWidth + 0.5 < idealWidth;
}

void DayTableTipState::show(const Tip& tip) { set(tip); }

void DayTableTipState::hide(const QString& day)
{
    // A late hide for a day whose tip has already been replaced leaves the newer tip open.
    if (m_current && m_current->day == day)
        set(std::nullopt);
}

void DayTableTipState::move(const QString& day, const QRectF& anchor)
{
    if (m_current && m_current->day == day && m_current->anchor != anchor)
        set(Tip{m_current->day, m_current->text, anchor});
}

void DayTableTipState::clear() { set(std::nullopt); }

void DayTableTipState::set(std::optional<Tip> tip)
{
    // An equal tip emits nothing, so repeated calls don't rebuild the box.
    if (tip == m_current)
        return;
    m_current = std::move(tip);
    Q_EMIT currentChanged();
}

namespace {

// The page's visible viewport around the card and the card's origin in it; the window when the card
// stands in no scroll area.
struct Viewport {
    QPointF offset;
    QSizeF size;
};

Viewport viewportAround(const QWidget* card)
{
    // The innermost scroll area wins. The card must be inside its viewport, since mapTo needs an
    // ancestor to map to.
    for (const QWidget* up = card->parentWidget(); up; up = up->parentWidget())
        if (const auto* area = qobject_cast<const QAbstractScrollArea*>(up);
            area && area->viewport()->isAncestorOf(card))
            return {card->mapTo(area->viewport(), QPoint()), area->viewport()->size()};
    return {card->mapTo(card->window(), QPoint()), card->window()->size()};
}

} // namespace

DayTableTip::DayTableTip(DayTableTipState& state, QWidget* card)
    : QObject(card), m_state(state), m_card(card),
      m_dismissal(new FloatingTipDismissal(card, [this] { m_state.clear(); }))
{
    // The callback captures this object, so the dismissal is made its child and can't outlive it.
    m_dismissal->setParent(this);
    connect(&state, &DayTableTipState::currentChanged, this, &DayTableTip::refresh);
}

// The box is created with the window as parent, so it wouldn't go with this object. If the window
// destroyed it first, the QPointer is null and the delete does nothing.
DayTableTip::~DayTableTip() { delete m_box; }

void DayTableTip::refresh()
{
    delete m_box;
    const std::optional<DayTableTipState::Tip>& tip = m_state.current();
    // Set before the early return, so that the dismissal also learns that the tip has closed.
    m_dismissal->setOpen(tip.has_value());
    if (!tip || !m_card)
        return;
    QWidget* window = m_card->window();
    m_box = new TextFloatingTooltip(tip->text, window);
    m_box->resize(m_box->sizeHint());
    const Viewport viewport = viewportAround(m_card);
    const double topInset = BramwickUI::Environment::of(m_card).value(DashboardKeys::pageViewportTopInset);
    const FloatingTipLayout layout{viewport.offset, viewport.size, topInset, tip->anchor};
    const QPointF inCard = layout.place(QSizeF(m_box->boxRect().size()), QRectF(m_card->rect()));
    const QPoint inWindow = m_card->mapTo(window, inCard.toPoint());
    // The layout places the visible box, which may start inside its widget. With a boxRect at (8,
    // 8) and a target of (100, 50), the widget moves to (92, 42).
    m_box->move(inWindow - m_box->boxRect().topLeft());
    m_box->show();
    m_box->raise();
}

} // namespace DodiZavudiUI
