/*
 * Logs the exception of a failed task as an error, with its what() text if it derives from
 * std::exception.
 */
#include "BramwickUI/StartTask.h"

#include "Platform/BundleInfo.h"
#include "Platform/SystemLog.h"

using namespace Qt::StringLiterals;

namespace BramwickUI {

void Detail::logTaskFailure(const std::exception_ptr& failure)
{
    QString what = u"unbekannt"_s;
    // Rethrowing gives access to the exception's type; failure must not be null.
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        what = QString::fromUtf8(error.what());
    } catch (...) {
    }
    Platform::Logger(Platform::BundleInfo::main().bundleIdentifier(), u"ui"_s)
        .error(u"Aufgabe der Oberfläche fehlgeschlagen: %1"_s, {Platform::priv(what)});
}

} // namespace BramwickUI
