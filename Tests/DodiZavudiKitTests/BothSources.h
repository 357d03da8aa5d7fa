#pragma once

#include "DodiZavudiKit/Foundation/SimdjsonValue.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

// The decoders read the tree and a simdjson document alike; their tests run against both.
namespace BothSources {

enum class Source { tree, simdjson };

inline std::string sourceName(const ::testing::TestParamInfo<Source>& info)
{
    return info.param == Source::tree ? "Tree" : "Simdjson";
}

// Calls `read` with the text's root as the source holds it; a refused text throws what the tree throws
// (JSONError) or, for simdjson, a runtime_error that fails the test.
template <typename Read> auto withRoot(Source source, const QByteArray& text, Read read)
{
    if (source == Source::tree)
        return read(DodiZavudiKit::JSONValue::parse(text));
    DodiZavudiKit::SimdjsonDocument document;
    const std::optional<DodiZavudiKit::SimdjsonValue> root = document.parse(text);
    if (!root)
        throw std::runtime_error("simdjson refused the text");
    return read(*root);
}

template <typename T> T decodeText(Source source, const QByteArray& text)
{
    return withRoot(source, text, [](const auto& root) { return DodiZavudiKit::decodeValue<T>(root); });
}

inline const auto bothSources = ::testing::Values(Source::tree, Source::simdjson);

// A suite whose tests run once per source.
class BothSourcesTest : public ::testing::TestWithParam<Source> {
protected:
    template <typename T> T decoded(const QByteArray& text) const { return decodeText<T>(GetParam(), text); }
};

} // namespace BothSources
