/*
 * Describes the core calls that pause fetching, read its state and read one day's sleep. The
 * limits given here are fixedLimit values, so they replace whatever limit a caller asks for.
 */
#pragma once

#include "DodiZavudiKit/Backends/CoreClientModels.h"
#include "DodiZavudiKit/Backends/CoreMethod.h"
#include "DodiZavudiKit/Link/HealthDaySleepSource.h"

namespace DodiZavudiKit::CoreMethods {

using namespace std::chrono_literals;

// The link's calls wait this long unless they say otherwise.
inline constexpr std::chrono::seconds linkLimit{10};

inline JSONValue fetchPauseParams(bool paused)
{
    return JSONValue(JSONValue::Object{{QStringLiteral("paused"), paused}});
}

// The answer must hold a bool named paused, but its value is not compared with the one sent.
inline constexpr CoreMethod<void, bool> setFetchPaused{u"fetch.pause", &fetchPauseParams,
                                                       &requireMember<bool, u"paused">, linkLimit};
// Both paused and syncing must be in the answer, or decoding throws.
inline constexpr CoreMethod<FetchState> fetchState{u"fetch.state", &noParams, &decodeValue<FetchState>, linkLimit};

inline JSONValue daySleepParams(const QString& day)
{
    return JSONValue(JSONValue::Object{{QStringLiteral("day"), day}});
}

// The core has 0.65 s, inside the day runner's 0.8 s.
inline constexpr CoreMethod<QList<HealthSleepSpan>, const QString&> daySleep{
    u"link.daySleep", &daySleepParams, &answerMember<QList<HealthSleepSpan>, u"nights">, TimeLimit(650ms)};

} // namespace DodiZavudiKit::CoreMethods
