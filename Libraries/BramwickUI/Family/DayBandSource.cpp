/*
 * Collects one day's entries from the app itself and its siblings into a single sorted list. The
 * entries method starts one coroutine per source, all sharing one Gathering, and waits until its
 * counter reaches zero. Each child adds its part when its answer arrives; the combined list then
 * goes through clip, which cuts it to the day and sorts it.
 */
#include "BramwickUI/Family/DayBandSource.h"

#include "BramwickUICore/Family/DayBandLayout.h"

#include <QTimer>

#include <algorithm>
#include <coroutine>
#include <memory>
#include <vector>

namespace BramwickUI {

using BramwickUICore::LinkDayChoice;

namespace {

// The answers as they come; the gathering resumes once the last child is in.
struct Gathering {
    QList<DayBandEntry> entries;
    int pending = 0;
    std::coroutine_handle<> waiter;

    void add(const QList<DayBandEntry>& part)
    {
        entries += part;
        // The waiter is still null if the last child finishes before the parent suspends;
        // await_ready then sees zero and no resume is needed.
        if (--pending == 0 && waiter)
            // On the next turn, so no child's frame ends while it still runs.
            QTimer::singleShot(0, [handle = waiter] { handle.resume(); });
    }
};

// Holds no owner: GCC 12 can destroy a co_await operand twice, which would drop a reference too many.
struct AllIn {
    Gathering& gathering;
    bool await_ready() const noexcept { return gathering.pending == 0; }
    void await_suspend(std::coroutine_handle<> handle) const noexcept { gathering.waiter = handle; }
    void await_resume() const noexcept {}
};

QCoro::Task<> ownChild(std::shared_ptr<Gathering> gathering, DayBandSource::Own own, LinkDayChoice day)
{
    QList<DayBandEntry> part;
    // Without a callback the empty part is still added, otherwise the count would never reach
    // zero.
    if (own)
        part = co_await own(day);
    gathering->add(part);
}

QCoro::Task<> siblingChild(std::shared_ptr<Gathering> gathering, DayBandSource::Sibling sibling,
                           BramwickTokens::FamilyApp app, LinkDayChoice day)
{
    QList<DayBandEntry> part;
    if (sibling) {
        // A sibling that gives no answer counts as one with no entries.
        const std::optional<QList<DayBandEntry>> answer = co_await sibling(app, day);
        // A sibling speaks only for itself and keeps its private fields to itself.
        for (const DayBandEntry& entry : answer.value_or(QList<DayBandEntry>{})) {
            DayBandEntry own = entry.withoutPrivateFields();
            own.app = app;
            part.append(own);
        }
    }
    gathering->add(part);
}

} // namespace

QCoro::Task<QList<DayBandEntry>> DayBandSource::entries(LinkDayChoice day, QDateTime now, QTimeZone zone) const
{
    auto gathering = std::make_shared<Gathering>();
    // Three siblings make this 4. A QCoro task runs at once up to its first suspension, so a child
    // may finish inside push_back and must find the full count already set.
    gathering->pending = int(siblings.size()) + 1;
    std::vector<QCoro::Task<>> children;
    children.push_back(ownChild(gathering, own, day));
    for (BramwickTokens::FamilyApp app : siblings)
        children.push_back(siblingChild(gathering, sibling, app, day));
    // The local shared pointer keeps the referenced Gathering alive across the suspension.
    co_await AllIn{*gathering};
    co_return clip(gathering->entries, day, now, zone);
}

QList<DayBandEntry> DayBandSource::clip(const QList<DayBandEntry>& entries, LinkDayChoice day, const QDateTime& now,
                                        const QTimeZone& zone)
{
    QList<DayBandEntry> clipped = BramwickUICore::DayBandLayout::clip(
        entries, BramwickUICore::interval(day, now, zone), now, [](const DayBandEntry& e) { return e.start; },
        [](const DayBandEntry& e) { return e.end; }, [](const DayBandEntry& e) { return isPoint(e.kind); },
        [](const DayBandEntry& e, const QDateTime& start, const QDateTime& end) {
            DayBandEntry cut = e;
            cut.start = start;
            cut.end = end;
            return cut;
        });
    // Answers arrive in no fixed order, so the start decides first; two entries at 09:00 are
    // ordered by the raw value of their kind.
    std::stable_sort(clipped.begin(), clipped.end(), [](const DayBandEntry& a, const DayBandEntry& b) {
        if (a.start != b.start)
            return a.start < b.start;
        return rawValue(a.kind) < rawValue(b.kind);
    });
    return clipped;
}

} // namespace BramwickUI
