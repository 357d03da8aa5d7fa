#pragma once

#include "DodiZavudiApp/Onboarding/OnboardingColumn.h"
#include "DodiZavudiApp/Onboarding/OnboardingTexts.h"

namespace DodiZavudiApp {

// The onboarding's done page: title, a sentence on whether any source is ready, the disclaimer.
class OnboardingDoneContent : public OnboardingColumn {
    Q_OBJECT

public:
    OnboardingDoneContent(const OnboardingTexts& t, bool anyReady, QWidget* parent = nullptr);
};

} // namespace DodiZavudiApp
