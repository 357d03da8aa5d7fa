/*
 * Runs a table of password entries through the check for backup passwords and compares the problem
 * found, if there is one. The check works on the composed form of the text, both for the length of
 * at least eight and for comparing the two entries.
 */
#include "DodiZavudiApp/Settings/BackupDialogs.h"

#include <gtest/gtest.h>

using namespace DodiZavudiApp;
using DodiZavudiKit::BackupResult;
using BackupKind = DodiZavudiKit::BackupResult::Kind;

namespace {

TEST(BackupDialogsTest, APasswordIsLongEnoughInComposedFormAndEnteredTwiceAlike)
{
    const QString decomposedE = QStringLiteral("e\u0301");
    struct Case {
        const char* name;
        QString password;
        QString repeat;
        bool twice;
        std::optional<BackupKind> problem;
    };
    // Length is counted in UTF-16 units after composition. Six digits and an emoji are seven
    // characters but eight units, so they pass. Four decomposed letters are eight units that
    // compose to four, so they are too short. The decomposed spelling of the last word has nine
    // units, composes to eight and then equals the other entry.
    const QList<Case> cases{
        {"seven characters", QStringLiteral("1234567"), QStringLiteral("1234567"), true, BackupKind::passwordTooShort},
         {"eight characters", QStringLiteral("12345678"), QStringLiteral("12345678"), true, std::nullopt},
          {"seven characters, one of them two units",
           QStringLiteral("123456\U0001F600"), QStringLiteral("123456\U0001F600"), true, std::nullopt},
           {"eight units only before composition", decomposedE.repeated(4), decomposedE.repeated(4), true,
            BackupKind::passwordTooShort},
           {"different entries", QStringLiteral("12345678"), QStringLiteral("12345679"), true, BackupKind::mismatch},
            {"composed and decomposed alike",
             QStringLiteral("passw\u00e9rd"), QStringLiteral("passw") + decomposedE + QStringLiteral("rd"), true, std::nullopt},
                 {"asked once, the repeat is not looked at",
                  QStringLiteral("12345678"), QString(), false, std::nullopt},
                  {"asked once, too short", QStringLiteral("short"), QString(), false, BackupKind::passwordTooShort},
                 };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.name);
        const std::optional<BackupResult> found = BackupDialogs::problem(item.password, item.repeat, item.twice);
        EXPECT_EQ(found.has_value(), item.problem.has_value());
        // Both must hold a value before either is read; a mismatch in presence has been reported
        // above.
        if (found && item.problem) {
            EXPECT_EQ(found->kind, *item.problem);
        }
    }
}

} // namespace
