#pragma once

#include "BramwickUI/AnimationClock.h"
#include "BramwickUI/Family/FamilyOrbitBackdrop.h"
#include "BramwickUI/Family/FamilyOrbitPhase.h"
#include "BramwickUI/Family/FamilyOrbitSource.h"
#include "Platform/Clock.h"

#include <QPointer>
#include <QWidget>

namespace BramwickUI {

class FamilyOrbit;
class FamilyOrbitRunner;

// The orbit over a window's content, on its backdrop: a click on the backdrop closes it, a planet or
// the portrait picks and closes. While open it takes the window's wheel and keys: Escape closes,
// letters go nowhere, shortcuts with Ctrl still reach the window. It opens collapsed; expand() and
// dismiss() move its phase.
class FamilyOrbitOverlay : public QWidget {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds removalDelay{220};
    static FamilyOrbitPhase::Transition expansion();
    static FamilyOrbitPhase::Transition collapse();

    FamilyOrbitOverlay(FamilyOrbitSource& source, const QString& ownName, QWidget* window,
                       AnimationClock& animations = AnimationClock::shared(),
                       Platform::Clock& clock = Platform::Clock::system());
    ~FamilyOrbitOverlay() override;

    FamilyOrbit* orbit() const { return m_orbit; }
    const FamilyOrbitPhase& phase() const { return m_phase; }
    const FamilyOrbitBackdrop& backdrop() const { return m_backdrop; }
    void setBackdrop(const FamilyOrbitBackdrop& backdrop);

    // Opens the orbit along the expansion curve; at once under Reduce Motion. Not once it is closing.
    void expand();
    // Collapses the orbit and goes once it has; at once under Reduce Motion. Again, it does nothing.
    void dismiss();
    bool isClosing() const { return m_closing; }
    // Gone from the window: hidden, the source closed, deleted soon.
    bool isRemoved() const { return m_removed; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void remove();
    bool filterKey(QObject* watched, QEvent* event);

    QPointer<FamilyOrbitSource> m_source;
    AnimationClock& m_animations;
    Platform::Clock& m_clock;
    FamilyOrbitPhase m_phase;
    FamilyOrbitBackdrop m_backdrop = FamilyOrbitBackdrop::material();
    FamilyOrbit* m_orbit;
    FamilyOrbitRunner* m_runner;
    Platform::TimerHandle m_removal;
    bool m_closing = false;
    bool m_removed = false;
};

} // namespace BramwickUI
