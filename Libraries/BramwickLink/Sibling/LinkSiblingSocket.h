#pragma once

#include "BramwickLinkCore/JSON/LineFramer.h"
#include "BramwickLinkCore/Protocol/RPCMessage.h"

#include <QString>

#include <chrono>
#include <deque>
#include <optional>

namespace BramwickLink {

// Blocking descriptor work of the sibling client; every wait ends at one shared deadline on the
// clock that keeps counting while the computer sleeps.
struct LinkSiblingSocket {
    using Deadline = std::chrono::nanoseconds; // CLOCK_BOOTTIME

    static Deadline now();
    // A connected non-blocking descriptor, or -1.
    static int connect(const QString& path, Deadline deadline);
    // Whether the descriptor became ready for `events` (poll's) before the deadline.
    static bool wait(int fd, short events, Deadline deadline);

    // Request lines out, answer lines in, on one trusted descriptor.
    class Lines {
    public:
        Lines(int fd, Deadline deadline) : m_fd(fd), m_deadline(deadline) {}

        // The result or error answering `id`; other lines are skipped. Nothing on any failure.
        std::optional<BramwickLinkCore::RPCMessage> call(qint64 id, const QString& method,
                                                         const BramwickLinkCore::JSONValue& params);

    private:
        bool sendAll(const QByteArray& bytes);
        std::optional<QByteArray> readLine();

        int m_fd;
        Deadline m_deadline;
        BramwickLinkCore::LineFramer m_framer;
        std::deque<QByteArray> m_pending;
    };
};

} // namespace BramwickLink
