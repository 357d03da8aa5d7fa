/*
 * Copies bytes into a new Uint8Array and back out again. Both directions copy, so neither side
 * keeps a pointer into the other's memory.
 */
#include "DodiZavudiKit/JSCore/JSTypedArray.h"

#include <cstring>

namespace DodiZavudiKit::JSTypedArray {

std::optional<JSValueHandle> make(QByteArrayView bytes, JSCContext* context)
{
    auto array = JSValueHandle::adopt(jsc_value_new_typed_array(context, JSC_TYPED_ARRAY_UINT8, gsize(bytes.size())));
    if (!array || !jsc_value_is_typed_array(array.get()))
        return std::nullopt;
    // An empty array has nothing to copy, and skipping it means that a null data pointer is not
    // taken for a failure.
    if (!bytes.isEmpty()) {
        gsize length = 0;
        void* data = jsc_value_typed_array_get_data(array.get(), &length);
        if (!data || length != gsize(bytes.size()))
            return std::nullopt;
        std::memcpy(data, bytes.data(), size_t(bytes.size()));
    }
    return array;
}

std::optional<QByteArray> bytes(JSCValue* value)
{
    if (!value || !jsc_value_is_typed_array(value))
        return std::nullopt;
    const JSCTypedArrayType type = jsc_value_typed_array_get_type(value);
    if (type != JSC_TYPED_ARRAY_UINT8 && type != JSC_TYPED_ARRAY_UINT8_CLAMPED)
        return std::nullopt;
    gsize length = 0;
    const void* data = jsc_value_typed_array_get_data(value, &length);
    // Tested before the pointer, so that an empty view gives an empty QByteArray, while none
    // remains the answer for a value that cannot be read.
    if (length == 0)
        return QByteArray();
    if (!data)
        return std::nullopt;
    return QByteArray(static_cast<const char*>(data), qsizetype(length));
}

} // namespace DodiZavudiKit::JSTypedArray
