#pragma once

#include "BramwickLinkCore/Notices/LinkNoticeBoard.h"
#include "BramwickLinkCore/Notices/LinkNoticeFileStore.h"

#include "Platform/Clock.h"
#include "Platform/Completion.h"

#include <QCoro/QCoroTask>

#include <deque>
#include <functional>
#include <memory>
#include <optional>

namespace BramwickLink {

enum class LinkNoticeShownAt { lumo, system };

// The posting app's side of its notices: shows system notifications and carries out actions.
class LinkNoticeDelegate {
public:
    virtual ~LinkNoticeDelegate() = default;
    virtual QCoro::Task<bool> showAsSystem(BramwickLinkCore::LinkNoticeEntry entry) = 0;
    virtual QCoro::Task<bool> stillHolds(BramwickLinkCore::LinkNoticeEntry entry);
    virtual QCoro::Task<std::optional<BramwickLinkCore::LinkNoticeAnswer>>
    perform(BramwickLinkCore::LinkNoticeEntry entry, QString action) = 0;
    virtual QCoro::Task<> didShow(BramwickLinkCore::LinkNoticeEntry entry, LinkNoticeShownAt at);
    virtual QCoro::Task<bool> lumoProcessRunning();
};

// One operation at a time, in arrival order, held across awaits.
class NoticeLock {
public:
    QCoro::Task<> lock();
    void unlock();

private:
    bool m_busy = false;
    std::deque<std::shared_ptr<Platform::Completion<bool>>> m_waiters;
};

// An app's notices on the link: offered to the assistant app while it keeps a session, otherwise
// shown by the app itself; kept in "notices.json". Lives on the GUI thread.
class LinkNoticeHub : public std::enable_shared_from_this<LinkNoticeHub> {
public:
    using Milliseconds = std::function<qint64()>;
    using ChangeHandler = std::function<void(QStringList ids)>;
    static constexpr std::chrono::seconds idleCheckEvery{20};

    LinkNoticeHub(QString fileURL, std::shared_ptr<LinkNoticeDelegate> delegate,
                  std::optional<Platform::Clock::Duration> checkEvery, Milliseconds uptime, Milliseconds nowMs,
                  Platform::Clock& clock = Platform::Clock::system());

    // The raw uptime (it stops while the computer sleeps) and the wall clock, in milliseconds.
    static qint64 systemUptimeMs();
    static qint64 systemNowMs();

    QCoro::Task<bool> post(BramwickLinkCore::LinkNotice notice, std::optional<BramwickLinkCore::JSONValue> payload,
                           BramwickLinkCore::LinkNoticeFallback fallback);
    QCoro::Task<> close(QString id);
    QCoro::Task<QList<BramwickLinkCore::LinkNoticeEntry>> entries();
    QCoro::Task<> checkExpired();
    QCoro::Task<QList<BramwickLinkCore::LinkNotice>> watch(QString session);
    QCoro::Task<bool> claim(QString session, QString id);
    QCoro::Task<BramwickLinkCore::LinkNoticeAnswer> answer(QString session, QString id, QString action);
    QCoro::Task<> dismiss(QString session, QString id);
    QCoro::Task<> release(QString session);

    void setChangeHandler(ChangeHandler handler) { m_onChange = std::move(handler); }
    void shutdown();

private:
    struct Held;

    QCoro::Task<> prepare();
    QCoro::Task<> toSystem(BramwickLinkCore::LinkNoticeEntry entry, bool fromOffer, bool fresh);
    void changed(const QStringList& ids);
    void closeNow(const QString& id);
    void ensureCheckLoop();
    static QCoro::Task<> checkLoop(std::weak_ptr<LinkNoticeHub> hub, int loopId, Platform::Clock& clock);
    const BramwickLinkCore::LinkNoticeEntry& heldBy(const QString& session, const QString& id) const;

    BramwickLinkCore::LinkNoticeFileStore m_file;
    std::shared_ptr<LinkNoticeDelegate> m_delegate;
    std::optional<Platform::Clock::Duration> m_checkEvery;
    Milliseconds m_uptime;
    Milliseconds m_nowMs;
    Platform::Clock& m_clock;
    BramwickLinkCore::LinkNoticeBoard m_board{{}, 0};
    bool m_loaded = false;
    ChangeHandler m_onChange;
    bool m_loopRunning = false;
    int m_loopId = 0;
    bool m_stopped = false;
    NoticeLock m_lock;
};

} // namespace BramwickLink
