/*
 * Supplies the day band with this app's own entries and those of sibling apps, and acts on an
 * entry that is opened. The source is a pair of coroutine closures: one reads a provider built
 * over the sleep source, the other asks the sibling client for one app's day. Both turn link
 * entries into band entries. A missing result stays distinct from an empty day for siblings, while
 * a core that cannot be reached simply yields no sleep source.
 */
#include "DodiZavudiApp/Window/HealthDayBand.h"

#include "DodiZavudiApp/Window/HealthOrbitController.h"
#include "DodiZavudiApp/Window/SiblingLinkClient.h"

#include "DodiZavudiKit/App/Identity/AppIdentity.h"
#include "DodiZavudiKit/App/Identity/AppInfo.h"
#include "DodiZavudiKit/Core/Client/CoreHealthLink.h"
#include "DodiZavudiKit/Core/CoreProcess.h"
#include "DodiZavudiKit/Link/HealthDayEntriesProvider.h"
#include "Platform/BundleInfo.h"

#include <QPointer>

namespace DodiZavudiApp {

using BramwickLinkCore::LinkDay;
using BramwickLinkCore::LinkDayEntry;
using BramwickTokens::FamilyApp;
using BramwickUI::DayBandEntry;
using BramwickUICore::DayBandKind;
using BramwickUICore::LinkDayChoice;

namespace {

class LiveDayClient final : public SiblingDayClient {
public:
    QCoro::Task<std::optional<QList<LinkDayEntry>>> dayEntries(BramwickLinkCore::LinkFamilyMember member,
                                                               LinkDay day) const override
    {
        return m_client.dayEntries(std::move(member), day);
    }

private:
    BramwickLink::LinkSiblingClient m_client = SiblingLinkClient::make();
};

LinkDay linkDay(LinkDayChoice day) { return day == LinkDayChoice::today ? LinkDay::today : LinkDay::yesterday; }

// The two kinds have the same six cases under the same names.
DayBandKind bandKind(LinkDayEntry::Kind kind)
{
    // The conversion goes through the raw value; a kind without a counterpart still appears, as a
    // marker, instead of being dropped.
    return BramwickUICore::dayBandKind(BramwickLinkCore::rawValue(kind)).value_or(DayBandKind::marker);
}

} // namespace

std::shared_ptr<const SiblingDayClient> SiblingDayClient::live() { return std::make_shared<LiveDayClient>(); }

const QList<FamilyApp>& HealthDayBand::siblings()
{
    // The list is built on the first call and lives until the program ends, so the returned
    // reference stays valid.
    static const QList<FamilyApp> asked{FamilyApp::horalind, FamilyApp::fennow, FamilyApp::backTrail, FamilyApp::ledra};
    return asked;
}

HealthDayBand::SleepSource HealthDayBand::coreSleep(DodiZavudiKit::CoreProcess& process)
{
    using Source = std::shared_ptr<const DodiZavudiKit::HealthDaySleepSource>;
    return [held = QPointer<DodiZavudiKit::CoreProcess>(&process)]() -> QCoro::Task<Source> {
        // A coroutine lambda keeps its captures in the closure object, not in the coroutine's
        // frame. The local copy lets a suspended task outlive the closure.
        const QPointer<DodiZavudiKit::CoreProcess> core = held;
        // The state is read on each call, so a source made before the core is up starts to deliver
        // once it runs. The guarded pointer turns null if the process object is deleted.
        if (!core || !core->state().isRunning())
            co_return Source();
        try {
            auto connection = co_await core->connection();
            co_return std::make_shared<DodiZavudiKit::CoreHealthLink>(DodiZavudiKit::CoreClient(std::move(connection)));
        } catch (...) {
            // A failed connection gives the same null source as a stopped core, so the exception
            // does not reach the awaiting caller.
            co_return Source();
        }
    };
}

BramwickUI::DayBandSource HealthDayBand::source(DodiZavudiKit::CoreProcess& process, const HealthFamilyTexts& texts)
{
    return source(coreSleep(process), texts, SiblingDayClient::live());
}

BramwickUI::DayBandSource HealthDayBand::source(SleepSource sleep, const HealthFamilyTexts& texts,
                                                std::shared_ptr<const SiblingDayClient> client)
{
    const QString version = DodiZavudiKit::AppInfo::current(Platform::BundleInfo::main()).version;
    // The provider is shared because the closure that holds it is copyable and each running task
    // takes its own reference.
    auto provider = std::make_shared<DodiZavudiKit::HealthDayEntriesProvider>(
        DodiZavudiKit::AppIdentity::current().bundleId, version, std::move(sleep),
        [] { return QDateTime::currentDateTime(); });
    // Every text is looked up here; the closures below run in the band's tasks and see only copies.
    const QString ownTitle = texts(QStringLiteral("macos.family.band.kind.sleep"));
    // Sibling entries are titled by kind. The key ends in the kind's raw value, so each kind needs
    // a text under that key.
    QHash<DayBandKind, QString> titles;
    for (DayBandKind kind : BramwickUICore::allDayBandKinds)
        titles.insert(kind, texts(QStringLiteral("macos.family.band.kind.") + BramwickUICore::rawValue(kind)));

    BramwickUI::DayBandSource band;
    band.siblings = siblings();
    band.own = [provider, ownTitle](LinkDayChoice day) -> QCoro::Task<QList<DayBandEntry>> {
        // Copied into the frame before the first suspension, for the same reason as in coreSleep:
        // the band may drop the closure while the request is pending.
        const auto held = provider;
        const QString title = ownTitle;
        const QList<LinkDayEntry> entries = co_await held->dayEntries(linkDay(day));
        QList<DayBandEntry> shown;
        for (const LinkDayEntry& entry : entries) {
            std::optional<BramwickUI::DayBandOpenTarget> open;
            if (entry.open)
                open = BramwickUI::DayBandOpenTarget{entry.open->view, entry.open->id};
            // Own entries keep their id, detail and open target, and share the sleep title
            // whatever their kind.
            shown.append({entry.id, FamilyApp::dodiZavudi, bandKind(entry.kind), entry.start, entry.end, title,
                          entry.detail, open});
        }
        co_return shown;
    };
    band.sibling = [client, titles](FamilyApp app,
                                    LinkDayChoice day) -> QCoro::Task<std::optional<QList<DayBandEntry>>> {
        // This reference also keeps the client alive until its answer arrives.
        const auto held = client;
        const QHash<DayBandKind, QString> table = titles;
        const std::optional<BramwickLinkCore::LinkFamilyMember> member = SiblingLinkClient::member(app);
        if (!member)
            co_return std::nullopt;
        // No value means the sibling gave no answer and is passed on as such; an answer without
        // entries becomes an empty list.
        const std::optional<QList<LinkDayEntry>> entries = co_await held->dayEntries(*member, linkDay(day));
        if (!entries)
            co_return std::nullopt;
        QList<DayBandEntry> shown;
        for (const LinkDayEntry& entry : *entries) {
            const DayBandKind kind = bandKind(entry.kind);
            // Id, detail and open target are left out for a sibling, so the band gets only its
            // app, kind, times and the title for that kind.
            shown.append(
                {std::nullopt, app, kind, entry.start, entry.end, table.value(kind), std::nullopt, std::nullopt});
        }
        co_return shown;
    };
    return band;
}

void HealthDayBand::open(const DayBandEntry& entry,
                         const std::function<void(DodiZavudiKit::DashboardPageID)>& selectPage,
                         const std::function<void()>& activateSelf, Platform::Workspace& workspace)
{
    if (entry.app == FamilyApp::dodiZavudi) {
        selectPage(DodiZavudiKit::DashboardPageID::sleep);
        // The activation callback may be empty, but selectPage is called unchecked and must be
        // set.
        if (activateSelf)
            activateSelf();
        return;
    }
    // An app without a link member has no bundle id to open, so its entry does nothing.
    if (const auto member = SiblingLinkClient::member(entry.app))
        HealthOrbitController::openApp(workspace, member->bundleID);
}

} // namespace DodiZavudiApp
