/*
 * Raises glibc's mmap threshold to 32 MiB and its trim threshold to 64 MiB, once however many
 * threads call.
 */
#include "DodiZavudiKit/Core/LargeBlockReuse.h"

#include <malloc.h>
#include <mutex>

namespace DodiZavudiKit {

void keepLargeBlocksForReuse()
{
    static std::once_flag once;
    std::call_once(once, [] {
        mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
        mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
    });
}

} // namespace DodiZavudiKit
