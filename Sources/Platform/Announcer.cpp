#include "Platform/Announcer.h"

#include <QAccessible>
#include <QApplication>

namespace Platform {

namespace {
Announcer* replacement = nullptr;
}

Announcer& Announcer::shared()
{
    static StatusElementAnnouncer system;
    return replacement ? *replacement : system;
}

void Announcer::setShared(Announcer* announcer) { replacement = announcer; }

void StatusElementAnnouncer::announce(const QString& text)
{
    QWidget* window = QApplication::activeWindow();
    if (!window)
        return;
    if (!m_element || m_element->window() != window) {
        delete m_element;
        m_element = new QWidget(window);
        m_element->setObjectName(QStringLiteral("statusAnnouncement"));
        m_element->setGeometry(0, 0, 1, 1);
        m_element->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_element->lower();
        m_element->show();
    }
    m_element->setAccessibleName(text);
    QAccessibleEvent event(m_element, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

} // namespace Platform
