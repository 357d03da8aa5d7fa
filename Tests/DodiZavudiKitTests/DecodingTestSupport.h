#pragma once

#include "DodiZavudiKit/Foundation/Decoding.h"

#include <QStringList>

namespace DecodingTestSupport {

using DodiZavudiKit::JSONValue;

inline JSONValue json(const char* text) { return JSONValue::parse(QByteArray(text)); }

// `base` with the member at `path` set to `value`, or removed when there is none.
inline JSONValue withMember(const JSONValue& base, QStringList path, const std::optional<JSONValue>& value)
{
    JSONValue::Object object = *base.ifObject();
    const QString key = path.takeFirst();
    if (!path.isEmpty())
        object.insert(key, withMember(object.value(key), path, value));
    else if (value)
        object.insert(key, *value);
    else
        object.remove(key);
    return JSONValue(object);
}

// A member change and whether the answer stays readable.
struct Variation {
    const char* name;
    QStringList path;
    std::optional<JSONValue> value; // none: the member is removed
    bool readable;
};

} // namespace DecodingTestSupport
