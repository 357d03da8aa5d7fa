/*
 * Sets up a settings store over fakes and gives tests a way to drive its coroutines without an
 * event loop of their own. A test queues an answer on the backend, passes the store's task to
 * track(), and then looks at the Tracked value, the store and the recorded calls. The fakes are
 * shared between the fixture and the store, so the test can still steer and inspect them after the
 * store was built.
 */
#pragma once

#include "TestSupport/FakeSettingsBackend.h"
#include "TestSupport/FakeSettingsHost.h"

#include "DodiZavudiKit/Settings/SettingsStore.h"

#include "TestSupport/ManualClock.h"

#include <gtest/gtest.h>

// Follows a task the test does not await: done() once it has finished.
template <typename T> struct Tracked {
    // Shared with the coroutine that fills it, so the slot outlives whichever side goes first: a
    // test may drop or copy its Tracked while the task is still suspended.
    std::shared_ptr<std::optional<T>> value = std::make_shared<std::optional<T>>();
    bool done() const { return value->has_value(); }
    // Dereferences the optional unchecked, so ask done() first.
    const T& result() const { return **value; }
};

namespace TrackDetail {
// Both parameters are taken by value because the coroutine frame must own them; references would
// dangle once track() returns with the task still suspended.
template <typename T> QCoro::Task<> keep(QCoro::Task<T> task, std::shared_ptr<std::optional<T>> value)
{
    // If the task throws, emplace is not reached and done() stays false.
    value->emplace(co_await std::move(task));
}
// A task without a result has nothing to store, so true is put in the slot as the mark of
// completion.
inline QCoro::Task<> keepVoid(QCoro::Task<> task, std::shared_ptr<std::optional<bool>> value)
{
    co_await std::move(task);
    value->emplace(true);
}
} // namespace TrackDetail

// Calls the fake core answered at once have resumed when it returns.
template <typename T> Tracked<T> track(QCoro::Task<T> task)
{
    Tracked<T> tracked;
    TrackDetail::keep<T>(std::move(task), tracked.value);
    // Comes after keep(), which runs at once up to its first suspension; before that there would
    // be no call of this task to settle.
    TestSupport::FakeCore::settleAll();
    return tracked;
}

// Chosen over the template for tasks without a result, where an optional of void could not be
// formed.
inline Tracked<bool> track(QCoro::Task<> task)
{
    Tracked<bool> tracked;
    TrackDetail::keepVoid(std::move(task), tracked.value);
    TestSupport::FakeCore::settleAll();
    return tracked;
}

// Sets two texts and leaves the other fields at their defaults, so a test states just the values
// it depends on.
inline DodiZavudiKit::SettingsSnapshot settingsSnapshot(QString localePreference = QStringLiteral("system"))
{
    DodiZavudiKit::SettingsSnapshot snapshot;
    snapshot.settings.appearance = QStringLiteral("system");
    snapshot.settings.localePreference = std::move(localePreference);
    return snapshot;
}

// A store over a fake backend and a recording host. Texts come back as their keys, except for a few
// with placeholders.
class SettingsStoreTest : public ::testing::Test {
protected:
    using SettingsStore = DodiZavudiKit::SettingsStore;
    using SourceID = DodiZavudiKit::SourceID;

    // These texts carry placeholders so that a test can see which value was filled in; a bare key
    // would hide it.
    static DodiZavudiKit::Messages table()
    {
        return DodiZavudiKit::Messages(QStringLiteral("en"),
            {
                {QStringLiteral("health.settings.deleteAllTrashFailed"), QStringLiteral("trash failed: {folder}")},
                 {QStringLiteral("health.settings.disconnectConfirm"), QStringLiteral("disconnect {name}?")},
                  {QStringLiteral("health.profile.from"), QStringLiteral("from {source}")},
                   {QStringLiteral("health.profile.ftpEstimate"), QStringLiteral("estimate {value} W")},
                    {QStringLiteral("health.layout.section.sleep"), QStringLiteral("Sleep")},
                     {QStringLiteral("health.layout.hide"), QStringLiteral("hide {name}")},
                      {QStringLiteral("macos.error.generic"), QStringLiteral("{app} failed")},
                     });
    }

    static DodiZavudiKit::SettingsSnapshot snapshot(QString localePreference = QStringLiteral("system"))
    {
        return settingsSnapshot(std::move(localePreference));
    }

    // The settings summary, of which the store reads the resolved language.
    static DodiZavudiKit::CoreSettingsSnapshot resolvedLocale(QString locale)
    {
        DodiZavudiKit::CoreSettingsSnapshot settings;
        settings.resolvedAppLocale = std::move(locale);
        return settings;
    }

    // Without a message the field stays nullopt, which a test can tell apart from an empty text.
    static DodiZavudiKit::ActionResult answer(bool ok, std::optional<QString> message = std::nullopt)
    {
        DodiZavudiKit::ActionResult result;
        result.ok = ok;
        result.message = std::move(message);
        return result;
    }

    SettingsStore::Setup setup()
    {
        SettingsStore::Setup setup;
        setup.backend = backend;
        setup.host = host;
        setup.messages = table();
        setup.appName = QStringLiteral("Lumo");
        // Fixed units keep the results independent of the settings of the machine running the
        // tests.
        setup.macUnits = [] {
            return DodiZavudiKit::MacUnitDefaults{QStringLiteral("Centimeters"), true, {}, QStringLiteral("CH")};
        };
        setup.clock = &clock;
        return setup;
    }

    // The store after the snapshot was loaded once.
    void loadSnapshot(const DodiZavudiKit::SettingsSnapshot& loaded = snapshot())
    {
        // The answer has to be queued before the reload, because the task starts running as soon
        // as it is called.
        backend->next(QStringLiteral("snapshot"), loaded);
        // A failed ASSERT leaves this helper but not the calling test, which then goes on with the
        // snapshot not loaded.
        ASSERT_TRUE(track(store->reloadSnapshot()).done());
        // Drops the record of the reload, so a test that checks calls sees just its own.
        backend->clearCalls();
    }

    std::shared_ptr<FakeSettingsBackend> backend = std::make_shared<FakeSettingsBackend>();
    std::shared_ptr<FakeSettingsHost> host = std::make_shared<FakeSettingsHost>();
    Platform::ManualClock clock;
    // Must stay the last member: its initializer calls setup(), which reads backend, host and the
    // address of clock. Members are destroyed in reverse order, so the store also goes before the
    // clock it points to.
    std::unique_ptr<SettingsStore> store = std::make_unique<SettingsStore>(setup());
};
