#pragma once

#include "DodiZavudiKit/Foundation/SourceID.h"

#include <QList>
#include <QString>

namespace DodiZavudiKit {

// One tile of the onboarding's accounts page. Which list a tile sits on depends on whether the core
// brings its own Withings and Strava clients.
struct OnboardingAccount {
    SourceID source = SourceID::ultrahuman;
    QString symbol;

    bool operator==(const OnboardingAccount&) const = default;

    QString id() const { return rawValue(source); }
    QString name() const { return name(source); }
    static QString name(SourceID source);

    // The seven tiles in the order both lists keep.
    static const QList<OnboardingAccount>& all();

    bool isAdvanced(bool builtinWithings, bool builtinStrava) const;
    static QList<OnboardingAccount> simpleTiles(bool builtinWithings, bool builtinStrava);
    static QList<OnboardingAccount> advancedTiles(bool builtinWithings, bool builtinStrava);
};

// Which form an account's tile opens: the core's sign-in, an API key, or an own OAuth client first.
enum class OnboardingAccountForm { signIn, key, ownClient };

struct OnboardingAccountForms {
    static OnboardingAccountForm form(SourceID source, bool builtinWithings, bool hasOwnClient);
};

} // namespace DodiZavudiKit
