/*
 * Shows one card per section of the store's edit block and turns drops, keyboard moves and eye
 * clicks into store tasks. A gesture never reorders the cards itself: it starts a task, and the
 * store's viewChanged then leads to refresh, which updates, adds, deletes and lays out the cards.
 * The drag state lives here and is pushed to the cards by markDrag whenever it changes. Two
 * counters, one for drags and one for keyboard moves, let a delayed timer see that a later gesture
 * has overtaken it.
 */
#include "DodiZavudiUI/Dashboard/Cards/DashboardEditGrid.h"

#include "BramwickUI/Layout/WholePoints.h"
#include "BramwickUI/StartTask.h"
#include "DodiZavudiKit/Dashboard/DashboardStore.h"
#include "DodiZavudiUI/Dashboard/Cards/EditCard.h"
#include "DodiZavudiUI/Dashboard/Cards/EditCardControls.h"
#include "DodiZavudiUI/Dashboard/Cards/EditRowsLayout.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardText.h"

#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace DodiZavudiUI {

using DodiZavudiKit::DashboardEditView;
using DodiZavudiKit::DashboardStore;

namespace {

using Style = DashboardEditGridStyle;

// The pointer is passed by value, so the coroutine holds its own QPointer; if the store is gone
// when the body runs, it reads as null and the task ends without effect.
QCoro::Task<> toggleIn(QPointer<DashboardStore> store, DodiZavudiKit::DashboardSectionID id)
{
    if (store)
        co_await store->toggleSection(id);
}

QCoro::Task<> moveOntoIn(QPointer<DashboardStore> store, DodiZavudiKit::DashboardSectionID id,
                         DodiZavudiKit::DashboardSectionID target)
{
    if (store)
        co_await store->moveSectionOnto(id, target);
}

QCoro::Task<> moveByIn(QPointer<DashboardStore> store, DodiZavudiKit::DashboardSectionID id, int delta)
{
    if (store)
        co_await store->moveSectionBy(id, delta);
}

} // namespace

DashboardEditGrid::DashboardEditGrid(DashboardStore& store, bool singleColumn, ShowSettings showSettings,
                                     QWidget* parent)
    : QWidget(parent), m_store(&store), m_showSettings(std::move(showSettings)), m_singleColumn(singleColumn)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(BramwickUI::wholePoints(Style::spacing));
    m_hint = new DashboardText(QString(), Style::hintSize, QFont::Normal, &DashboardPalette::muted);
    m_hint->setWordWrap(true);
    column->addWidget(m_hint);
    m_cardsArea = new QWidget;
    m_rows = new EditRowsLayout(singleColumn, Style::spacing, m_cardsArea);
    column->addWidget(m_cardsArea);
    connect(&store, &DashboardStore::viewChanged, this, &DashboardEditGrid::refresh);
    // The signal reports only later changes, so the first cards come from this direct call.
    refresh();
}

void DashboardEditGrid::setSingleColumn(bool singleColumn)
{
    if (singleColumn == m_singleColumn)
        return;
    m_singleColumn = singleColumn;
    m_rows->setSingleColumn(singleColumn);
}

QList<EditCard*> DashboardEditGrid::cards() const
{
    // The hash has no useful order of its own, so m_order decides the sequence.
    QList<EditCard*> shown;
    for (const SectionID id : m_order)
        shown.append(m_cards.value(id));
    return shown;
}

void DashboardEditGrid::refresh()
{
    // Without an edit block the cards stay as they were last shown.
    if (!m_store || !m_store->view() || !m_store->view()->edit)
        return;
    const DashboardEditView& edit = *m_store->view()->edit;
    m_hint->setText(edit.hint);

    QList<SectionID> order;
    QList<bool> halves;
    for (const DashboardEditView::Section& entry : edit.sections) {
        order.append(entry.id);
        halves.append(entry.halfWidth);
        if (EditCard* card = m_cards.value(entry.id))
            card->setEntry(entry);
        else
            m_cards.insert(entry.id, new EditCard(*this, *m_store, entry, m_showSettings, m_cardsArea));
    }
    // erase already returns the next entry, so only the branch that keeps a card advances the
    // iterator.
    for (auto it = m_cards.begin(); it != m_cards.end();) {
        if (order.contains(it.key())) {
            ++it;
            continue;
        }
        // The drag must end while the card is still alive, because endDrag runs markDrag over
        // every entry of m_cards, this one included.
        if (m_dragging == it.key())
            endDrag();
        delete it.value();
        it = m_cards.erase(it);
    }

    QList<bool> laidHalves;
    for (int i = 0; i < m_rows->count(); ++i)
        laidHalves.append(static_cast<EditCard*>(m_rows->itemAt(i)->widget())->entry().halfWidth);
    const bool firstLayout = m_order.isEmpty();
    if (order != m_order || halves != laidHalves) {
        // Deleting a layout item leaves its widget alone, so the cards survive and are added again
        // below. Going from A, B, C to B, A, C takes out and re-adds all three.
        while (QLayoutItem* item = m_rows->takeAt(0))
            delete item;
        for (qsizetype i = 0; i < order.size(); ++i) {
            EditCard* card = m_cards.value(order[i]);
            m_rows->addCard(card, halves[i]);
            // A child created under a parent that is already visible stays hidden until it is
            // shown.
            card->show();
        }
        m_order = order;
        if (!firstLayout)
            restoreGripFocus();
    }
    markDrag();
}

