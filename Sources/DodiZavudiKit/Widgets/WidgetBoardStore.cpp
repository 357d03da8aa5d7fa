/*
 * Keeps the widget board's layout in memory and moves it between page queries, the user's edits
 * and the core. An edit goes through setPageLayout(), which stores the changed layout, raises
 * m_changeCount and restarts the save timer; the timer leads to save() and then send(). The count
 * tells send() whether an answer still fits the board when it arrives. Incoming layouts are held
 * against holdsLocalEdit(), which reads the timer, the in-flight count and the failure flag, so
 * these have to stay in step.
 */
#include "DodiZavudiKit/Widgets/WidgetBoardStore.h"

#include "DodiZavudiKit/Foundation/ObservedField.h"

#include <QPointer>
#include <QUuid>

namespace DodiZavudiKit {

WidgetBoardStore::WidgetBoardStore(WidgetLayoutSaving& saver, QString origin, Platform::Clock::Duration debounce,
                                   Platform::Clock& clock, QObject* parent)
    : QObject(parent), m_saver(saver), m_origin(std::move(origin)), m_debounce(debounce), m_clock(clock)
{
}

WidgetBoardStore::~WidgetBoardStore() { m_saveTimer.cancel(); }

QString WidgetBoardStore::newOrigin() { return QUuid::createUuid().toString(QUuid::WithoutBraces); }

void WidgetBoardStore::setEditing(bool editing) { assign(this, m_editing, editing, &WidgetBoardStore::editingChanged); }

void WidgetBoardStore::setLayout(std::optional<WidgetLayout> layout)
{
    assign(this, m_layout, std::move(layout), &WidgetBoardStore::layoutChanged);
}

void WidgetBoardStore::apply(QList<WidgetView> widgets, std::optional<WidgetLayout> layout)
{
    assign(this, m_widgets, std::move(widgets), &WidgetBoardStore::widgetsChanged);
    // A missing layout keeps the current one. The first layout is taken even during an edit, as
    // there is none yet that it could replace.
    if (!layout || (m_layout && holdsLocalEdit()))
        return;
    setLayout(std::move(layout));
}

void WidgetBoardStore::received(const WidgetLayout& layout, const QString& origin)
{
    if (origin == m_origin || holdsLocalEdit())
        return;
    setLayout(layout);
}

WidgetPageLayout WidgetBoardStore::pageLayout(DashboardPageID page) const
{
    return m_layout ? m_layout->page(page) : WidgetPageLayout();
}

QList<WidgetView> WidgetBoardStore::visibleWidgets(DashboardPageID page) const
{
    // Of widgets sharing an id the first counts. The pointers aim into m_widgets, which must not
    // change before the copies are made.
    QHash<QString, const WidgetView*> byID;
    for (const WidgetView& widget : m_widgets)
        if (!byID.contains(widget.id))
            byID.insert(widget.id, &widget);
    const WidgetPageLayout p = pageLayout(page);
    // While editing, pages other than overview also list their hidden widgets. Editing lets
    // widgets without data through on overview too; an id without a widget is skipped in either
    // mode.
    const bool editingBoard = m_editing && page != DashboardPageID::overview;
    QList<WidgetView> shown;
    for (const QString& id : editingBoard ? p.order : p.visible())
        if (const WidgetView* widget = byID.value(id); widget && (m_editing || widget->hasData))
            shown.append(*widget);
    return shown;
}

QList<WidgetCatalogGroup> WidgetBoardStore::catalog() const
{
    QList<WidgetCatalogGroup> groups;
    // Groups stand in the order of their first widget, and later members join even when others lie
    // between: groups a, b, a give a with two items, then b.
    for (const WidgetView& widget : m_widgets) {
        const auto group =
            std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.group == widget.group; });
        if (group == groups.end())
            groups.append({widget.group, {widget}});
        else
            group->items.append(widget);
    }
    return groups;
}

bool WidgetBoardStore::isOnOverview(const QString& id) const
{
    return pageLayout(DashboardPageID::overview).visible().contains(id);
}

void WidgetBoardStore::setPageLayout(DashboardPageID page, WidgetPageLayout pageLayout)
{
    WidgetLayout layout = m_layout.value_or(WidgetLayout());
    layout.pages.insert(rawValue(page), std::move(pageLayout));
    setLayout(std::move(layout));
    ++m_changeCount;
    scheduleSave();
}

void WidgetBoardStore::setOnOverview(const QString& id, bool on)
{
    WidgetPageLayout p = pageLayout(DashboardPageID::overview);
    // Turning on moves the id to the end, even if it was shown before: with a, b, c, turning on a
    // gives b, c, a. Turning off keeps its place in the order and only marks it hidden.
    if (on) {
        p.order.removeAll(id);
        p.order.append(id);
        p.hidden.removeAll(id);
    } else {
        if (!p.order.contains(id))
            p.order.append(id);
        if (!p.hidden.contains(id))
            p.hidden.append(id);
    }
    setPageLayout(DashboardPageID::overview, std::move(p));
}

void WidgetBoardStore::hide(const QString& id, DashboardPageID page)
{
    if (page == DashboardPageID::overview) {
        setOnOverview(id, false);
        return;
    }
    WidgetPageLayout p = pageLayout(page);
    if (!p.order.contains(id) || p.hidden.contains(id))
        return;
    p.hidden.append(id);
    setPageLayout(page, std::move(p));
}

void WidgetBoardStore::scheduleSave()
{
    // Each edit restarts the wait: with a debounce of 500 ms, edits at 0 and 300 ms lead to one
    // save at 800 ms.
    m_saveTimer.cancel();
    const QPointer<WidgetBoardStore> self(this);
    m_saveTimer = m_clock.schedule(m_debounce, [self] {
        if (self)
            self->save();
    });
}

QCoro::Task<> WidgetBoardStore::save()
{
    // Cancelled even when the timer itself started this save, because hasPendingSave() asks the
    // handle whether it is cancelled.
    m_saveTimer.cancel();
    if (m_layout)
        co_await send(*m_layout);
}

QCoro::Task<> WidgetBoardStore::send(WidgetLayout layout)
{
    // The store may be destroyed while the core answers, so members are touched after the wait
    // only once this pointer has been checked.
    const QPointer<WidgetBoardStore> self(this);
    const qint64 change = m_changeCount;
    m_saveFailed = false;
    ++m_savesInFlight;
    std::optional<WidgetLayout> stored;
    try {
        stored = co_await m_saver.setWidgetLayout(std::move(layout), m_origin);
    } catch (const std::exception&) {
    }
    if (!self)
        co_return;
    --m_savesInFlight;
    if (!stored) {
        // Kept as edited and not reported; the next edit or the end of editing sends it again.
        m_saveFailed = true;
        co_return;
    }
    // An edit made during the wait is newer than the answer: sent at count 4 and answered at count
    // 5, the answer is dropped.
    if (m_changeCount == change && !hasPendingSave())
        setLayout(std::move(stored));
}

QCoro::Task<> WidgetBoardStore::resetPage(DashboardPageID page)
{
    // A waiting save would send the page again after the reset. The edits it held go along in the
    // copy below, and m_layout itself keeps the page until send() takes the core's answer.
    m_saveTimer.cancel();
    if (!m_layout)
        co_return;
    WidgetLayout layout = *m_layout;
    layout.pages.remove(rawValue(page));
    ++m_changeCount;
    co_await send(std::move(layout));
}

QCoro::Task<> WidgetBoardStore::finishEditing()
{
    setEditing(false);
    if (hasPendingSave() || m_saveFailed)
        co_await save();
}

} // namespace DodiZavudiKit
