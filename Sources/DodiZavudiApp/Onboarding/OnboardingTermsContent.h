#pragma once

#include "DodiZavudiApp/Onboarding/OnboardingColumn.h"
#include "DodiZavudiApp/Onboarding/OnboardingTexts.h"

#include <functional>

class QUrl;

namespace DodiZavudiApp {

class OnboardingCheckbox;

// The terms page: title, explanation, the acceptance checkbox, the terms and privacy links and a note
// on software updates. The checkbox edits the flag the window owns.
class OnboardingTermsContent : public OnboardingColumn {
    Q_OBJECT

public:
    OnboardingTermsContent(const OnboardingTexts& t, bool checked, std::function<void(bool)> setChecked,
                           std::function<void(const QUrl&)> openLink, QWidget* parent = nullptr);

    OnboardingCheckbox* checkbox() const { return m_checkbox; }

private:
    OnboardingCheckbox* m_checkbox;
};

} // namespace DodiZavudiApp
