#pragma once

#include "DodiZavudiApp/Window/HealthFamilyTexts.h"

#include "BramwickLink/Sibling/LinkSiblingClient.h"
#include "BramwickUI/Family/DayBandSource.h"
#include "DodiZavudiKit/Link/HealthDaySleepSource.h"

#include <functional>
#include <memory>

namespace DodiZavudiKit {
class CoreProcess;
}

namespace Platform {
class Workspace;
}

namespace DodiZavudiApp {

// How the day band asks a sibling for its entries: the link's sibling client, or a fake.
class SiblingDayClient {
public:
    virtual ~SiblingDayClient() = default;
    virtual QCoro::Task<std::optional<QList<BramwickLinkCore::LinkDayEntry>>>
    dayEntries(BramwickLinkCore::LinkFamilyMember member, BramwickLinkCore::LinkDay day) const = 0;

    static std::shared_ptr<const SiblingDayClient> live();
};

// The day band's source in this app: the nights of sleep from the core, and the entries of four
// sibling apps over the link, titled by the text table as it stood when the source was made.
struct HealthDayBand {
    using SleepSource = std::function<QCoro::Task<std::shared_ptr<const DodiZavudiKit::HealthDaySleepSource>>()>;

    static const QList<BramwickTokens::FamilyApp>& siblings();

    // The running core's client; none while the core starts, failed or has no connection.
    static SleepSource coreSleep(DodiZavudiKit::CoreProcess& process);
    static BramwickUI::DayBandSource source(DodiZavudiKit::CoreProcess& process, const HealthFamilyTexts& texts);
    static BramwickUI::DayBandSource source(SleepSource sleep, const HealthFamilyTexts& texts,
                                            std::shared_ptr<const SiblingDayClient> client);

    // An own entry shows the sleep page and brings this app forward; another app's entry opens that app.
    static void open(const BramwickUI::DayBandEntry& entry,
                     const std::function<void(DodiZavudiKit::DashboardPageID)>& selectPage,
                     const std::function<void()>& activateSelf, Platform::Workspace& workspace);
};

} // namespace DodiZavudiApp
