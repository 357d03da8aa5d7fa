#pragma once

#include "DodiZavudiKit/Core/CoreCrashLine.h"
#include "DodiZavudiKit/Core/PipeLineReader.h"
#include "Platform/SystemLog.h"

#include <QObject>

#include <functional>
#include <memory>

namespace DodiZavudiKit {

// Logs the core's standard error line by line: crash lines in the clear (and handed to `onCrash` on
// the event loop), every other line as private, each cut at 64 KiB. Reads and logs on a thread of its
// own, so a flood of lines never holds the GUI thread. Owns the descriptor and removes itself at the
// end of the input, or stops with the application; a last line without a line feed is never logged.
class CoreStderrForwarder : public QObject {
    Q_OBJECT

public:
    using CrashHandler = std::function<void(const CoreCrashLine&)>;

    static void forward(int fd, Platform::Logger logger, CrashHandler onCrash);

private:
    CoreStderrForwarder(int fd, Platform::Logger logger, CrashHandler onCrash);
    ~CoreStderrForwarder() override;
    void handle(const QByteArray& line);

    Platform::Logger m_logger;
    CrashHandler m_onCrash;
    std::unique_ptr<PipeLineReader> m_reader;
};

} // namespace DodiZavudiKit
