#pragma once

#include "BramwickTokens/FamilyApp.h"
#include "BramwickUI/KitAccessible.h"

#include <QPointer>
#include <QWidget>

#include <optional>

namespace BramwickUI {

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
    // The signet becomes the orbit's button, or a plain signet again without one.
    void setOrbit(FamilyOrbitSource* orbit);

    QAccessible::Role accessibleRole() const override { return QAccessible::Grouping; }

private:
    void toggleOrbit();
    // The signet first in the row: on its own, or inside the orbit's button.
    void placeSignet();

    BramwickTokens::FamilyApp m_app;
    QString m_nameText;
    FamilyOrbitSource* m_orbit;
    QWidget* m_signet = nullptr;
    FamilyTextLine* m_status;
};

} // namespace BramwickUI
