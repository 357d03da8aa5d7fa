/*
 * Announces a text by renaming an invisible status bar object and telling accessibility that its
 * name changed. A custom interface, supplied through a factory, lets that windowless object be
 * queried.
 */
#include "Platform/Announcer.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QGuiApplication>

namespace Platform {

namespace {

// Not owned: whoever sets it must keep it alive while set, and null brings back the built-in
// announcer.
Announcer* replacement = nullptr;

// The status element: an object of the application with no window, known to accessibility only.
class StatusElement : public QObject {
public:
    using QObject::QObject;
    QString text;
};

class StatusAccessible : public QAccessibleObject {
public:
    explicit StatusAccessible(StatusElement* element) : QAccessibleObject(element) {}

    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(qApp); }
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text kind) const override
    {
        return kind == QAccessible::Name ? static_cast<StatusElement*>(object())->text : QString();
    }
    QAccessible::Role role() const override { return QAccessible::StatusBar; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.invisible = true;
        return state;
    }
};

QAccessibleInterface* statusFactory(const QString&, QObject* object)
{
    // Qt offers other objects here too; null leaves them to other factories. StatusElement has no
    // Q_OBJECT, so qobject_cast could not pick it out.
    if (auto* element = dynamic_cast<StatusElement*>(object))
        return new StatusAccessible(element);
    return nullptr;
}

} // namespace

Announcer& Announcer::shared()
{
    static StatusElementAnnouncer system;
    return replacement ? *replacement : system;
}

void Announcer::setShared(Announcer* announcer) { replacement = announcer; }

void StatusElementAnnouncer::announce(const QString& text)
{
    if (!qApp)
        return;
    if (!m_element) {
        // The static installs the factory once per process, however often an element is made.
        static const bool installed = (QAccessible::installFactory(statusFactory), true);
        Q_UNUSED(installed);
        m_element = new StatusElement(qApp);
    }
    // The text is stored before the event goes out, so a client that reads the name in response
    // gets the new one.
    static_cast<StatusElement*>(m_element.data())->text = text;
    QAccessibleEvent event(m_element, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

} // namespace Platform
