#pragma once

#include "BramwickUI/AnimationClock.h"
#include "Platform/Clock.h"

#include <QImage>
#include <QString>

class QWidget;

namespace BramwickUI {

class FamilyOrbitOverlayRoot;
class FamilyOrbitSource;

// Opens the orbit over a window from its signet, or closes the one open there: at most one per window,
// from its opening until it has gone, its collapse included.
namespace FamilyOrbitPresenting {

// Fills the presenter hook the signet calls.
void install();
// The overlay over `window` until it has gone; none otherwise.
FamilyOrbitOverlayRoot* openOver(QWidget* window);
// A new overlay starts collapsed on the window's picture, frosted off the GUI thread, and expands once
// that picture is in; a toggle while one is there dismisses it (or does nothing during its collapse).
void toggle(FamilyOrbitSource& source, const QString& ownName, QWidget* window,
            AnimationClock& animations = AnimationClock::shared(), Platform::Clock& clock = Platform::Clock::system());
// The window's picture at its device pixel ratio; none for an empty window.
QImage snapshot(QWidget* window);

} // namespace FamilyOrbitPresenting
} // namespace BramwickUI
