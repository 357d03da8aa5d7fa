#pragma once

#include "BramwickTokens/FamilyApp.h"
#include "BramwickUI/KitAccessible.h"

#include <QPointer>
#include <QWidget>

#include <optional>

namespace BramwickUI {

class AppSignet;
class FamilyOrbitSource;
class FamilyTextLine;

// The row at the head of a family sidebar: the app's breathing signet, its name and an optional status
// line. With an orbit source the signet is a round button that opens or closes the orbit of sibling
// apps over the header's window.
class AppHeader : public QWidget, public KitAccessible {
    Q_OBJECT

public:
    static constexpr qreal signetSize = 26;

    AppHeader(BramwickTokens::FamilyApp app, const QString& name, std::optional<QString> status,
              FamilyOrbitSource* orbit, QWidget* parent = nullptr);

    void setStatus(std::optional<QString> status);

    QAccessible::Role accessibleRole() const override { return QAccessible::Grouping; }

private:
    void toggleOrbit();

    QString m_nameText;
    FamilyOrbitSource* m_orbit;
    AppSignet* m_signet;
    FamilyTextLine* m_status;
};

} // namespace BramwickUI
