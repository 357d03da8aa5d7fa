#pragma once

#include "BramwickUI/AnimationClock.h"
#include "BramwickUI/Family/FamilyOrbitBackdrop.h"
#include "BramwickUI/Family/FamilyOrbitModel.h"
#include "BramwickUI/Family/FamilyOrbitStrings.h"
#include "BramwickUICore/Family/FamilyOrbitArrangement.h"

#include <QWidget>

#include <optional>

namespace BramwickUI {

class FamilyOrbit;

// The orbit over its backdrop. A click on the backdrop asks to close; the wheel goes no further.
// Collapsed, the backdrop fades out with the orbit.
class FamilyOrbitOverlay : public QWidget {
    Q_OBJECT

public:
    FamilyOrbitOverlay(FamilyOrbitModel model, BramwickUICore::FamilyOrbitArrangement arrangement,
                       FamilyOrbitStrings strings, std::optional<QString> ownName, QWidget* parent = nullptr,
                       AnimationClock& clock = AnimationClock::shared());

    const FamilyOrbitBackdrop& backdrop() const { return m_backdrop; }
    void setBackdrop(const FamilyOrbitBackdrop& backdrop);
    // 1 open, 0 collapsed.
    void setExpansion(qreal expansion);

Q_SIGNALS:
    void selected(BramwickTokens::FamilyApp app);
    void lumoSelected();
    void closeRequested();

protected:
    // For the presenter's overlay, which hands the orbit its source's changes.
    FamilyOrbit* orbit() const { return m_orbit; }
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    FamilyOrbitBackdrop m_backdrop = FamilyOrbitBackdrop::material();
    FamilyOrbit* m_orbit;
    qreal m_expansion = 1;
};

} // namespace BramwickUI
