/*
 * Looks for a window's splitter on a timer and, once found, sets the sidebar's width limits and
 * corrects its width once. Each look schedules the next until one succeeds, the window is gone or
 * the attempts run out.
 */
#include "DodiZavudiApp/Window/SidebarMinimum.h"

#include <QPointer>
#include <QSplitter>

namespace DodiZavudiApp {

void SidebarMinimum::enforce(QWidget* window, int min, int ideal, int max, int attempt, Platform::Clock& clock)
{
    const auto delay = attempt == 0 ? Platform::Clock::Duration::zero() : Platform::Clock::Duration(retryDelay);
    // The clock is captured by reference and must outlive the pending looks.
    clock.schedule(delay, [held = QPointer<QWidget>(window), min, ideal, max, attempt, &clock] {
        if (!held)
            return;
        if (QSplitter* split = splitView(held)) {
            repair(*split, min, ideal, max);
            return;
        }
        if (attempt < lastAttempt)
            enforce(held, min, ideal, max, attempt + 1, clock);
    });
}

QSplitter* SidebarMinimum::splitView(QWidget* view)
{
    if (!view)
        return nullptr;
    if (auto* split = qobject_cast<QSplitter*>(view); split && split->count() > 1)
        return split;
    for (QObject* child : view->children()) {
        if (QSplitter* found = splitView(qobject_cast<QWidget*>(child)))
            return found;
    }
    return nullptr;
}

void SidebarMinimum::repair(QSplitter& split, int min, int ideal, int max)
{
    QWidget* sidebar = split.widget(0);
    // The width as restored, before the limits clamp it.
    QList<int> sizes = split.sizes();
    sidebar->setMinimumWidth(min);
    sidebar->setMaximumWidth(max);
    // A collapsed sidebar stays collapsed.
    if (sizes.isEmpty() || sizes[0] <= 0 || sidebar->isHidden() || sizes[0] >= min)
        return;
    const int wanted = std::max(min, ideal);
    // Taken from the neighbouring pane before sizes[0] is overwritten, so the total stays: 120 and
    // 880 with minimum 180 and ideal 220 become 220 and 780.
    sizes[1] += sizes[0] - wanted;
    sizes[0] = wanted;
    split.setSizes(sizes);
}

} // namespace DodiZavudiApp
