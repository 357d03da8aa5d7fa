#pragma once

#include "DodiZavudiKit/Foundation/Decoding.h"
#include "DodiZavudiKit/Foundation/OffGuiThread.h"

#include <functional>

namespace DodiZavudiKit {

// Decodes an answer on a worker thread, so a large one never stalls the event loop.
template <typename T>
QCoro::Task<T> decodeOffGuiThread(JSONValue result, std::function<T(const JSONValue&)> decode = &decodeValue<T>)
{
    return offGuiThread([result = std::move(result), decode = std::move(decode)] { return decode(result); });
}

} // namespace DodiZavudiKit
