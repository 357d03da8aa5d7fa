/*
 * Ties the data sources to the texts that stand for them, as a compile-time RawTexts table with
 * one row per enumerator.
 */
#pragma once

#include "DodiZavudiKit/Foundation/Decoding.h"

namespace DodiZavudiKit {

// The closed list of data sources, in declaration order.
enum class SourceID {
    apple_health,
    ultrahuman,
    withings,
    rungap,
    strava,
    oura,
    polar,
    whoop,
    health_connect,
    samsung_health,
    intervals_icu,
};

template <> struct RawTexts<SourceID> {
    // The size is written by hand, so a new enumerator needs both a row and a larger size. A spare
    // slot would be value-initialised and pair apple_health with an empty text.
    static constexpr std::array<std::pair<SourceID, std::u16string_view>, 11> table{{
        {SourceID::apple_health, u"apple_health"},
        {SourceID::ultrahuman, u"ultrahuman"},
        {SourceID::withings, u"withings"},
        {SourceID::rungap, u"rungap"},
        {SourceID::strava, u"strava"},
        {SourceID::oura, u"oura"},
        {SourceID::polar, u"polar"},
        {SourceID::whoop, u"whoop"},
        {SourceID::health_connect, u"health_connect"},
        {SourceID::samsung_health, u"samsung_health"},
        {SourceID::intervals_icu, u"intervals_icu"},
    }};
};

} // namespace DodiZavudiKit
