#pragma once

#include <QByteArray>
#include <QString>

#include <map>
#include <optional>
#include <stdexcept>
#include <variant>
#include <vector>

namespace BramwickLinkCore {

// Any JSON value as it travels on the link. Separate from the core channel's value on purpose: the
// link reads text from other apps and so parses with a nesting limit.
class JSONValue {
public:
    using Array = std::vector<JSONValue>;
    using Object = std::map<QString, JSONValue>;
    enum class Kind { Bool, Number, String, Array, Object, Null };

    JSONValue() : m_value(std::monostate{}) {}
    JSONValue(std::nullptr_t) : m_value(std::monostate{}) {}
    JSONValue(bool value) : m_value(value) {}
    JSONValue(double value) : m_value(value) {}
    JSONValue(int value) : m_value(double(value)) {}
    JSONValue(qint64 value) : m_value(double(value)) {}
    JSONValue(const QString& value) : m_value(value) {}
    JSONValue(const char* utf8) : m_value(QString::fromUtf8(utf8)) {}
    JSONValue(Array value) : m_value(std::move(value)) {}
    JSONValue(Object value) : m_value(std::move(value)) {}

    Kind kind() const;
    bool isNull() const { return kind() == Kind::Null; }
    const bool* boolValue() const { return std::get_if<bool>(&m_value); }
    const double* number() const { return std::get_if<double>(&m_value); }
    const QString* string() const { return std::get_if<QString>(&m_value); }
    const Array* array() const { return std::get_if<Array>(&m_value); }
    const Object* object() const { return std::get_if<Object>(&m_value); }

    // Numbers compare as doubles (so NaN equals nothing), objects as maps.
    bool operator==(const JSONValue& other) const { return m_value == other.m_value; }

private:
    std::variant<bool, double, QString, Array, Object, std::monostate> m_value;
};

// The line is not one JSON text, or nests deeper than the limit.
class JSONParseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct JSONReadOptions {
    // Deep enough for every record of the link; a peer cannot exhaust the stack with brackets.
    int maxDepth = 64;
};

enum class JSONLayout { Compact, Pretty };

struct JSONWriteOptions {
    JSONLayout layout = JSONLayout::Compact;
    bool escapeSlashes = false;
};

struct JSON {
    // One JSON text of any kind (a bare number or string too), surrounded by optional white space.
    static JSONValue parse(const QByteArray& text, JSONReadOptions options = {});
    // Keys sorted at every depth; integral numbers below 2^53 written as plain integers. Nothing when a
    // number is not finite.
    static std::optional<QByteArray> write(const JSONValue& value, JSONWriteOptions options = {});
};

} // namespace BramwickLinkCore
