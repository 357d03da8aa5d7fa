#include "DodiZavudiKit/Core/Client/CoreClient.h"

namespace DodiZavudiKit {

namespace {

using namespace std::chrono_literals;

QCoro::Task<WelcomeStatus> welcomeStatusOf(QCoro::Task<CoreSettingsSnapshot> settings)
{
    const CoreSettingsSnapshot snapshot = co_await std::move(settings);
    co_return WelcomeStatus{snapshot.welcomed, snapshot.hasMeasurements};
}

QCoro::Task<QString> resolvedLocaleOf(QCoro::Task<CoreSettingsSnapshot> settings)
{
    co_return (co_await std::move(settings)).resolvedAppLocale;
}

} // namespace

CoreClient::CoreClient(std::shared_ptr<RPCConnection> connection)
    : m_connection(std::move(connection))
{
}

QCoro::Task<CoreHello> CoreClient::hello() const
{
    return request<CoreHello>(QStringLiteral("core.hello"), JSONValue::Object(), 30s);
}

QCoro::Task<CoreSettingsSnapshot> CoreClient::settings(Timeout timeout) const
{
    return request<CoreSettingsSnapshot>(QStringLiteral("settings.get"), JSONValue::Object(), timeout);
}

QCoro::Task<Messages> CoreClient::messages(QString locale) const
{
    return request<Messages>(QStringLiteral("i18n.messages"), ObjectWriter().always(QStringLiteral("locale"), locale).value(),
                             30s, [](const JSONValue& result) {
                                 const ObjectReader reader(result);
                                 return Messages(reader.required<QString>(QStringLiteral("locale")),
                                                 reader.required<QHash<QString, QString>>(QStringLiteral("messages")));
                             });
}

QCoro::Task<FeedbackDraft> CoreClient::feedbackCompose(QString version, QString macos, QString arch,
                                                       Timeout timeout) const
{
    return request<FeedbackDraft>(QStringLiteral("feedback.compose"),
                                  ObjectWriter()
                                      .always(QStringLiteral("version"), version)
                                      .always(QStringLiteral("macos"), macos)
                                      .always(QStringLiteral("arch"), arch)
                                      .value(),
                                  timeout);
}

QCoro::Task<QString> CoreClient::resolvedLocale(Timeout timeout) const { return resolvedLocaleOf(settings(timeout)); }

QCoro::Task<WelcomeStatus> CoreClient::welcomeStatus(Timeout timeout) const
{
    return welcomeStatusOf(settings(timeout));
}

} // namespace DodiZavudiKit
