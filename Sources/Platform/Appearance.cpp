/*
 * Keeps one current set of appearance values and signals each value that changes. Changed
 * settings, palette events and style hints all lead to refresh(), as do the test override and the
 * app's own choice; it works the whole state out anew and compares it with the last one. Callers
 * read the cached state, never the system directly.
 */
#include "Platform/Appearance.h"

#include "Platform/Defaults.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPalette>
#include <QStyleHints>

namespace Platform {

Appearance& Appearance::shared()
{
    static Appearance* appearance = new Appearance(Defaults::standard(), qApp);
    return *appearance;
}

Appearance::Appearance(Defaults& settings, QObject* parent) : QObject(parent), m_settings(settings)
{
    // Set directly rather than through refresh(), so construction emits no signals.
    m_state = systemState();
    connect(&m_settings, &Defaults::valueChanged, this, [this](const QString& key) {
        if (key == highContrastKey || key == reduceMotionKey || key == fullKeyboardAccessKey ||
            key == reduceTransparencyKey || key == swipeBetweenPagesKey)
            refresh();
    });
    if (qApp)
        qApp->installEventFilter(this);
    connect(QGuiApplication::styleHints(), &QStyleHints::tabFocusBehaviorChanged, this, &Appearance::refresh);
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    connect(QGuiApplication::styleHints(), &QStyleHints::colorSchemeChanged, this, &Appearance::refresh);
#endif
}

void Appearance::setOverride(std::optional<AppearanceState> state)
{
    m_override = state;
    refresh();
}

void Appearance::setAppChoice(AppChoice choice)
{
    // Kept even while an override is in force, and takes effect once that is cleared.
    m_appChoice = choice;
    refresh();
}

bool Appearance::eventFilter(QObject* watched, QEvent* event)
{
    // A filter on the application object sees the events of other objects too, so the receiver is
    // checked as well.
    if (watched == qApp && event->type() == QEvent::ApplicationPaletteChange)
        refresh();
    return QObject::eventFilter(watched, event);
}

AppearanceState Appearance::systemState() const
{
    AppearanceState state;
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    const auto scheme = QGuiApplication::styleHints()->colorScheme();
    // A scheme the desktop leaves unknown is judged by the window colour: lightness 0.2 counts as
    // dark, exactly 0.5 as light.
    state.dark =
        scheme == Qt::ColorScheme::Dark ||
        (scheme == Qt::ColorScheme::Unknown && QGuiApplication::palette().color(QPalette::Window).lightnessF() < 0.5);
#else
    state.dark = QGuiApplication::palette().color(QPalette::Window).lightnessF() < 0.5;
#endif
    state.highContrast = m_settings.boolean(highContrastKey).value_or(false);
    state.reduceMotion = m_settings.boolean(reduceMotionKey).value_or(false);
    state.reduceTransparency = m_settings.boolean(reduceTransparencyKey).value_or(false);
    // The one setting that is on when the user has stored nothing.
    state.swipeBetweenPages = m_settings.boolean(swipeBetweenPagesKey).value_or(true);
    // Tab reaching every control is what the platform's own hint says, unless the user chose otherwise.
    state.fullKeyboardAccess =
        m_settings.boolean(fullKeyboardAccessKey)
            .value_or(QGuiApplication::styleHints()->tabFocusBehavior() == Qt::TabFocusAllControls);
    return state;
}

void Appearance::refresh()
{
    // The override wins over the app's choice, which wins over the system. With an override of
    // dark and a choice of light, dark stays true; clearing the override makes it false and emits
    // darkChanged(false).
    AppearanceState next = m_override.value_or(systemState());
    if (!m_override && m_appChoice != AppChoice::system)
        next.dark = m_appChoice == AppChoice::dark;
    // The new state is stored before the first signal, so a slot that reads any of the values sees
    // all of them updated.
    const AppearanceState previous = std::exchange(m_state, next);
    if (previous.dark != next.dark)
        Q_EMIT darkChanged(next.dark);
    if (previous.highContrast != next.highContrast)
        Q_EMIT highContrastChanged(next.highContrast);
    if (previous.reduceMotion != next.reduceMotion)
        Q_EMIT reduceMotionChanged(next.reduceMotion);
    if (previous.fullKeyboardAccess != next.fullKeyboardAccess)
        Q_EMIT fullKeyboardAccessChanged(next.fullKeyboardAccess);
    if (previous.reduceTransparency != next.reduceTransparency)
        Q_EMIT reduceTransparencyChanged(next.reduceTransparency);
    if (previous.swipeBetweenPages != next.swipeBetweenPages)
        Q_EMIT swipeBetweenPagesChanged(next.swipeBetweenPages);
}

} // namespace Platform
