/*
 * Queries sibling apps in two stages. status and dayEntries first ask the desktop whether the app
 * is installed and running, then pack the conversation into a `talk` closure and run probe on a
 * pool thread. probe looks for the first candidate socket whose peer passes the verifier and lets
 * talk use it: a hello with id 1, a capability check, then the one real request with id 2. The two
 * OfAll methods start one such task per app and gather the results by member key.
 */
#include "BramwickLink/Sibling/LinkSiblingClient.h"

#include "BramwickLinkCore/Files/LinkPaths.h"
#include "BramwickLinkCore/JSON/JSONDecoding.h"
#include "BramwickLinkCore/Protocol/Hello.h"
#include "BramwickLinkCore/Protocol/LinkCapabilities.h"

#include "Platform/SiblingApps.h"

#include <QCoro/QCoroFuture>
#include <QDateTime>
#include <QFileInfo>
#include <QtConcurrent/QtConcurrentRun>

#include <unistd.h>
#include <vector>

namespace BramwickLink {

using namespace BramwickLinkCore;

namespace {

// Wraps a value already known in a Task, because the isInstalled hook must return one while the
// desktop lookup gives a plain bool.
QCoro::Task<bool> answer(bool value) { co_return value; }

template <typename T> struct Probe {
    // answered means that a verified peer was talked to, even if `answer` is empty because the
    // talk failed; untrusted means that something accepted the connection but did not pass the
    // check.
    enum class Outcome { answered, noServer, untrusted };
    Outcome outcome = Outcome::noServer;
    std::optional<T> answer;
};

using Talk = std::function<QStringList(LinkSiblingSocket::Lines&)>;

// The hello's capabilities, or nothing when the hello failed.
std::optional<QStringList> greet(LinkSiblingSocket::Lines& lines, const HelloRequest& hello)
{
    // An error reply also comes back from call, so the message must be a result before its value
    // is read.
    const std::optional<RPCMessage> reply = lines.call(1, QStringLiteral("link.hello"), hello.toJSON());
    const RPCResult* result = reply ? reply->as<RPCResult>() : nullptr;
    if (!result)
        return std::nullopt;
    try {
        const HelloResponse response = HelloResponse::fromJSON(result->value);
        if (response.protocol < 1)
            return std::nullopt;
        return response.capabilities;
    } catch (const JSONDecodeError&) {
        return std::nullopt;
    }
}

// One deadline covers all candidates: if the first uses up 400 of 1000 ms, the others share the
// remaining 600. The first verified peer ends the search, even when talk gets nothing from it.
template <typename T>
Probe<T> probe(const QStringList& candidates, const QString& expected, const PeerVerifier& verifier,
               const LinkSiblingSystem& system, LinkSiblingSocket::Deadline deadline,
               const std::function<std::optional<T>(LinkSiblingSocket::Lines&)>& talk)
{
    bool sawUntrusted = false;
    for (const QString& candidate : candidates) {
        // Where a server of ours binds: a socket in any other folder may be anyone's.
        if (!LinkPaths::isPrivateFolder(QFileInfo(candidate).path()))
            continue;
        const int fd = system.connect(candidate, deadline);
        if (fd < 0)
            continue;
        const std::optional<Platform::PeerCredentials> peer = Platform::PeerCredentials::of(fd);
        if (!peer || !verifier.verify(*peer, {expected})) {
            ::close(fd);
            // Only remembered, since a later candidate may still be genuine; it decides the
            // outcome when none is.
            sawUntrusted = true;
            continue;
        }
        // Lines only borrows the descriptor, so it is closed here once the talk is over.
        LinkSiblingSocket::Lines lines(fd, deadline);
        std::optional<T> result = talk(lines);
        ::close(fd);
        return {Probe<T>::Outcome::answered, std::move(result)};
    }
    return {sawUntrusted ? Probe<T>::Outcome::untrusted : Probe<T>::Outcome::noServer, std::nullopt};
}

// Callers dereference shortName and build socket paths from it only after this returned true.
bool askable(const LinkFamilyMember& member)
{
    return member.shortName && TrustPolicy::isSafeIdentifier(*member.shortName) &&
           TrustPolicy::isSafeIdentifier(member.bundleID);
}

} // namespace

LinkSiblingSystem LinkSiblingSystem::live()
{
    return {
        [](QString id) { return answer(Platform::SiblingApps::isInstalled(id)); },
        [](QString id) { return Platform::SiblingApps::isRunning(std::move(id)); },
        [](QString path, LinkSiblingSocket::Deadline deadline) { return LinkSiblingSocket::connect(path, deadline); }};
}

LinkSiblingClient::LinkSiblingClient(QString ownBundleID, QString ownVersion, PeerVerifier verifier, QString home,
                                     QString fallbackDirectory, LinkSiblingSystem system, LinkFamilyDirectory directory)
    : m_ownBundleID(std::move(ownBundleID)), m_ownVersion(std::move(ownVersion)), m_verifier(std::move(verifier)),
      m_home(std::move(home)), m_fallbackDirectory(std::move(fallbackDirectory)), m_system(std::move(system)),
      m_directory(std::move(directory))
{
}

// Members are read again after the first co_await, so the client must outlive the task; member and
// locale are taken by value so that the coroutine holds its own copies.
QCoro::Task<LinkSiblingState> LinkSiblingClient::status(LinkFamilyMember member, QString locale) const
{
    if (!co_await m_system.isInstalled(member.bundleID))
        co_return LinkSiblingState::notInstalled();
    if (!co_await m_system.isRunning(member.bundleID))
        co_return LinkSiblingState::closed();
    // The app is known to run, so a member that cannot be asked is still reported as running, just
    // without a status.
    if (!member.textInPhase4a || !askable(member))
        co_return LinkSiblingState::running();
    const QStringList candidates = LinkPaths::socketCandidates(*member.shortName, m_home, m_fallbackDirectory);
    const HelloRequest hello{m_ownBundleID, m_ownVersion, 1, 1, locale};
    // Taken after the installed and running checks, so their time does not count, but before the
    // pool is used, so waiting for a free thread does.
    const LinkSiblingSocket::Deadline deadline = LinkSiblingSocket::now() + statusDeadline;
    std::function<std::optional<LinkFamilyStatus>(LinkSiblingSocket::Lines&)> talk =
        [hello](LinkSiblingSocket::Lines& lines) {
            const std::optional<QStringList> capabilities = greet(lines, hello);
            // The empty optional is spelled out because the lambda's return type is deduced and a
            // bare nullopt would be a different type.
            if (!capabilities || !capabilities->contains(linkFamilyCapability))
                return std::optional<LinkFamilyStatus>();
            const std::optional<RPCMessage> reply = lines.call(2, QStringLiteral("family.status"), JSONValue::Object{});
            const RPCResult* result = reply ? reply->as<RPCResult>() : nullptr;
            try {
                return result ? std::optional(LinkFamilyStatus::cleaned(LinkFamilyStatus::fromJSON(result->value)))
                              : std::nullopt;
            } catch (const JSONDecodeError&) {
                return std::optional<LinkFamilyStatus>();
            }
        };
    // The future is named: GCC 12 destroys a closure that is a temporary of a co_await twice.
    QFuture<Probe<LinkFamilyStatus>> work = QtConcurrent::run(
        [candidates, expected = member.bundleID, verifier = m_verifier, system = m_system, deadline, talk] {
            return probe<LinkFamilyStatus>(candidates, expected, verifier, system, deadline, talk);
        });
    const Probe<LinkFamilyStatus> outcome = co_await work;
    // Only a failed identity check shows as unreachable. No server, a missing capability and a
    // malformed reply all end as running without a status.
    if (outcome.outcome == Probe<LinkFamilyStatus>::Outcome::untrusted)
        co_return LinkSiblingState::unreachable();
    co_return LinkSiblingState::running(outcome.answer);
}

// Nothing means that no usable answer came, for whatever reason; an empty list means that the app
// answered but no entry was left.
QCoro::Task<std::optional<QList<LinkDayEntry>>> LinkSiblingClient::dayEntries(LinkFamilyMember member,
                                                                              LinkDay day) const
{
    if (member.bundleID == m_ownBundleID || !askable(member))
        co_return std::nullopt;
    if (!co_await m_system.isInstalled(member.bundleID) || !co_await m_system.isRunning(member.bundleID))
        co_return std::nullopt;
    const QStringList candidates = LinkPaths::socketCandidates(*member.shortName, m_home, m_fallbackDirectory);
    const HelloRequest hello{m_ownBundleID, m_ownVersion, 1, 1, QString()};
    const LinkSiblingSocket::Deadline deadline = LinkSiblingSocket::now() + dayDeadline;
    std::function<std::optional<QList<LinkDayEntry>>(LinkSiblingSocket::Lines&)> talk =
        [hello, day](LinkSiblingSocket::Lines& lines) {
            using Entries = std::optional<QList<LinkDayEntry>>;
            const std::optional<QStringList> capabilities = greet(lines, hello);
            if (!capabilities || !capabilities->contains(linkDayCapability))
                return Entries();
            const std::optional<RPCMessage> reply =
                lines.call(2, QStringLiteral("day.entries"), JSONValue::Object{{QStringLiteral("day"), rawValue(day)}});
            const RPCResult* result = reply ? reply->as<RPCResult>() : nullptr;
            const JSONValue::Object* object = result ? result->value.object() : nullptr;
            const auto entries = object ? object->find(QStringLiteral("entries")) : JSONValue::Object::const_iterator();
            // Without an object the iterator is a default one that must not be compared; testing
            // `!object` first prevents that. A missing key and a value that is no array end here
            // too.
            if (!object || entries == object->end() || !entries->second.array())
                return Entries();
            QList<LinkDayEntry> kept;
            for (const JSONValue& item : *entries->second.array()) {
                // Decoding each item by itself costs only the malformed one: of three items with
                // one bad, two are kept.
                try {
                    kept.append(LinkDayEntry::fromJSON(item));
                } catch (const JSONDecodeError&) {
                }
            }
            // The peer's entries are cleaned again on this side, against the local clock and the
            // entry limit, before forSibling shapes each one.
            QList<LinkDayEntry> shown;
            for (const LinkDayEntry& entry :
                 LinkDayEntry::sanitized(kept, QDateTime::currentDateTimeUtc(), LinkDayEntry::maxEntries))
                shown.append(entry.forSibling());
            return Entries(shown);
        };
    QFuture<Probe<QList<LinkDayEntry>>> work = QtConcurrent::run(
        [candidates, expected = member.bundleID, verifier = m_verifier, system = m_system, deadline, talk] {
            return probe<QList<LinkDayEntry>>(candidates, expected, verifier, system, deadline, talk);
        });
    const Probe<QList<LinkDayEntry>> outcome = co_await work;
    // The outcome kind is dropped here: an untrusted peer looks the same as no server.
    co_return outcome.answer;
}

QCoro::Task<QHash<QString, LinkSiblingState>> LinkSiblingClient::statusOfAll(QString locale) const
{
    QList<LinkFamilyMember> members{m_directory.lumo()};
    members.append(m_directory.apps());
    // QCoro tasks start when they are created, so filling this list first lets the apps be asked
    // side by side; awaiting each one in the loop above would add up their deadlines. A vector
    // holds them because a Task can only be moved.
    std::vector<std::pair<QString, QCoro::Task<LinkSiblingState>>> asked;
    for (const LinkFamilyMember& member : members)
        if (member.bundleID != m_ownBundleID)
            asked.emplace_back(member.key, status(member, locale));
    QHash<QString, LinkSiblingState> states;
    // Each asked member gets an entry, as status turns its failures into states.
    for (auto& [key, task] : asked)
        states.insert(key, co_await std::move(task));
    co_return states;
}

QCoro::Task<QHash<QString, QList<LinkDayEntry>>> LinkSiblingClient::dayEntriesOfAll(LinkDay day) const
{
    std::vector<std::pair<QString, QCoro::Task<std::optional<QList<LinkDayEntry>>>>> asked;
    // Unlike statusOfAll, this leaves out lumo() and asks only apps().
    for (const LinkFamilyMember& member : m_directory.apps())
        if (member.bundleID != m_ownBundleID)
            asked.emplace_back(member.key, dayEntries(member, day));
    QHash<QString, QList<LinkDayEntry>> entries;
    // An app without an answer gets no key, while one that answered with an empty list keeps its
    // key.
    for (auto& [key, task] : asked)
        if (std::optional<QList<LinkDayEntry>> answer = co_await std::move(task))
            entries.insert(key, *answer);
    co_return entries;
}

} // namespace BramwickLink
