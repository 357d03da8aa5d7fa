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
    return result.release();
}

void freeNative(gpointer userData)
{
    delete static_cast<JSNativeFunction*>(userData);
}

} // namespace

JSValueHandle makeJSFunction(JSCContext* context, const char* name, JSNativeFunction function)
{
    return JSValueHandle::adopt(jsc_value_new_function_variadic(context, name, G_CALLBACK(callNative),
        new JSNativeFunction(std::move(function)), freeNative, JSC_TYPE_VALUE));
}

} // namespace DodiZavudiKit
