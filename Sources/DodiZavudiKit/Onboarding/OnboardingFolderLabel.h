#pragma once

#include <QString>

namespace DodiZavudiKit {

// How the onboarding's folder preview names a chosen folder, and whether it lies in iCloud Drive.
struct OnboardingFolderLabel {
    struct Label {
        QString name;
        bool isICloud = false;
        bool operator==(const Label&) const = default;
    };

    static Label label(const QString& path, const QString& home);
};

} // namespace DodiZavudiKit
