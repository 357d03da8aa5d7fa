#pragma once

#include <QString>

namespace BramwickLinkCore {

// Link services an app names in its hello answer, in the order they are appended there.
inline const QString linkNoticesCapability = QStringLiteral("link.notices.v1");
inline const QString linkSearchCapability = QStringLiteral("link.search.v1");
inline const QString linkFamilyCapability = QStringLiteral("link.family.v1");
inline const QString linkDayCapability = QStringLiteral("link.day.v1");
inline const QString linkUpdateCapability = QStringLiteral("link.update.v1");

} // namespace BramwickLinkCore
