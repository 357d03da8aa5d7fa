#pragma once

namespace Platform {

// Makes the whole process ignore SIGPIPE (once), so writing to a pipe whose reader has gone fails with
// an error instead of ending the application. Call early in main(); creating a core supervisor calls it too.
void ignoreSigpipe();

} // namespace Platform
