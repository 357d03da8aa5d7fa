#include "BramwickUI/Family/FamilyOrbitOverlay.h"

#include "BramwickTokens/FamilyTokens.h"
#include "BramwickUI/Family/FamilyLight.h"
#include "BramwickUI/Family/FamilyOrbitPreferences.h"
#include "BramwickUI/Family/FamilyOrbitRunner.h"
#include "BramwickUI/Family/FamilyOrbitView.h"
#include "BramwickUI/Family/FamilyPreferences.h"
#include "Platform/Appearance.h"
#include "Platform/Defaults.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>

namespace BramwickUI {

namespace Tokens = BramwickTokens::FamilyTokens;

FamilyOrbitPhase::Transition FamilyOrbitOverlay::expansion()
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0.2, 0.7), QPointF(0.2, 1.0), QPointF(1, 1));
    return {std::chrono::milliseconds(350), curve};
}

FamilyOrbitPhase::Transition FamilyOrbitOverlay::collapse()
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0.42, 0), QPointF(1, 1), QPointF(1, 1));
    return {std::chrono::milliseconds(200), curve};
}

FamilyOrbitOverlay::FamilyOrbitOverlay(FamilyOrbitSource& source, const QString& ownName, QWidget* window,
                                       AnimationClock& animations, Platform::Clock& clock)
    : QWidget(window)
    , m_source(&source)
    , m_animations(animations)
    , m_clock(clock)
    , m_phase(animations)
    , m_orbit(new FamilyOrbit(source.model(), FamilyOrbitPreferences::arrangement(), source.strings(), ownName, this,
                              animations))
    , m_runner(new FamilyOrbitRunner(source, clock, this))
{
    setAccessibleName(source.strings().familyButton);
    setGeometry(window->rect());
    m_orbit->setGeometry(rect());
    m_orbit->setExpansion(m_phase.progress());
    connect(&m_phase, &FamilyOrbitPhase::progressChanged, this, [this] {
        m_orbit->setExpansion(m_phase.progress());
        update();
    });
    connect(&source, &FamilyOrbitSource::modelChanged, this, [this] {
        if (m_source)
            m_orbit->setModel(m_source->model());
    });
    connect(&source, &FamilyOrbitSource::stringsChanged, this, [this] {
        if (m_source)
            m_orbit->setStrings(m_source->strings());
    });
    connect(&FamilyPreferences::suite(), &Platform::Defaults::valueChanged, this, [this](const QString& key) {
        if (key == FamilyOrbitPreferences::key())
            m_orbit->setArrangement(FamilyOrbitPreferences::arrangement());
    });
    connect(m_orbit, &FamilyOrbit::selected, this, [this](BramwickTokens::FamilyApp app) {
        if (m_source)
            m_source->select(app);
        dismiss();
    });
    connect(m_orbit, &FamilyOrbit::lumoSelected, this, [this] {
        if (m_source)
            m_source->selectLumo();
        dismiss();
    });
    window->installEventFilter(this);
    // Keys go to the focused widget; the filter lets through only what is not for this window.
    qApp->installEventFilter(this);
    m_runner->start();
    show();
    raise();
}

FamilyOrbitOverlay::~FamilyOrbitOverlay()
{
    m_removal.cancel();
    m_runner->stop();
}

void FamilyOrbitOverlay::setBackdrop(const FamilyOrbitBackdrop& backdrop)
{
    m_backdrop = backdrop;
    update();
}

void FamilyOrbitOverlay::expand()
{
    if (!m_closing)
        m_phase.setExpanded(true, expansion());
}

void FamilyOrbitOverlay::dismiss()
{
    if (m_closing)
        return;
    m_closing = true;
    if (m_animations.instant()) {
        remove();
        return;
    }
    m_phase.setExpanded(false, collapse());
    // The timer dies with the overlay, which dies with its window: nothing late reaches either.
    m_removal = m_clock.schedule(removalDelay, [this] { remove(); });
}

void FamilyOrbitOverlay::remove()
{
    if (m_removed)
        return;
    m_removed = true;
    m_closing = true;
    m_removal.cancel();
    qApp->removeEventFilter(this);
    if (parentWidget())
        parentWidget()->removeEventFilter(this);
    m_runner->stop();
    hide();
    deleteLater();
}

void FamilyOrbitOverlay::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setOpacity(m_phase.progress());
    m_backdrop.paint(painter, rect(), tokenColor(Tokens::surface, this),
                     Platform::Appearance::shared().reduceTransparency());
}

void FamilyOrbitOverlay::mousePressEvent(QMouseEvent*)
{
    dismiss();
}

void FamilyOrbitOverlay::wheelEvent(QWheelEvent* event)
{
    event->accept();
}

bool FamilyOrbitOverlay::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget()) {
        if (event->type() == QEvent::Resize) {
            setGeometry(parentWidget()->rect());
            m_orbit->setGeometry(rect());
        } else if (event->type() == QEvent::Close) {
            // A closing window takes the orbit with it, without the collapse.
            remove();
        }
    }
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride)
        return filterKey(watched, event);
    return QWidget::eventFilter(watched, event);
}

bool FamilyOrbitOverlay::filterKey(QObject* watched, QEvent* event)
{
    auto* widget = qobject_cast<QWidget*>(watched);
    // Only keys meant for this window.
    if (!widget || widget->window() != window())
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Escape) {
        if (event->type() == QEvent::KeyPress)
            dismiss();
        return true;
    }
    return !(key->modifiers() & Qt::ControlModifier);
}

} // namespace BramwickUI
