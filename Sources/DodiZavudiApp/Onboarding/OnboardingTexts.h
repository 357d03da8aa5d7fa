#pragma once

#include "DodiZavudiKit/Texts/Messages.h"

#include <QString>

#include <functional>

namespace DodiZavudiApp {

// The text lookup every onboarding page gets from its window: a key and its placeholder values give
// the shown text. It caches and substitutes nothing itself.
struct OnboardingTexts {
    std::function<QString(const QString& key, const DodiZavudiKit::Messages::Values& values)> lookup;

    QString operator()(const QString& key, const DodiZavudiKit::Messages::Values& values = {}) const
    {
        return lookup ? lookup(key, values) : QString();
    }
};

} // namespace DodiZavudiApp
