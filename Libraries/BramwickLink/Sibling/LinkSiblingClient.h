#pragma once

#include "BramwickLink/Server/PeerVerifier.h"
#include "BramwickLink/Sibling/LinkSiblingSocket.h"

#include "BramwickLinkCore/Day/LinkDayEntry.h"
#include "BramwickLinkCore/Family/LinkFamilyDirectory.h"
#include "BramwickLinkCore/Family/LinkFamilyStatus.h"

#include <QCoro/QCoroTask>
#include <QHash>

#include <functional>
#include <optional>

namespace BramwickLink {

// The platform operations the sibling client needs; `live()` asks the desktop and the session bus.
struct LinkSiblingSystem {
    std::function<QCoro::Task<bool>(QString bundleID)> isInstalled;
    std::function<QCoro::Task<bool>(QString bundleID)> isRunning;
    std::function<int(QString path, LinkSiblingSocket::Deadline deadline)> connect;

    static LinkSiblingSystem live();
};

// What the orbit learns of another family app.
struct LinkSiblingState {
    enum class Kind { running, notInstalled, closed, unreachable };
    Kind kind = Kind::running;
    std::optional<BramwickLinkCore::LinkFamilyStatus> status; // with running

    static LinkSiblingState running(std::optional<BramwickLinkCore::LinkFamilyStatus> status = std::nullopt)
    {
        return {Kind::running, std::move(status)};
    }
    static LinkSiblingState notInstalled() { return {Kind::notInstalled, std::nullopt}; }
    static LinkSiblingState closed() { return {Kind::closed, std::nullopt}; }
    static LinkSiblingState unreachable() { return {Kind::unreachable, std::nullopt}; }
    bool operator==(const LinkSiblingState&) const = default;
};

// Asks the other apps of the family, each over its own socket, for their status and day entries.
// Proves who is behind a socket before it sends a byte; never fails, every failure is a state or
// an absent answer. The blocking socket work runs on the thread pool.
class LinkSiblingClient {
public:
    static constexpr std::chrono::milliseconds statusDeadline{1000};
    static constexpr std::chrono::milliseconds dayDeadline{1200};

    LinkSiblingClient(
        QString ownBundleID, QString ownVersion, PeerVerifier verifier, QString home, QString fallbackDirectory,
        LinkSiblingSystem system = LinkSiblingSystem::live(),
        BramwickLinkCore::LinkFamilyDirectory directory = BramwickLinkCore::LinkFamilyDirectory::standard());

    QCoro::Task<LinkSiblingState> status(BramwickLinkCore::LinkFamilyMember member, QString locale) const;
    QCoro::Task<std::optional<QList<BramwickLinkCore::LinkDayEntry>>>
    dayEntries(BramwickLinkCore::LinkFamilyMember member, BramwickLinkCore::LinkDay day) const;
    QCoro::Task<QHash<QString, LinkSiblingState>> statusOfAll(QString locale) const;
    QCoro::Task<QHash<QString, QList<BramwickLinkCore::LinkDayEntry>>>
    dayEntriesOfAll(BramwickLinkCore::LinkDay day) const;

private:
    QString m_ownBundleID;
    QString m_ownVersion;
    PeerVerifier m_verifier;
    QString m_home;
    QString m_fallbackDirectory;
    LinkSiblingSystem m_system;
    BramwickLinkCore::LinkFamilyDirectory m_directory;
};

} // namespace BramwickLink
