/*
 * Runs the dashboard's layout edit mode, in which sections are reordered, hidden and shown again.
 * The move, toggle and reset methods read the present layout through editLayout, derive a new one
 * with DashboardLayoutOps and pass it to applyLayout, which shows it at once, saves it through the
 * backend and then reloads. Outside edit mode editLayout gives none and these methods do nothing.
 * m_layoutEpoch ties a running save to the state it began in.
 */
#include "DodiZavudiKit/Dashboard/DashboardStore.h"

#include "DodiZavudiKit/Dashboard/DashboardLayoutOps.h"
#include "DodiZavudiKit/Foundation/CallLimits.h"
#include "DodiZavudiKit/Foundation/RequestTicket.h"

using namespace Qt::StringLiterals;

namespace DodiZavudiKit {

QCoro::Task<> DashboardStore::startEditing()
{
    if (m_editingLayout)
        co_return;
    closeBrief();
    if (m_focus->open())
        m_focus->close(false);
    assign(this, m_editingLayout, true, &DashboardStore::editingLayoutChanged);
    // A layout save still waiting for the backend now holds a stale ticket, so applyLayout ends
    // there without a reload of its own.
    ++m_layoutEpoch;
    co_await load();
}

QCoro::Task<> DashboardStore::finishEditing()
{
    if (!m_editingLayout)
        co_return;
    assign(this, m_editingLayout, false, &DashboardStore::editingLayoutChanged);
    ++m_layoutEpoch;
    co_await load();
}

// Rebuilds the layout from the edit rows. The order keeps hidden rows too: rows A, B (hidden), C
// give order A, B, C and hidden B. Gives none while the loaded view carries no edit data.
std::optional<DashboardLayout> DashboardStore::editLayout() const
{
    if (!m_editingLayout || !m_view || !m_view->edit)
        return std::nullopt;
    DashboardLayout layout;
    for (const DashboardEditView::Section& row : m_view->edit->sections) {
        layout.order.append(row.id);
        if (row.hidden)
            layout.hidden.append(row.id);
    }
    return layout;
}

QCoro::Task<> DashboardStore::moveSectionBy(DashboardSectionID section, qint64 step)
{
    const std::optional<DashboardLayout> layout = editLayout();
    if (!layout)
        co_return;
    const qint64 position = layout->order.indexOf(section);
    const qint64 target = position + step;
    // An unknown section has position -1, which with step 1 would give the valid target 0, so
    // position is tested by itself. Of four sections, the one at 3 with step 1 targets 4 and stays
    // put.
    if (position < 0 || target < 0 || target >= layout->order.size())
        co_return;
    co_await applyLayout(DashboardLayoutOps::move(*layout, section, target));
}

QCoro::Task<> DashboardStore::moveSectionOnto(DashboardSectionID section, DashboardSectionID target)
{
    if (section == target)
        co_return;
    const std::optional<DashboardLayout> layout = editLayout();
    if (!layout)
        co_return;
    // This is the target's place in the present order, with the moved section still in it.
    const qint64 index = layout->order.indexOf(target);
    if (index < 0)
        co_return;
    co_await applyLayout(DashboardLayoutOps::move(*layout, section, index));
}

QCoro::Task<> DashboardStore::moveSectionTo(DashboardSectionID section, qint64 index)
{
    if (const std::optional<DashboardLayout> layout = editLayout())
        co_await applyLayout(DashboardLayoutOps::move(*layout, section, index));
}

QCoro::Task<> DashboardStore::toggleSection(DashboardSectionID section)
{
    if (const std::optional<DashboardLayout> layout = editLayout())
        co_await applyLayout(DashboardLayoutOps::toggle(*layout, section));
}

QCoro::Task<> DashboardStore::resetLayout()
{
    // The layout itself is not needed here; its presence tells that edit mode is on.
    if (editLayout())
        co_await applyLayout(DashboardLayoutOps::standard());
}

QCoro::Task<> DashboardStore::applyLayout(DashboardLayout layout)
{
    const std::optional<DashboardLayout> current = editLayout();
    // An unchanged layout costs no backend call. Past this point m_view and its edit data are
    // known to be set, which the dereferences below rely on.
    if (!current || *current == layout)
        co_return;
    const RequestTicket request = issueTicket(this, m_layoutEpoch);
    DashboardView provisional = *m_view;
    provisional.edit->sections = provisionalSections(provisional.edit->sections, layout);
    // The answer changes in place: no new epoch for the views, no refocus.
    setView(std::move(provisional));
    // The exception is kept for later because C++ allows no co_await inside a catch handler, and
    // the reload has to follow a failed save too.
    std::exception_ptr failure;
    try {
        co_await m_backend.setLayout(layout, CallLimits::quickCall);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!request.isCurrent())
        co_return;
    co_await load();
    // Set after the reload, so that whatever load does to m_loadError comes first. Here a live
    // store is enough: the failure is reported even if the epoch moved on during the reload.
    if (request.isOwnerAlive() && failure)
        assign(this, m_loadError, std::optional<QString>(failureText(failure)), &DashboardStore::loadErrorChanged);
}

// Builds the rows in the order of the layout. Ids without a row are skipped, rows the order does
// not name drop out, and of rows sharing an id the first one counts. The hash points into rows,
// which must stay unchanged meanwhile.
QList<DashboardEditView::Section> DashboardStore::provisionalSections(const QList<DashboardEditView::Section>& rows,
                                                                      const DashboardLayout& layout) const
{
    QHash<DashboardSectionID, const DashboardEditView::Section*> byId;
    for (const DashboardEditView::Section& row : rows)
        if (!byId.contains(row.id))
            byId.insert(row.id, &row);
    QList<DashboardEditView::Section> result;
    for (const DashboardSectionID id : layout.order) {
        const DashboardEditView::Section* found = byId.value(id);
        if (!found)
            continue;
        DashboardEditView::Section copy = *found;
        copy.hidden = layout.hidden.contains(id);
        // Every row whose visibility changed gets its texts anew (a reset may change several).
        if (copy.hidden != found->hidden) {
            const Messages::Values name{{u"name"_s, copy.name}};
            // The label offers the opposite of the present state: a hidden section gets the text
            // for showing it.
            copy.toggleLabel = text(copy.hidden ? u"health.layout.show"_s : u"health.layout.hide"_s, name);
            copy.hiddenTag = copy.hidden ? std::optional<QString>(text(u"health.layout.hiddenTag"_s)) : std::nullopt;
        }
        result.append(copy);
    }
    return result;
}

QList<QList<DashboardEditView::Section>> DashboardStore::editRows(const QList<DashboardEditView::Section>& rows,
                                                                  bool singleColumn)
{
    QList<bool> halfWidth;
    for (const DashboardEditView::Section& row : rows)
        halfWidth.append(row.halfWidth);
    QList<QList<DashboardEditView::Section>> grid;
    // The groups hold indices into halfWidth, which match those of rows. Groups {0, 1} and {2}
    // give one line of two sections and one of a single section.
    for (const QList<qsizetype>& group : DashboardLayoutOps::editRowSpans(halfWidth, singleColumn)) {
        QList<DashboardEditView::Section> line;
        for (const qsizetype i : group)
            line.append(rows[i]);
        grid.append(line);
    }
    return grid;
}

void DashboardStore::refocusAfterLayoutChange(const std::optional<QStringList>& previous)
{
    if (!previous)
        return;
    // Same ids in the same order mean nothing moved. Going from A, B to B, A counts as a change
    // and scrolls to the focused section, if that has an anchor.
    if (m_view && m_view->sectionIds() == *previous)
        return;
    if (const std::optional<QString> anchor = scrollID(m_focusedSection))
        assign(this, m_scrollTarget, anchor, &DashboardStore::scrollTargetChanged);
}

} // namespace DodiZavudiKit
