/*
 * Wraps a C++ callable as a JavaScript function and converts text between UTF-8 bytes and engine
 * values. The callable lives in a heap copy that the engine hands back as user data on each call
 * and passes to freeNative when the function is destroyed.
 */
#include "DodiZavudiKit/JSCore/JSFunction.h"

namespace DodiZavudiKit {
namespace {

JSCValue* callNative(GPtrArray* arguments, gpointer userData)
{
    const auto& function = *static_cast<JSNativeFunction*>(userData);
    JSCContext* context = jsc_context_get_current();
    std::span<JSCValue* const> values;
    if (arguments)
        values = {reinterpret_cast<JSCValue* const*>(arguments->pdata), arguments->len};
    JSValueHandle result = function(values, context);
    if (!result)
        result = JSValueHandle::adopt(jsc_value_new_undefined(context));
    // The engine takes over the returned reference, so the handle has to let go of it; its
    // destructor would otherwise drop a reference it no longer owns.
    return result.release();
}

void freeNative(gpointer userData) { delete static_cast<JSNativeFunction*>(userData); }

} // namespace

JSValueHandle makeJSString(QByteArrayView utf8, JSCContext* context)
{
    // The length travels with the bytes, so a NUL inside the text does not end it.
    GBytes* data = g_bytes_new(utf8.data(), gsize(utf8.size()));
    auto value = JSValueHandle::adopt(jsc_value_new_string_from_bytes(context, data));
    g_bytes_unref(data);
    return value;
}

QByteArray utf8Of(JSCValue* value)
{
    GBytes* text = jsc_value_to_string_as_bytes(value);
    gsize size = 0;
    const auto* data = static_cast<const char*>(g_bytes_get_data(text, &size));
    QByteArray result(data, qsizetype(size));
    g_bytes_unref(text);
    return result;
}

JSValueHandle makeJSFunction(JSCContext* context, const char* name, JSNativeFunction function)
{
    return JSValueHandle::adopt(jsc_value_new_function_variadic(
        context, name, G_CALLBACK(callNative), new JSNativeFunction(std::move(function)), freeNative, JSC_TYPE_VALUE));
}

} // namespace DodiZavudiKit
