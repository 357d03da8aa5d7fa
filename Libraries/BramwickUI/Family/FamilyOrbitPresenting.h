#pragma once

#include <QString>

class QWidget;

namespace BramwickUI {

class FamilyOrbitOverlay;
class FamilyOrbitSource;

// Opens the orbit over a window from its signet, or closes the one open there.
namespace FamilyOrbitPresenting {

// Fills the presenter hook the signet calls.
void install();
// The overlay open over `window` and not already going; none otherwise.
FamilyOrbitOverlay* openOver(QWidget* window);
void toggle(FamilyOrbitSource& source, const QString& ownName, QWidget* window);

} // namespace FamilyOrbitPresenting
} // namespace BramwickUI
