/*
 * Ties the overlay's life to a source and a window. Building it connects the source, the
 * preference and the phase, installs the event filters, starts the runner and shows the widget.
 * The phase's progress then feeds setExpansion, while picks, backdrop clicks and Escape all end in
 * dismiss(). That collapses first and removes later, or removes at once when animations are
 * instant; a closing window goes straight to remove(). Two flags let closing and removal each
 * happen only once.
 */
#include "BramwickUI/Family/FamilyOrbitOverlayRoot.h"

#include "BramwickUI/Family/FamilyOrbitPreferences.h"
#include "BramwickUI/Family/FamilyOrbitRunner.h"
#include "BramwickUI/Family/FamilyOrbitView.h"
#include "BramwickUI/Family/FamilyPreferences.h"
#include "BramwickUI/Window/EscapeOwner.h"
#include "Platform/Defaults.h"

#include <QApplication>
#include <QKeyEvent>

namespace BramwickUI {

FamilyOrbitPhase::Transition FamilyOrbitOverlayRoot::expansion()
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0.2, 0.7), QPointF(0.2, 1.0), QPointF(1, 1));
    return {std::chrono::milliseconds(350), curve};
}

FamilyOrbitPhase::Transition FamilyOrbitOverlayRoot::collapse()
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0.42, 0), QPointF(1, 1), QPointF(1, 1));
    return {std::chrono::milliseconds(200), curve};
}

// The window must not be null: it becomes the parent, and its rectangle and event filter are used
// right away.
FamilyOrbitOverlayRoot::FamilyOrbitOverlayRoot(FamilyOrbitSource& source, const QString& ownName, QWidget* window,
                                               AnimationClock& animations, Platform::Clock& clock)
    : FamilyOrbitOverlay(source.model(), FamilyOrbitPreferences::arrangement(), source.strings(), ownName, window,
                         animations),
      m_source(&source), m_animations(animations), m_clock(clock), m_phase(animations),
      m_runner(new FamilyOrbitRunner(source, clock, this))
{
    setAccessibleName(source.strings().familyButton);
    setGeometry(window->rect());
    // The base class starts at 1, so the phase's progress is taken over before show().
    setExpansion(m_phase.progress());
    connect(&m_phase, &FamilyOrbitPhase::progressChanged, this, [this] { setExpansion(m_phase.progress()); });
    // The source is held weakly, so the handlers check it before use; a pick still dismisses the
    // orbit after the source is gone.
    connect(&source, &FamilyOrbitSource::modelChanged, this, [this] {
        if (m_source)
            orbit()->setModel(m_source->model());
    });
    connect(&source, &FamilyOrbitSource::stringsChanged, this, [this] {
        if (m_source)
            orbit()->setStrings(m_source->strings());
    });
    connect(&FamilyPreferences::suite(), &Platform::Defaults::valueChanged, this, [this](const QString& key) {
        if (key == FamilyOrbitPreferences::key())
            orbit()->setArrangement(FamilyOrbitPreferences::arrangement());
    });
    connect(this, &FamilyOrbitOverlay::selected, this, [this](BramwickTokens::FamilyApp app) {
        if (m_source)
            m_source->select(app);
        dismiss();
    });
    connect(this, &FamilyOrbitOverlay::lumoSelected, this, [this] {
        if (m_source)
            m_source->selectLumo();
        dismiss();
    });
    connect(this, &FamilyOrbitOverlay::closeRequested, this, &FamilyOrbitOverlayRoot::dismiss);
    new EscapeClaim(this, EscapeClaim::Layer::modal, [this] { dismiss(); });
    window->installEventFilter(this);
    // Keys go to the focused widget; the filter lets through only what is not for this window.
    qApp->installEventFilter(this);
    m_runner->start();
    show();
    raise();
}

FamilyOrbitOverlayRoot::~FamilyOrbitOverlayRoot()
{
    // This also covers a window that is destroyed without remove() having run. The runner is a
    // child, so it still exists here.
    m_removal.cancel();
    m_runner->stop();
}

void FamilyOrbitOverlayRoot::expand()
{
    if (!m_closing)
        m_phase.setExpanded(true, expansion());
}

void FamilyOrbitOverlayRoot::dismiss()
{
    if (m_closing)
        return;
    // Set before anything else, so a second pick or click during the collapse cannot start another
    // removal, and expand() can no longer reopen the orbit.
    m_closing = true;
    if (m_animations.instant()) {
        remove();
        return;
    }
    // The collapse takes 200 ms and the removal comes at 220 ms, so the last frames are shown
    // before the widget hides.
    m_phase.setExpanded(false, collapse());
    // The timer dies with the overlay, which dies with its window: nothing late reaches either.
    m_removal = m_clock.schedule(removalDelay, [this] { remove(); });
}

void FamilyOrbitOverlayRoot::remove()
{
    if (m_removed)
        return;
    m_removed = true;
    // A closing window arrives here without dismiss(), so expand() has to be blocked here too.
    m_closing = true;
    m_removal.cancel();
    qApp->removeEventFilter(this);
    if (parentWidget())
        parentWidget()->removeEventFilter(this);
    m_runner->stop();
    hide();
    // Deletion waits for the event loop because this can run inside the overlay's own event filter
    // or signal handlers.
    deleteLater();
}

bool FamilyOrbitOverlayRoot::eventFilter(QObject* watched, QEvent* event)
{
    // The overlay filters both the window and the application, so one window event can pass here
    // twice; setting the same geometry again and a repeated remove() have no effect.
    if (watched == parentWidget()) {
        if (event->type() == QEvent::Resize) {
            setGeometry(parentWidget()->rect());
        } else if (event->type() == QEvent::Close) {
            // A closing window takes the orbit with it, without the collapse.
            remove();
        }
    }
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride)
        return filterKey(watched, event);
    return FamilyOrbitOverlay::eventFilter(watched, event);
}

bool FamilyOrbitOverlayRoot::filterKey(QObject* watched, QEvent* event)
{
    // Qt hands a key to the native window object first. That is no QWidget, so it passes here and
    // is judged when it reaches the focused widget.
    auto* widget = qobject_cast<QWidget*>(watched);
    // Only keys meant for this window.
    if (!widget || widget->window() != window())
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    // Escape is the window's escape owner's to hand out.
    if (key->key() == Qt::Key_Escape)
        return false;
    // True swallows the event: a plain A stops here, while Ctrl+A and Ctrl+Shift+A go on.
    return !(key->modifiers() & Qt::ControlModifier);
}

} // namespace BramwickUI
