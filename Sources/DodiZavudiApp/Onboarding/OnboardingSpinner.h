#pragma once

#include "BramwickUI/Shell/BusySpinnerView.h"

namespace DodiZavudiApp {

// A small indeterminate progress indicator: the kit's busy ring in white, turning only while shown.
class OnboardingSpinner : public BramwickUI::BusySpinnerView {
    Q_OBJECT

public:
    explicit OnboardingSpinner(int size, QWidget* parent = nullptr);
};

} // namespace DodiZavudiApp
