/*
 * Builds one JSON object by hand as input for decoding tests. Most of it is parsed from a literal,
 * while the part keyed by source is generated from the enum and inserted at the end.
 */
#pragma once

#include "DecodingTestSupport.h"

#include "DodiZavudiKit/Foundation/SourceID.h"

namespace DecodingTestSupport {

// A complete, readable snapshot answer; sync times api 2026-03-01T10:00:00Z, inbox null, workout absent.
inline JSONValue snapshotJSON()
{
    using namespace DodiZavudiKit;
    JSONValue::Object sources;
    // The keys are the enum's raw values, so a new source gets its row here with no edit to the
    // literal.
    for (const SourceID source : allCases<SourceID>())
        sources.insert(rawValue(source), json(R"({"rows":12,"lastDay":"2026-03-01","configured":true,"text":"ok"})"));
    sources.insert(QStringLiteral("lastApiSyncAt"), QStringLiteral("2026-03-01T10:00:00Z"));
    // A key holding null and a key left out are different inputs to a decoder, so both forms
    // appear among the sync times.
    sources.insert(QStringLiteral("lastInboxSyncAt"), JSONValue());
    // The result of ifObject() is dereferenced unchecked, so this literal must stay valid JSON
    // with an object at the top.
    JSONValue::Object snapshot = *json(R"({
        "settings": {"healthInboxFolder": "/inbox", "appearance": "neutral", "localePreference": "system",
                     "healthSourceGapHints": false, "bestsWindow": "5y"},
        "secrets": {"ultrahuman": true, "withings": false, "withingsOwn": false, "strava": true, "stravaOwn": true,
                    "oura": false, "ouraOwn": false, "polar": false, "polarOwn": false, "whoop": false,
                    "whoopOwn": false, "intervals": true, "stravaOwnClientId": "4711"},
        "importProgress": {"phase": "running", "inputKind": "zip", "readBytes": 50, "totalBytes": 200,
                           "largeFile": false},
        "hasImportDiagnostic": false,
        "sharedStoreState": "locked",
        "sharedLockReason": "wrongKey",
        "lumoAssistantInstalled": true,
        "unknownKey": [1, 2]
    })")
                                      .ifObject();
    snapshot.insert(QStringLiteral("sources"), JSONValue(sources));
    return JSONValue(snapshot);
}

} // namespace DecodingTestSupport
