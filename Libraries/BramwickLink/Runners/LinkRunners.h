/*
 * Declares three front ends through which the link queries an app without waiting on it
 * indefinitely. Each holds the app's provider and its own LinkRunner, so slots are not shared: a
 * hanging search takes none from day or family. The creator sets deadline and cap for day and
 * family, while search fixes both.
 */
#pragma once

#include "BramwickLink/Runners/LinkRunner.h"
#include "BramwickLink/Server/LinkCallerRole.h"

#include "BramwickLinkCore/Day/LinkDayEntriesProvider.h"
#include "BramwickLinkCore/Family/LinkFamilyStatus.h"
#include "BramwickLinkCore/Family/LinkSearch.h"
#include "BramwickLinkCore/Protocol/LinkErrorCode.h"

#include <chrono>
#include <memory>
#include <variant>

namespace BramwickLink {

// What an app implements to be searched; may fail.
class LinkSearchProvider {
public:
    virtual ~LinkSearchProvider() = default;
    // Calls may overlap, up to LinkSearchRunner::maxConcurrent per runner. `limit` arrives as the
    // query's limit plus one.
    virtual QCoro::Task<QList<BramwickLinkCore::LinkSearchHit>> search(QString query, qint64 limit) = 0;
};

// "day.entries" under a deadline and a cap; fails with LinkError busy or timeout.
class LinkDayRunner {
public:
    LinkDayRunner(std::shared_ptr<BramwickLinkCore::LinkDayEntriesProvider> provider,
                  Platform::Clock::Duration deadline, int maxConcurrent,
                  Platform::Clock& clock = Platform::Clock::system());

    QCoro::Task<QList<BramwickLinkCore::LinkDayEntry>> run(BramwickLinkCore::LinkDay day, LinkCallerRole role);
    static QList<BramwickLinkCore::LinkDayEntry> visible(const QList<BramwickLinkCore::LinkDayEntry>& entries,
                                                         LinkCallerRole role);

    // Read from the provider once, at construction, so a later change there does not show.
    const QString& appID() const { return m_appID; }
    const QString& appVersion() const { return m_appVersion; }
    // Includes calls whose asker already got a timeout, until the provider returns.
    int running() const { return m_runner->running(); }

private:
    using Answer = std::variant<QList<BramwickLinkCore::LinkDayEntry>, BramwickLinkCore::LinkError>;
    // Declared before m_appID and m_appVersion, whose initializers read through it.
    std::shared_ptr<BramwickLinkCore::LinkDayEntriesProvider> m_provider;
    // Kept by reference here and in the LinkRunner, so a clock passed in must outlive both.
    Platform::Clock& m_clock;
    // Must be owned by a shared_ptr: the worker finds its runner through weak_from_this(), and
    // without an owner no slot would be given back.
    std::shared_ptr<LinkRunner<Answer>> m_runner;
    QString m_appID;
    QString m_appVersion;
};

// "family.status" under a deadline and a cap; fails with LinkError busy or timeout.
class LinkFamilyRunner {
public:
    LinkFamilyRunner(std::shared_ptr<BramwickLinkCore::LinkFamilyStatusProvider> provider,
                     Platform::Clock::Duration deadline, int maxConcurrent,
                     Platform::Clock& clock = Platform::Clock::system());

    QCoro::Task<BramwickLinkCore::LinkFamilyStatus> run(QString locale);

    const QString& appID() const { return m_appID; }
    const QString& appVersion() const { return m_appVersion; }

private:
    using Answer = std::variant<BramwickLinkCore::LinkFamilyStatus, BramwickLinkCore::LinkError>;
    std::shared_ptr<BramwickLinkCore::LinkFamilyStatusProvider> m_provider;
    std::shared_ptr<LinkRunner<Answer>> m_runner;
    QString m_appID;
    QString m_appVersion;
};

// "search.query": 1.2 s, two in flight; every failure is an empty result.
class LinkSearchRunner {
public:
    static constexpr std::chrono::milliseconds deadline{1200};
    // Two hanging searches keep both slots past 1200 ms, so a third gets its empty result at once.
    static constexpr int maxConcurrent = 2;

    explicit LinkSearchRunner(std::shared_ptr<LinkSearchProvider> provider,
                              Platform::Clock& clock = Platform::Clock::system());

    QCoro::Task<BramwickLinkCore::LinkSearchResult> run(BramwickLinkCore::LinkSearchQuery query);

private:
    std::shared_ptr<LinkSearchProvider> m_provider;
    std::shared_ptr<LinkRunner<BramwickLinkCore::LinkSearchResult>> m_runner;
};

} // namespace BramwickLink
