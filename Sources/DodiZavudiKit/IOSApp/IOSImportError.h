#pragma once

namespace DodiZavudiKit {

// The mark the phone shows after an import run, authorisation or import restart failed.
enum class IOSImportError { failed };

} // namespace DodiZavudiKit
