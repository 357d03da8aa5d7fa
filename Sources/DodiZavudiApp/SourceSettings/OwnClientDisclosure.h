#pragma once

namespace DodiZavudiApp {

// Whether a page's own-client disclosure starts open: always without a client built into the core,
// else once an own client is stored.
struct OwnClientDisclosure {
    static bool startsOpen(bool builtinClient, bool hasOwnClient) { return !builtinClient || hasOwnClient; }
};

} // namespace DodiZavudiApp
