#pragma once

#include <QObject>

class QSocketNotifier;

namespace Platform {

// SIGTERM, SIGINT and SIGHUP as a signal on the GUI thread, so the application ends through its own
// shut-down. A handler writes the number into a pipe that the event loop reads: blocking the signals
// for a signalfd would pass the blocked mask on to every program the application opens.
class TerminationSignals : public QObject {
    Q_OBJECT

public:
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;

Q_SIGNALS:
    void received(int signal);

private:
    void readPending();

    QSocketNotifier* m_notifier = nullptr;
};

} // namespace Platform
