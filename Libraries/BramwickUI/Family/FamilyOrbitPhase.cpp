/*
 * Turns an open or closed flag into a progress value that either animates on the clock or jumps to
 * its end.
 */
#include "BramwickUI/Family/FamilyOrbitPhase.h"

namespace BramwickUI {

FamilyOrbitPhase::FamilyOrbitPhase(AnimationClock& clock, QObject* parent) : QObject(parent), m_progress(clock)
{
    m_progress.setOnStep([this] { Q_EMIT progressChanged(); });
}

void FamilyOrbitPhase::setExpanded(bool expanded, const std::optional<Transition>& transition)
{
    if (expanded == m_expanded)
        return;
    m_expanded = expanded;
    const qreal target = expanded ? 1 : 0;
    if (transition) {
        // Starting from the current value lets a reversal at 0.4 run on from 0.4 instead of from
        // an end.
        m_progress.start(m_progress.value(), target, transition->duration, transition->curve);
    } else {
        m_progress.jumpTo(target);
        Q_EMIT progressChanged();
    }
    Q_EMIT expandedChanged(expanded);
}

} // namespace BramwickUI
