#pragma once

#include "DodiZavudiKit/Core/Client/CoreClientCall.h"
#include "DodiZavudiKit/Backends/SettingsBackend.h"

#include <functional>

namespace DodiZavudiKit {

// The settings backend over the running core: every request first obtains the current connection
// (which fails while the core is not running) and is then sent as the core client sends it.
class CoreSettingsBackend final : public SettingsBackend {
public:
    using ConnectionProvider = std::function<QCoro::Task<std::shared_ptr<RPCConnection>>()>;

    explicit CoreSettingsBackend(ConnectionProvider connection) : m_connection(std::move(connection)) {}

    QCoro::Task<SettingsSnapshot> snapshot(Timeout timeout) override;
    QCoro::Task<ActionResult> action(QString name, std::optional<JSONValue> payload, FolderChoice folder,
                                     Timeout timeout) override;
    QCoro::Task<ActionResult> withingsComplete(QString url, Timeout timeout) override;
    QCoro::Task<UnitsState> units(MacUnitDefaults mac, Timeout timeout) override;
    QCoro::Task<UnitsState> setUnits(MacUnitDefaults mac, UnitChoices choices, Timeout timeout) override;
    QCoro::Task<ProfileFields> profile(Timeout timeout) override;
    QCoro::Task<ProfileFields> setProfile(ManualProfilePatch patch, Timeout timeout) override;
    QCoro::Task<ProfileParseResult> parseProfile(ProfileNumberField field, QString input, HeightUnit heightUnit,
                                                 Timeout timeout) override;
    QCoro::Task<DashboardLayout> layout(Timeout timeout) override;
    QCoro::Task<DashboardLayout> setLayout(DashboardLayout layout, Timeout timeout) override;
    QCoro::Task<LocaleResult> setLocale(QString preference, Timeout timeout) override;
    QCoro::Task<SettingsGuide> guide(Timeout timeout) override;
    QCoro::Task<QString> resolvedLocale(Timeout timeout) override;
    QCoro::Task<Messages> messages(QString locale) override;

private:
    // A client on the running core's connection; fails while the core is not running.
    QCoro::Task<CoreClient> client() const;

    template <typename R, typename... Params, typename... Args>
    QCoro::Task<R> onCore(QCoro::Task<R> (CoreClient::*call)(Params...) const, Args... args) const
    {
        return callOnCore([this] { return client(); }, call, std::move(args)...);
    }

    ConnectionProvider m_connection;
};

} // namespace DodiZavudiKit
