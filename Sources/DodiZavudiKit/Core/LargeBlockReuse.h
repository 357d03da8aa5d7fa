#pragma once

namespace DodiZavudiKit {

// Every page switch brings an answer of a megabyte or more, built on one thread and freed on another.
// By default glibc gives such blocks back to the system when they are freed, and the next answer
// faults the same pages in again: a few milliseconds per answer. Freed memory is kept for reuse
// instead, up to sizes well above the largest answers. Process-wide; called by the core's readers.
void keepLargeBlocksForReuse();

} // namespace DodiZavudiKit
