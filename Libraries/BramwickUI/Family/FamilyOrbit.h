#pragma once

#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace BramwickUI {

// The orbit's texts, as the family orbit shows them.
struct FamilyOrbitStrings {
    QString lumoName;
    QString closed;
    QString running;
    QString attention;
    QString familyButton;
    QString arrangementTitle;
    QString arrangementCircle;
    QString arrangementAttentionInside;
    std::optional<QString> centerHint;

    bool operator==(const FamilyOrbitStrings&) const = default;
};

// What feeds the orbit of sibling apps; the chrome reads only its texts and hands it on.
class FamilyOrbitSource {
public:
    virtual ~FamilyOrbitSource() = default;
    virtual FamilyOrbitStrings strings() const = 0;
};

// Opens the orbit over a window, or closes the one open there. The orbit itself fills the hook in;
// until then nothing opens.
namespace FamilyOrbitPresenter {

using Toggle = std::function<void(FamilyOrbitSource& source, const QString& ownName, QWidget* window)>;

void toggle(FamilyOrbitSource& source, const QString& ownName, QWidget* window);
void setToggle(Toggle toggle);

} // namespace FamilyOrbitPresenter
} // namespace BramwickUI
