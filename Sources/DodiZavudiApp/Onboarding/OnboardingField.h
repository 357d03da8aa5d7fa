#pragma once

#include <QLineEdit>

namespace DodiZavudiApp {

// A one-line input of the onboarding: plain on a soft rounded fill, the label as its placeholder and
// accessible name. A secure field hides its characters (and keeps no undo history of them).
class OnboardingField : public QLineEdit {
    Q_OBJECT

public:
    OnboardingField(const QString& label, bool secure, QWidget* parent = nullptr);
};

} // namespace DodiZavudiApp
