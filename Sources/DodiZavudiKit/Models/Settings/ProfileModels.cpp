/*
 * Carries the profile between the settings and the core: ProfileFields is what is known,
 * ManualProfilePatch what the user changes, and ProfileParseResult the verdict on a typed input.
 * The first and last are only decoded here, the patch only encoded.
 */
#include "DodiZavudiKit/Models/Settings/ProfileModels.h"

namespace DodiZavudiKit {

ProfileDisplay ProfileDisplay::decode(const JSONValue& value)
{
    const ObjectReader reader(value);
    return {reader.required<QString>(QStringLiteral("input")), reader.required<QString>(QStringLiteral("withUnit"))};
}

ProfileFields ProfileFields::decode(const JSONValue& value)
{
    const ObjectReader reader(value);
    // Every field may be missing, so an empty object decodes to a profile with nothing set. The
    // values are matched by position, and the estimate is a bare number while the fields before it
    // are wrapped in ProfileField.
    return {reader.optional<ProfileField<double>>(
        QStringLiteral("heightCm")),
        reader.optional<ProfileField<double>>(
            QStringLiteral("birthYear")),
            reader.optional<ProfileField<HealthSex>>(
                QStringLiteral("sex")),
                reader.optional<ProfileField<double>>(
                    QStringLiteral("maxHr")),
                    reader.optional<ProfileField<double>>(
                        QStringLiteral("restingHr")),
                        reader.optional<ProfileField<double>>(
                            QStringLiteral("ftpW")),
                            reader.optional<double>(
                                QStringLiteral("ftpEstimate")),
                                reader.optional<QHash<QString, ProfileDisplay>>(QStringLiteral("display"))};
}

JSONValue ManualProfilePatch::encode() const
{
    // The fields go through ifGiven rather than always, so a patch names just the fields that were
    // set.
    return ObjectWriter().ifGiven(
        QStringLiteral("heightCm"), heightCm)
            .ifGiven(QStringLiteral("birthYear"), birthYear)
                         .ifGiven(QStringLiteral("sex"), sex)
                                      .ifGiven(QStringLiteral("maxHr"), maxHr)
                                                   .ifGiven(QStringLiteral("restingHr"), restingHr)
                                                                .ifGiven(QStringLiteral("ftpW"), ftpW).value();
}

ProfileParseResult ProfileParseResult::decode(const JSONValue& value)
{
    const ObjectReader reader(value);
    // Just the ok flag is required. The value and the error parts are each optional and not
    // checked against it, so callers must test them before use.
    return {reader.required<bool>(
        QStringLiteral("ok")),
        reader.optional<double>(
            QStringLiteral("value")),
            reader.optional<QString>(QStringLiteral("errorKey")),
                                     reader.optional<QHash<QString, QString>>(QStringLiteral("errorVars"))};
}

} // namespace DodiZavudiKit
