#include "DodiZavudiKit/Core/CoreStderrForwarder.h"

#include <QCoreApplication>

namespace DodiZavudiKit {

namespace {

// Crash lines are short; a longer line is logged cut, and never held whole.
constexpr qsizetype maxLoggedLineBytes = 64 * 1024;

} // namespace

void CoreStderrForwarder::forward(int fd, Platform::Logger logger, CrashHandler onCrash)
{
    // A child of the application: a core that outlives it (or its grandchild holding the pipe) must
    // not have a reader left running into the program's exit, posting to what is gone.
    auto* forwarder = new CoreStderrForwarder(fd, std::move(logger), std::move(onCrash));
    forwarder->setParent(QCoreApplication::instance());
}

CoreStderrForwarder::CoreStderrForwarder(int fd, Platform::Logger logger, CrashHandler onCrash)
    : m_logger(std::move(logger)), m_onCrash(std::move(onCrash))
{
    m_reader = std::make_unique<PipeLineReader>(
        fd, LineFramer(maxLoggedLineBytes, LineFramer::Overlong::cut),
        [this](QList<QByteArray> lines) {
            for (const QByteArray& line : lines)
                handle(line);
        },
        [this] {
            QMetaObject::invokeMethod(
                this, [this] { delete this; }, Qt::QueuedConnection);
        });
}

CoreStderrForwarder::~CoreStderrForwarder() = default;

// On the reader's thread.
void CoreStderrForwarder::handle(const QByteArray& line)
{
    const QString text = QString::fromUtf8(line);
    if (const std::optional<CoreCrashLine> crash = CoreCrashLine::parse(text)) {
        m_logger.error(u"Kern: %1", {Platform::pub(crash->logText())});
        if (m_onCrash)
            QMetaObject::invokeMethod(
                this, [this, crash = *crash] { m_onCrash(crash); }, Qt::QueuedConnection);
        return;
    }
    m_logger.info(u"%1", {Platform::priv(text)});
}

} // namespace DodiZavudiKit
