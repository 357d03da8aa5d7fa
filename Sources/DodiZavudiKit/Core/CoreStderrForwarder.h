#pragma once

#include "DodiZavudiKit/Core/CoreCrashLine.h"
#include "DodiZavudiKit/Core/LineFramer.h"
#include "Platform/SystemLog.h"

#include <QObject>

#include <functional>

class QSocketNotifier;

namespace DodiZavudiKit {

// Logs the core's standard error line by line: crash lines in the clear (and handed to `onCrash`),
// every other line as private. Owns the descriptor and removes itself at the end of the input; a last
// line without a line feed is never logged.
class CoreStderrForwarder : public QObject {
    Q_OBJECT

public:
    using CrashHandler = std::function<void(const CoreCrashLine&)>;

    static void forward(int fd, Platform::Logger logger, CrashHandler onCrash);

private:
    CoreStderrForwarder(int fd, Platform::Logger logger, CrashHandler onCrash);
    ~CoreStderrForwarder() override;
    void readAvailable();
    void handle(const QByteArray& line);

    int m_fd;
    Platform::Logger m_logger;
    CrashHandler m_onCrash;
    // Crash lines are short; a longer line is logged cut, and never held whole.
    LineFramer m_framer{64 * 1024, LineFramer::Overlong::cut};
    QSocketNotifier* m_notifier;
};

} // namespace DodiZavudiKit
