/*
 * Builds the client on a shared connection and sends the start-up and feedback calls. The resolved
 * locale and the welcome status have no call of their own here: both are derived from a settings
 * answer, so each of them costs one settings call and fails when that fails.
 */
#include "DodiZavudiKit/Core/Client/CoreClient.h"

namespace DodiZavudiKit {

CoreClient::CoreClient(std::shared_ptr<RPCConnection> connection) : m_connection(std::move(connection)) {}

QCoro::Task<CoreHello> CoreClient::hello() const { return call(CoreMethods::hello, std::nullopt); }

QCoro::Task<CoreSettingsSnapshot> CoreClient::settings(TimeLimit limit) const
{
    return call(CoreMethods::settings, limit);
}

QCoro::Task<Messages> CoreClient::messages(QString locale) const
{
    return call(CoreMethods::messages, std::nullopt, locale);
}

QCoro::Task<FeedbackDraft> CoreClient::feedbackCompose(QString version, QString macos, QString arch,
                                                       TimeLimit limit) const
{
    return call(CoreMethods::feedbackCompose, limit, version, macos, arch);
}

QCoro::Task<QString> CoreClient::resolvedLocale(TimeLimit limit) const { return resolvedLocaleOf(settings(limit)); }

QCoro::Task<WelcomeStatus> CoreClient::welcomeStatus(TimeLimit limit) const { return welcomeStatusOf(settings(limit)); }

} // namespace DodiZavudiKit
