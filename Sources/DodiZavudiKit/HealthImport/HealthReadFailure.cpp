/*
 * Sorts a stored exception by type; an exception_ptr cannot be inspected directly, so it is
 * rethrown into typed handlers. It must not be null, and unmatched errors do not abort.
 */
#include "DodiZavudiKit/HealthImport/HealthReadFailure.h"

namespace DodiZavudiKit::HealthReadFailure {

bool abortsImport(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const HealthImportCancelled&) {
        return true;
    } catch (const HealthSourceError& source) {
        return source.domain() == HealthSourceError::healthKitDomain &&
               source.code() == HealthSourceError::databaseInaccessible;
    } catch (...) {
        return false;
    }
}

} // namespace DodiZavudiKit::HealthReadFailure
