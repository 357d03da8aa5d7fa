/*
 * Hands a widget's window to a callback at the widget's first show, or straight from the
 * constructor if it is already visible; as a child of the widget, the reader is destroyed with it.
 */
#include "DodiZavudiApp/Window/WindowReader.h"

#include <QEvent>

namespace DodiZavudiApp {

WindowReader::WindowReader(QWidget* watched, std::function<void(QWidget*)> onWindow)
    : QObject(watched), m_watched(watched), m_onWindow(std::move(onWindow))
{
    watched->installEventFilter(this);
    if (watched->isVisible())
        report();
}

bool WindowReader::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_watched && event->type() == QEvent::Show)
        report();
    return QObject::eventFilter(watched, event);
}

void WindowReader::report()
{
    QWidget* window = m_watched ? m_watched->window() : nullptr;
    // The filter stays installed after the report, and later shows end here.
    if (!window || !m_onWindow)
        return;
    // Taken out first, so it runs at most once.
    const auto onWindow = std::exchange(m_onWindow, nullptr);
    onWindow(window);
}

} // namespace DodiZavudiApp
