/*
 * Describes the calls for the core's greeting, settings, message table and feedback draft as
 * compile-time constants. Each one ties a method name to a parameter builder and an answer decoder
 * whose types must agree with the template's.
 */
#pragma once

#include "DodiZavudiKit/App/Feedback/FeedbackMail.h"
#include "DodiZavudiKit/Backends/CoreClientModels.h"
#include "DodiZavudiKit/Backends/CoreMethod.h"
#include "DodiZavudiKit/Texts/Messages.h"

namespace DodiZavudiKit::CoreMethods {

using namespace std::chrono_literals;

JSONValue messagesParams(const QString& locale);
Messages decodeMessages(const JSONValue& answer);
JSONValue feedbackParams(const QString& version, const QString& macos, const QString& arch);

// Sets its own limit of 30 seconds, as messages does; the other two leave the limit to CoreMethod.
inline constexpr CoreMethod<CoreHello> hello{u"core.hello", &noParams, &decodeValue<CoreHello>, 30s};
inline constexpr CoreMethod<CoreSettingsSnapshot> settings{u"settings.get", &noParams,
                                                           &decodeValue<CoreSettingsSnapshot>};
// The table of the locale the core answers with, which may differ from the one asked for.
inline constexpr CoreMethod<Messages, const QString&> messages{u"i18n.messages", &messagesParams, &decodeMessages, 30s};
inline constexpr CoreMethod<FeedbackDraft, const QString&, const QString&, const QString&> feedbackCompose{
    u"feedback.compose", &feedbackParams, &decodeValue<FeedbackDraft>};

} // namespace DodiZavudiKit::CoreMethods
