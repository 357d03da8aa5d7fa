#pragma once

#include "DodiZavudiKit/JSCore/JSRef.h"

#include <QByteArray>
#include <QByteArrayView>

#include <functional>
#include <span>

namespace DodiZavudiKit {

// The call's own arguments (missing ones are simply absent) and the engine's current context.
using JSNativeFunction = std::function<JSValueHandle(std::span<JSCValue* const> arguments, JSCContext* context)>;

// A JavaScript string of UTF-8 text (NUL characters included), and a value's text as UTF-8.
JSValueHandle makeJSString(QByteArrayView utf8, JSCContext* context);
QByteArray utf8Of(JSCValue* value);

// A JavaScript function that runs `function`; an empty result reads as undefined.
JSValueHandle makeJSFunction(JSCContext* context, const char* name, JSNativeFunction function);

} // namespace DodiZavudiKit
