#pragma once

#include "BramwickLinkCore/Protocol/FamilyPrefixes.h"

#include <QList>
#include <QString>

#include <optional>

namespace BramwickLinkCore {

struct LinkFamilyMember {
    QString key;
    QString bundleID;
    std::optional<QString> shortName; // the socket's name; none for the assistant app
    bool textInPhase4a = false;

    bool operator==(const LinkFamilyMember&) const = default;
};

// The assistant app and the ten family apps, this app first.
class LinkFamilyDirectory {
public:
    explicit LinkFamilyDirectory(const FamilyPrefixes& prefixes = FamilyPrefixes::fromBundle());

    const LinkFamilyMember& lumo() const { return m_lumo; }
    const QList<LinkFamilyMember>& apps() const { return m_apps; }

    // Built once from the bundle's prefixes.
    static const LinkFamilyDirectory& standard();

private:
    LinkFamilyMember m_lumo;
    QList<LinkFamilyMember> m_apps;
};

} // namespace BramwickLinkCore
