/*
 * Carries process signals from an asynchronous handler into the Qt event loop through a pipe. The
 * handler writes the signal number as one byte, which wakes the notifier, and readPending then
 * emits received for each byte. The pipe belongs to the process and outlives the instance.
 */
#include "Platform/TerminationSignals.h"

#include <QSocketNotifier>

#include <array>
#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <unistd.h>

namespace Platform {

namespace {

constexpr std::array<int, 3> handled{SIGTERM, SIGINT, SIGHUP};
int pipeFds[2] = {-1, -1};

void onSignal(int signal)
{
    // write may change errno, which the interrupted code could be about to read.
    const int saved = errno;
    const unsigned char number = static_cast<unsigned char>(signal);
    [[maybe_unused]] const ssize_t written = ::write(pipeFds[1], &number, 1);
    errno = saved;
}

} // namespace

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent)
{
    // A later instance reuses the pipe. If none can be made, no handler is installed.
    if (pipeFds[0] < 0 && ::pipe2(pipeFds, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    m_notifier = new QSocketNotifier(pipeFds[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TerminationSignals::readPending);
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : handled)
        ::sigaction(signal, &action, nullptr);
}

TerminationSignals::~TerminationSignals()
{
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    for (const int signal : handled)
        ::sigaction(signal, &action, nullptr);
}

void TerminationSignals::readPending()
{
    unsigned char number = 0;
    // The pipe is non-blocking, so an empty one ends the loop instead of stalling the event loop.
    while (::read(pipeFds[0], &number, 1) == 1)
        Q_EMIT received(number);
}

} // namespace Platform
