#pragma once

#include "DodiZavudiKit/JSCore/JSRef.h"

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

namespace DodiZavudiKit::JSTypedArray {

// A new Uint8Array holding a copy of `bytes`; none when the engine refuses it.
std::optional<JSValueHandle> make(QByteArrayView bytes, JSCContext* context);

// A copy of the bytes of a Uint8Array or Uint8ClampedArray view (only the view's own bytes); none for
// anything else, other typed arrays, ArrayBuffers and DataViews included.
std::optional<QByteArray> bytes(JSCValue* value);

} // namespace DodiZavudiKit::JSTypedArray
