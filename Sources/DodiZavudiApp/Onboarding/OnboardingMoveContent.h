#pragma once

#include "DodiZavudiApp/Onboarding/OnboardingColumn.h"
#include "DodiZavudiApp/Onboarding/OnboardingTexts.h"

namespace DodiZavudiApp {

// The offer to move the application into the Applications folder: icon, title, the folder it runs
// from, and a failure line after a failed move.
class OnboardingMoveContent : public OnboardingColumn {
    Q_OBJECT

public:
    OnboardingMoveContent(const OnboardingTexts& t, const QString& folder, bool failed, QWidget* parent = nullptr);
};

} // namespace DodiZavudiApp
