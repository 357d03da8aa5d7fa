#pragma once

#include "DodiZavudiApp/Onboarding/OnboardingColumn.h"
#include "DodiZavudiApp/Onboarding/OnboardingTexts.h"
#include "DodiZavudiKit/Onboarding/OnboardingStatus.h"

namespace DodiZavudiApp {

// The heading block of a source page: title, reason, a reassurance line behind a lock and, for the
// Apple Health and files pages, a note on placement.
class OnboardingSourceHeader : public OnboardingColumn {
    Q_OBJECT

public:
    OnboardingSourceHeader(const OnboardingTexts& t, DodiZavudiKit::OnboardingSource source, QWidget* parent = nullptr);
};

} // namespace DodiZavudiApp
