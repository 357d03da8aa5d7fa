#pragma once

#include "BramwickUI/Family/FamilyOrbitSource.h"

#include <QString>

#include <functional>

class QWidget;

namespace BramwickUI {

// Opens the orbit over a window, or closes the one open there. The orbit itself fills the hook in;
// until then nothing opens.
namespace FamilyOrbitPresenter {

using Toggle = std::function<void(FamilyOrbitSource& source, const QString& ownName, QWidget* window)>;

void toggle(FamilyOrbitSource& source, const QString& ownName, QWidget* window);
void setToggle(Toggle toggle);

} // namespace FamilyOrbitPresenter
} // namespace BramwickUI
