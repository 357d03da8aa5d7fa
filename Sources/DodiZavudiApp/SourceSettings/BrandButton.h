#pragma once

#include "BramwickUI/Family/FamilyControls.h"
#include "BramwickUICore/Colour/DynamicColor.h"

namespace DodiZavudiApp {

// The prominent capsule in a brand's own colour, with white text, in every appearance.
class BrandButton : public BramwickUI::CapsuleButtonStyle {
    Q_OBJECT

public:
    BrandButton(const QString& title, BramwickUICore::DynamicColor tint, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    BramwickUICore::DynamicColor m_tint;
};

} // namespace DodiZavudiApp
