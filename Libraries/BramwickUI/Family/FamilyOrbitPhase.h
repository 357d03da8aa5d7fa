#pragma once

#include "BramwickUI/AnimationClock.h"

#include <QEasingCurve>
#include <QObject>

#include <chrono>
#include <optional>

namespace BramwickUI {

// Whether the orbit is open, and how far it has opened on its way: the presenter turns the flag,
// with or without a transition, and the views map progress() to opacity, scale and offset.
class FamilyOrbitPhase : public QObject {
    Q_OBJECT

public:
    struct Transition {
        std::chrono::milliseconds duration;
        QEasingCurve curve;
    };

    explicit FamilyOrbitPhase(AnimationClock& clock = AnimationClock::shared(), QObject* parent = nullptr);

    bool expanded() const { return m_expanded; }
    // The value it already has changes nothing; without a transition progress jumps.
    void setExpanded(bool expanded, const std::optional<Transition>& transition = std::nullopt);
    // 0 collapsed, 1 expanded; between the two while a transition runs.
    qreal progress() const { return m_progress.value(); }

Q_SIGNALS:
    void expandedChanged(bool expanded);
    void progressChanged();

private:
    bool m_expanded = false;
    Animation m_progress;
};

} // namespace BramwickUI
