#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

namespace Platform {

// Speaks a status text to assistive technology. Qt 6.4 has no announcement event, so on Linux the
// text becomes the name of a hidden accessible status element of the application, whose name change
// screen readers read out.
class Announcer {
public:
    virtual ~Announcer() = default;
    virtual void announce(const QString& text) = 0;

    static Announcer& shared();
    // For tests: replaces the shared announcer; null restores the system's.
    static void setShared(Announcer* announcer);
};

class StatusElementAnnouncer final : public Announcer {
public:
    void announce(const QString& text) override;

private:
    QPointer<QObject> m_element;
};

} // namespace Platform
