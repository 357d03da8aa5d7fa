/*
 * Forwards a toggle to the one shared hook that setToggle replaces; without a hook or a window the
 * call does nothing.
 */
#include "BramwickUI/Family/FamilyOrbit.h"

namespace BramwickUI::FamilyOrbitPresenter {

namespace {
Toggle& installed()
{
    static Toggle hook;
    return hook;
}
} // namespace

void toggle(FamilyOrbitSource& source, const QString& ownName, QWidget* window)
{
    if (installed() && window)
        installed()(source, ownName, window);
}

void setToggle(Toggle toggle) { installed() = std::move(toggle); }

} // namespace BramwickUI::FamilyOrbitPresenter
