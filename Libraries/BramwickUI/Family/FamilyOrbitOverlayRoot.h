#pragma once

#include "BramwickUI/Family/FamilyOrbitOverlay.h"
#include "BramwickUI/Family/FamilyOrbitPhase.h"
#include "BramwickUI/Family/FamilyOrbitSource.h"
#include "Platform/Clock.h"

#include <QPointer>

namespace BramwickUI {

class FamilyOrbitRunner;

// The overlay bound to a source, the family's arrangement preference and its phase, laid over a
// window's whole content. While it lives the runner keeps the source current, and it takes the window's
// keys: Escape closes (claimed like a modal's), letters go nowhere, shortcuts with Ctrl still reach the window; other
// windows keep theirs. It opens collapsed; expand() and dismiss() move its phase, and a pick, a click on the backdrop
// or Escape dismiss it.
class FamilyOrbitOverlayRoot : public FamilyOrbitOverlay {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds removalDelay{220};
    static FamilyOrbitPhase::Transition expansion();
    static FamilyOrbitPhase::Transition collapse();

    FamilyOrbitOverlayRoot(FamilyOrbitSource& source, const QString& ownName, QWidget* window,
                           AnimationClock& animations = AnimationClock::shared(),
                           Platform::Clock& clock = Platform::Clock::system());
    ~FamilyOrbitOverlayRoot() override;

    const FamilyOrbitPhase& phase() const { return m_phase; }

    // Opens the orbit along the expansion curve; at once under Reduce Motion. Not once it is closing.
    void expand();
    // Collapses the orbit and removes it once it has; at once under Reduce Motion. Again, it does nothing.
    void dismiss();
    bool isClosing() const { return m_closing; }
    // Gone from the window: hidden, the source closed, deleted soon.
    bool isRemoved() const { return m_removed; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void remove();
    bool filterKey(QObject* watched, QEvent* event);

    QPointer<FamilyOrbitSource> m_source;
    AnimationClock& m_animations;
    Platform::Clock& m_clock;
    FamilyOrbitPhase m_phase;
    FamilyOrbitRunner* m_runner;
    Platform::TimerHandle m_removal;
    bool m_closing = false;
    bool m_removed = false;
};

} // namespace BramwickUI
