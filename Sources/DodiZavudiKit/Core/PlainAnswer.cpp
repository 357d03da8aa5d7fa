/*
 * Extracts the id and the raw result bytes from an answer line with simdjson's on-demand parser,
 * without building a tree. find checks the first character and decides whether the line can be
 * read in place or needs a padded copy; findIn then walks the members, and an error or unexpected
 * key gives none. The result is a view into the caller's line, which must stay alive and unchanged
 * while the view is used.
 */
#include "DodiZavudiKit/Core/PlainAnswer.h"

#include <simdjson.h>

#include <string_view>

namespace DodiZavudiKit {

namespace {

namespace ondemand = simdjson::ondemand;

bool isWhiteSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && isWhiteSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

// The value's bytes, passed over without being read.
std::optional<std::string_view> rawValue(ondemand::value value)
{
    ondemand::json_type type;
    if (value.type().get(type))
        return std::nullopt;
    std::string_view raw;
    if (type == ondemand::json_type::object) {
        ondemand::object object;
        if (value.get_object().get(object) || object.raw_json().get(raw))
            return std::nullopt;
    } else if (type == ondemand::json_type::array) {
        ondemand::array array;
        if (value.get_array().get(array) || array.raw_json().get(raw))
            return std::nullopt;
    } else {
        // A scalar's raw token runs up to the next token: in {"id":7,"result":12 } it is "12 "
        // with the blank, which trimmed() removes.
        raw = value.raw_json_token();
    }
    return trimmed(raw);
}

std::optional<PlainAnswer> findIn(simdjson::padded_string_view text)
{
    // Kept per thread so its buffers are reused from line to line. The document depends on the
    // parser, so it must not outlive this call; the result view points into the text instead.
    thread_local ondemand::parser parser;
    ondemand::document document;
    ondemand::object envelope;
    if (parser.iterate(text).get(document) || document.get_object().get(envelope))
        return std::nullopt;
    std::optional<qint64> id;
    std::optional<std::string_view> result;
    bool hasVersion = false;
    for (auto member : envelope) {
        ondemand::field field;
        std::string_view key;
        if (std::move(member).get(field) || field.unescaped_key().get(key))
            return std::nullopt;
        // A repeated key fails its "not seen yet" test and falls through to the last branch, which
        // gives none.
        if (key == "id" && !id) {
            int64_t number;
            if (field.value().get_int64().get(number))
                return std::nullopt;
            id = number;
        } else if (key == "result" && !result) {
            result = rawValue(field.value());
            if (!result)
                return std::nullopt;
        } else if (key == "jsonrpc" && !hasVersion) {
            // The version only has to be a string; its text is not compared.
            std::string_view version;
            if (field.value().get_string().get(version))
                return std::nullopt;
            hasVersion = true;
        } else {
            return std::nullopt;
        }
    }
    // Nothing may follow the envelope.
    if (!id || !result || document.current_location().error() != simdjson::OUT_OF_BOUNDS)
        return std::nullopt;
    return PlainAnswer{*id, QByteArrayView(result->data(), qsizetype(result->size()))};
}

} // namespace

std::optional<PlainAnswer> PlainAnswer::find(const QByteArray& line)
{
    // Checked here, as simdjson skips a byte-order mark that the line's usual reading refuses.
    qsizetype start = 0;
    while (start < line.size() && isWhiteSpace(line[start]))
        ++start;
    if (start == line.size() || line[start] != '{')
        return std::nullopt;
    // simdjson reads a little past the text's end: the line is read in place when its buffer has room.
    if (line.capacity() - line.size() >= qsizetype(simdjson::SIMDJSON_PADDING))
        return findIn(
            simdjson::padded_string_view(line.constData(), std::size_t(line.size()), std::size_t(line.capacity())));
    const simdjson::padded_string copy(line.constData(), std::size_t(line.size()));
    std::optional<PlainAnswer> found = findIn(copy);
    // The copy dies on return, so the view is moved to the same offset in the line: in
    // {"id":7,"result":[1]} the result starts at offset 17 in both.
    if (found)
        found->result = QByteArrayView(line.constData() + (found->result.data() - copy.data()), found->result.size());
    return found;
}

} // namespace DodiZavudiKit
