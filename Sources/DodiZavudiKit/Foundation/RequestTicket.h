#pragma once

#include <QPointer>
#include <QtGlobal>

namespace DodiZavudiKit {

// One request of a kind of which only the latest may publish its answer. It holds its owner weakly and
// the generation of the kind it was taken in; a newer request or a reset bumps the owner's counter, so
// a late answer finds its ticket stale and is dropped. Taken with issueTicket() or watchTicket().
template <typename Owner> class RequestTicket {
public:
    RequestTicket(Owner* owner, const qint64& counter, qint64 generation)
        : m_owner(owner), m_counter(&counter), m_generation(generation)
    {
    }

    // The owner still exists (after an await it may not).
    bool isOwnerAlive() const { return !m_owner.isNull(); }
    // The owner still exists and nothing bumped the counter since the ticket was taken.
    bool isCurrent() const { return m_owner && *m_counter == m_generation; }

private:
    QPointer<Owner> m_owner;
    // A member of the owner: read only while the owner lives.
    const qint64* m_counter;
    qint64 m_generation;
};

// A new request: every ticket taken before it from the same counter goes stale.
template <typename Owner> RequestTicket<Owner> issueTicket(Owner* owner, qint64& generation)
{
    return RequestTicket<Owner>(owner, generation, ++generation);
}

// Follows the counter without bumping it: stale once something else bumps it.
template <typename Owner> RequestTicket<Owner> watchTicket(Owner* owner, const qint64& generation)
{
    return RequestTicket<Owner>(owner, generation, generation);
}

} // namespace DodiZavudiKit
