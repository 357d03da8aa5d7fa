/*
 * Compiles the settings calls once over the fake core's caller and swaps in the labels under which
 * the calls are recorded.
 */
#include "TestSupport/FakeSettingsBackend.h"

template class DodiZavudiKit::SettingsCalls<TestSupport::FakeCore::Caller>;

// FakeCore is the first base, so caller() runs on a built object; labelOf is set before a test can
// make a call.
FakeSettingsBackend::FakeSettingsBackend() : SettingsCalls(caller()) { labelOf = &operationOf; }

FakeSettingsBackend::~FakeSettingsBackend() = default;

// Turns a core method into its label by table: units.set becomes setUnits, while a method outside
// the table gets defaultLabel.
QString FakeSettingsBackend::operationOf(const QString& method, const JSONValue& params)
{
    static const QHash<QString, QString> operations{
        {QStringLiteral("withings.complete"), QStringLiteral("withingsComplete")},
         {QStringLiteral("units.get"), QStringLiteral("units")},
          {QStringLiteral("units.set"), QStringLiteral("setUnits")},
           {QStringLiteral("profile.get"), QStringLiteral("profile")},
            {QStringLiteral("profile.set"), QStringLiteral("setProfile")},
             {QStringLiteral("profile.parse"), QStringLiteral("parseProfile")},
              {QStringLiteral("layout.get"), QStringLiteral("layout")},
               {QStringLiteral("layout.set"), QStringLiteral("setLayout")},
                {QStringLiteral("locale.set"), QStringLiteral("setLocale")},
                 {QStringLiteral("settings.guide"), QStringLiteral("guide")},
                  {QStringLiteral("settings.get"), QStringLiteral("resolvedLocale")},
                   {QStringLiteral("i18n.messages"), QStringLiteral("messages")},
                  };
    // defaultLabel is worked out on each call, even when the table has the method.
    return operations.value(method, defaultLabel(method, params));
}
