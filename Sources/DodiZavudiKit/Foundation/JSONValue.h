#pragma once

#include "DodiZavudiKit/Foundation/JSONError.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QString>

#include <concepts>
#include <memory>
#include <optional>
#include <variant>

namespace DodiZavudiKit {

// Any JSON value. Integers are numbers (doubles); objects keep no member order. Immutable and cheap
// to copy: arrays and objects are shared.
class JSONValue {
public:
    using Array = QList<JSONValue>;
    using Object = QHash<QString, JSONValue>;

    enum class Kind { Bool, Number, String, Array, Object, Null };

    // Deeper nesting is refused by parse() instead of exhausting the stack.
    static constexpr int maxDepth = 512;

    JSONValue() = default;
    JSONValue(std::nullptr_t) {}
    JSONValue(bool value) : m_value(value) {}
    JSONValue(double value) : m_value(value) {}
    template <std::integral T>
        requires(!std::same_as<T, bool>)
    JSONValue(T value) : m_value(double(value))
    {
    }
    JSONValue(const QString& value) : m_value(value) {}
    JSONValue(const char16_t* value) : m_value(QString::fromUtf16(value)) {}
    JSONValue(const char*) = delete; // would silently become a bool; use u"..." or a QString
    JSONValue(Array value);
    JSONValue(Object value);

    Kind kind() const { return Kind(kindIndex()); }
    bool isNull() const { return kind() == Kind::Null; }

    std::optional<bool> ifBool() const;
    std::optional<double> ifNumber() const;
    const QString* ifString() const;
    const Array* ifArray() const;
    const Object* ifObject() const;

    // One JSON text, any kind at the top level, white space around it allowed. Throws JSONError.
    static JSONValue parse(QByteArrayView text);

    // Compact JSON: integral numbers below 2^53 as integer literals, other numbers in their shortest
    // round-trip form, "/" escaped. Throws JSONError for NaN and the infinities.
    QByteArray serialize() const;
    void serialize(QByteArray& out) const;

    // Same kind and equal content; strings compare as canonically equivalent text, numbers by IEEE.
    bool operator==(const JSONValue& other) const;

private:
    using Storage = std::variant<bool, double, QString, std::shared_ptr<const Array>, std::shared_ptr<const Object>,
                                 std::monostate>;
    int kindIndex() const { return int(m_value.index()); }

    Storage m_value{std::monostate{}};
};

} // namespace DodiZavudiKit
