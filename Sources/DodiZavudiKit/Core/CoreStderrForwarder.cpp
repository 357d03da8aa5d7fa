#include "DodiZavudiKit/Core/CoreStderrForwarder.h"

#include "DodiZavudiKit/Core/PipeRead.h"

#include <QSocketNotifier>

#include <fcntl.h>
#include <unistd.h>

namespace DodiZavudiKit {

void CoreStderrForwarder::forward(int fd, Platform::Logger logger, CrashHandler onCrash)
{
    new CoreStderrForwarder(fd, std::move(logger), std::move(onCrash));
}

CoreStderrForwarder::CoreStderrForwarder(int fd, Platform::Logger logger, CrashHandler onCrash)
    : m_fd(fd)
    , m_logger(std::move(logger))
    , m_onCrash(std::move(onCrash))
    , m_notifier(new QSocketNotifier(fd, QSocketNotifier::Read, this))
{
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] { readAvailable(); });
}

CoreStderrForwarder::~CoreStderrForwarder()
{
    delete m_notifier; // before its descriptor is closed
    ::close(m_fd);
}

void CoreStderrForwarder::readAvailable()
{
    const auto lines = [this](QByteArrayView chunk) {
        for (const QByteArray& line : m_framer.append(chunk))
            handle(line);
    };
    if (DodiZavudiKit::readAvailable(m_fd, 1024 * 1024, lines) == PipeReadResult::drained)
        return;
    m_notifier->setEnabled(false);
    deleteLater();
}

void CoreStderrForwarder::handle(const QByteArray& line)
{
    const QString text = QString::fromUtf8(line);
    if (const std::optional<CoreCrashLine> crash = CoreCrashLine::parse(text)) {
        m_logger.error(u"Kern: %1", {Platform::pub(crash->logText())});
        if (m_onCrash)
            m_onCrash(*crash);
        return;
    }
    m_logger.info(u"%1", {Platform::priv(text)});
}

} // namespace DodiZavudiKit
