#pragma once

#include "DodiZavudiKit/Backends/CoreClientModels.h"
#include "DodiZavudiKit/Backends/CoreMethod.h"

namespace DodiZavudiKit::CoreMethods {

using namespace std::chrono_literals;

// The link's calls wait this long unless they say otherwise.
inline constexpr std::chrono::seconds linkLimit{10};

inline JSONValue fetchPauseParams(bool paused) { return JSONValue(JSONValue::Object{{QStringLiteral("paused"), paused}}); }

inline constexpr CoreMethod<void, bool> setFetchPaused{u"fetch.pause", &fetchPauseParams,
                                                       &requireMember<bool, u"paused">, linkLimit};
inline constexpr CoreMethod<FetchState> fetchState{u"fetch.state", &noParams, &decodeValue<FetchState>, linkLimit};

} // namespace DodiZavudiKit::CoreMethods
