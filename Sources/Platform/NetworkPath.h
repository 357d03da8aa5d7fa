#pragma once

#include <QObject>

namespace Platform {

// Whether the computer can reach the internet, as the system last reported it. Until the first report
// the state is unknown (and offline). `onlineChanged` fires only when `online` flips, so a first report
// signals only when it finds the computer online. Lives on the GUI thread.
class NetworkPath : public QObject {
    Q_OBJECT

public:
    bool online() const { return m_online; }
    bool known() const { return m_known; }

    // The system's path, watched from first use until the process ends.
    static NetworkPath& shared();

Q_SIGNALS:
    void onlineChanged(bool online);

protected:
    explicit NetworkPath(QObject* parent = nullptr) : QObject(parent) {}
    void report(bool online);

private:
    bool m_online = false;
    bool m_known = false;
};

// Qt's network information (the NetworkManager backend, else any that tells reachability): online is
// Qt's Online. Without a backend nothing is ever reported, so the state stays unknown.
class SystemNetworkPath final : public NetworkPath {
    Q_OBJECT

public:
    explicit SystemNetworkPath(QObject* parent = nullptr);
};

} // namespace Platform
