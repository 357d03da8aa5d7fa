#pragma once

#include <QThreadPool>

#include <utility>

namespace DodiZavudiKit {

// Frees the value on a worker thread: a whole page's model, or tens of megabytes of a line, take
// milliseconds to free.
template <typename T> void freeElsewhere(T value)
{
    QThreadPool::globalInstance()->start([freed = std::move(value)] {});
}

} // namespace DodiZavudiKit