void DashboardEditGrid::dragFromGrip(SectionID id)
{
    EditCard* source = m_cards.value(id);
    if (!source)
        return;
    beginDrag(id);
    // Read after beginDrag has raised the counter, so it identifies this drag. If the counter goes
    // to 5 here and a card takes the drop, endDrag makes it 6 and the timer below does nothing;
    // released outside every card, it is still 5 and the timer ends the drag.
    const int ticket = m_dragTicket;
    auto* drag = new QDrag(source);
    auto* payload = new QMimeData;
    payload->setText(DodiZavudiKit::rawValue(id));
    drag->setMimeData(payload);
    // The lower bound matters for a source 0 or 1 wide, where halving gives 0.
    drag->setPixmap(source->grab().scaledToWidth(std::max(1, source->width() / 2), Qt::SmoothTransformation));
    const QPointer<DashboardEditGrid> self(this);
    drag->exec(Qt::MoveAction);
    // The drag ran its own event loop: the editor may have gone meanwhile.
    if (!self)
        return;
    // Until the timer fires m_dragging stays set, so a drop handled after exec returns still
    // counts as this editor's own.
    QTimer::singleShot(Style::releaseGrace, this, [this, ticket] {
        if (ticket == m_dragTicket)
            endDrag();
    });
}

void DashboardEditGrid::beginDrag(SectionID id)
{
    // Raising the counter also disarms the release timer of an earlier drag, which would otherwise
    // end this one.
    ++m_dragTicket;
    m_dragging = id;
    m_dropTarget.reset();
    markDrag();
}

void DashboardEditGrid::endDrag()
{
    // This also runs with no drag in progress, for instance on hide or after a drop from
    // elsewhere.
    ++m_dragTicket;
    m_dragging.reset();
    m_dropTarget.reset();
    markDrag();
}

std::optional<DashboardEditGrid::SectionID> DashboardEditGrid::droppedSection(const QMimeData* payload) const
{
    // During this editor's own drag the payload is not read at all.
    if (m_dragging)
        return m_dragging;
    if (!payload || !payload->hasText())
        return std::nullopt;
    const std::optional<SectionID> named = DodiZavudiKit::fromRaw<SectionID>(payload->text());
    if (!named || !m_order.contains(*named))
        return std::nullopt;
    return named;
}

std::optional<Qt::DropAction> DashboardEditGrid::dropAction(const QDropEvent& event) const
{
    if (m_dragging)
        return Qt::MoveAction;
    // A source that offers only a move is refused, even if its text names a listed section.
    if (!(event.possibleActions() & Qt::CopyAction) || !droppedSection(event.mimeData()))
        return std::nullopt;
    return Qt::CopyAction;
}

void DashboardEditGrid::drop(std::optional<SectionID> source, SectionID target)
{
    // The drag looks are cleared even when the drop is then refused. The source is a copy, so
    // resetting m_dragging here cannot empty it.
    endDrag();
    if (!source || *source == target || !m_order.contains(*source))
        return;
    BramwickUI::startTask(moveOntoIn(m_store, *source, target));
}

void DashboardEditGrid::enterDropTarget(SectionID id)
{
    if (m_dropTarget == id)
        return;
    m_dropTarget = id;
    markDrag();
}

void DashboardEditGrid::leaveDropTarget(SectionID id)
{
    // If entering card B is reported before leaving card A, the target is already B, and A's late
    // leave must not clear it.
    if (m_dropTarget != id)
        return;
    m_dropTarget.reset();
    markDrag();
}

void DashboardEditGrid::moveByKey(SectionID id, int delta)
{
    // Focus is restored when the task ends and again after focusSettle. Only the newest move may
    // then forget the grip: if a second move raises the counter from 1 to 2 before the first timer
    // fires, that timer sees 2 and leaves the grip set.
    const int ticket = ++m_keyMoveTicket;
    m_keyMovedGrip = id;
    BramwickUI::startTask(this, moveByIn(m_store, id, delta), [ticket](DashboardEditGrid& grid) {
        grid.restoreGripFocus();
        QTimer::singleShot(Style::focusSettle, &grid, [&grid, ticket] {
            grid.restoreGripFocus();
            if (grid.m_keyMoveTicket == ticket)
                grid.m_keyMovedGrip.reset();
        });
    });
}

// One turn later, once the cards stand in their new order.
void DashboardEditGrid::restoreGripFocus()
{
    if (!m_keyMovedGrip)
        return;
    const SectionID id = *m_keyMovedGrip;
    QTimer::singleShot(0, this, [this, id] {
        EditCard* card = m_cards.value(id);
        // A turn has passed, so the pending grip may have changed or been cleared and the card may
        // have been deleted; both are looked up afresh.
        if (m_keyMovedGrip == id && card && !card->grip()->hasFocus())
            card->grip()->setFocus(Qt::OtherFocusReason);
    });
}

void DashboardEditGrid::toggle(SectionID id) { BramwickUI::startTask(toggleIn(m_store, id)); }

void DashboardEditGrid::hideEvent(QHideEvent* event)
{
    // A drag left open by hiding would otherwise still be marked when the editor is shown again.
    endDrag();
    QWidget::hideEvent(event);
}

void DashboardEditGrid::markDrag()
{
    // An empty optional equals no id, so after endDrag every card is told false for both looks.
    for (auto it = m_cards.cbegin(); it != m_cards.cend(); ++it)
        it.value()->setDragLooks(m_dragging == it.key(), m_dropTarget == it.key());
}

} // namespace DodiZavudiUI
