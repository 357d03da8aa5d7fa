#pragma once

#include "BramwickTokens/FamilyApp.h"
#include "BramwickUI/KitAccessible.h"

#include <QPointer>
#include <QWidget>

#include <optional>

namespace BramwickUI {

class AppSignet;
class ClickableControl;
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

    AppSignet* signet() const { return m_signet; }
    // The signet's button; none without an orbit source.
    ClickableControl* signetButton() const { return m_button; }
    FamilyTextLine* nameLine() const { return m_name; }
    FamilyTextLine* statusLine() const { return m_status; }

    void setStatus(std::optional<QString> status);

    QAccessible::Role accessibleRole() const override { return QAccessible::Grouping; }

private:
    void toggleOrbit();

    QString m_nameText;
    FamilyOrbitSource* m_orbit;
    ClickableControl* m_button = nullptr;
    AppSignet* m_signet;
    FamilyTextLine* m_name;
    FamilyTextLine* m_status;
};

} // namespace BramwickUI
