/*
 * Keeps each settings request suspended as a recorded call, so a test can inspect its arguments
 * and decide when and how it ends. The overrides only turn their arguments into JSON and hand over
 * to `wait`, which settles the call from a prepared outcome or suspends its coroutine. `answer`
 * and `fail` both go through `settle`, which resumes that coroutine on the test's own stack.
 * Prepared outcomes are looked up only when a call starts, so they must be in place before it;
 * later ones leave a waiting call waiting.
 */
#pragma once

#include "DodiZavudiKit/Backends/RPCError.h"
#include "DodiZavudiKit/Backends/SettingsBackend.h"

#include <gtest/gtest.h>

#include <any>
#include <coroutine>

// A settings backend whose calls wait until the test answers them, in any order. Each call is
// recorded with a label (the action's name for actions, else the operation's name) and its
// arguments written as JSON. `always` answers every later call of a label at once.
class FakeSettingsBackend final : public DodiZavudiKit::SettingsBackend {
public:
    using JSONValue = DodiZavudiKit::JSONValue;
    using RPCError = DodiZavudiKit::RPCError;

    struct Call {
        QString label;
        JSONValue params;
        // Only recorded for the test to check: no timer runs here, so a call with a timeout waits
        // as long as one without.
        Timeout timeout;
        // Must hold exactly the result type of the operation, as `std::any` converts nothing: a
        // string literal given for a `QString` result counts as a wrong answer.
        std::any answer;
        std::exception_ptr error;
        bool settled = false;
        // Null until the coroutine suspends, and null again once `settle` has taken it, so a
        // handle is resumed once at most.
        std::coroutine_handle<> waiter;
    };

    QStringList labels() const
    {
        QStringList out;
        for (const auto& call : m_calls)
            out.append(call->label);
        return out;
    }
    // The index counts from the oldest call since the last `clearCalls`. The reference stays good
    // while the list grows, because the list holds pointers to the calls.
    const Call& call(qsizetype index) const { return *m_calls.at(index); }
    const Call& last(const QString& label) const
    {
        // Searched from the newest call back, settled or not.
        for (auto it = m_calls.rbegin(); it != m_calls.rend(); ++it)
            if ((*it)->label == label)
                return **it;
        throw std::out_of_range("no such call");
    }
    qsizetype count(const QString& label) const { return labels().count(label); }
    qsizetype pending() const
    {
        return std::count_if(m_calls.begin(), m_calls.end(), [](const auto& call) { return !call->settled; });
    }
    // Also drops calls that still wait: their coroutines keep them alive, but `settle` no longer
    // finds them, so they can't be answered after this.
    void clearCalls() { m_calls.clear(); }

    // Answers the first waiting call of the label; false when none waits.
    template <typename T> bool answer(const QString& label, T value) { return settle(label, std::any(std::move(value)), {}); }
    bool fail(const QString& label, const RPCError& error) { return settle(label, {}, std::make_exception_ptr(error)); }

    // Answers the next call of the label at once, before any `always`.
    template <typename T> void next(const QString& label, T value) { m_next[label].append({std::any(std::move(value)), {}}); }
    template <typename T> void always(const QString& label, T value) { m_always[label] = {std::any(std::move(value)), {}}; }
    // Shares one slot per label with `always`: whichever of the two was set last counts.
    void alwaysFail(const QString& label, const RPCError& error) { m_always[label] = {{}, std::make_exception_ptr(error)}; }
    void stopAlways(const QString& label) { m_always.remove(label); }

    QCoro::Task<DodiZavudiKit::SettingsSnapshot> snapshot(Timeout timeout) override
    {
        return wait<DodiZavudiKit::SettingsSnapshot>(QStringLiteral("snapshot"), {}, timeout);
    }
    QCoro::Task<DodiZavudiKit::ActionResult> action(QString name, std::optional<JSONValue> payload,
                                                    DodiZavudiKit::FolderChoice folder, Timeout timeout) override
    {
        // The name is copied, not moved, because it is needed again as the label below.
        const JSONValue params = DodiZavudiKit::SettingsActionParams{name, std::move(payload), std::move(folder)}.encode();
        return wait<DodiZavudiKit::ActionResult>(name, params, timeout);
    }
    QCoro::Task<DodiZavudiKit::ActionResult> withingsComplete(QString url, Timeout timeout) override
    {
        return wait<DodiZavudiKit::ActionResult>(QStringLiteral("withingsComplete"), object({{"url", url}}), timeout);
    }
    QCoro::Task<DodiZavudiKit::UnitsState> units(DodiZavudiKit::MacUnitDefaults mac, Timeout timeout) override
    {
        return wait<DodiZavudiKit::UnitsState>(QStringLiteral("units"), object({{"mac", mac.encode()}}), timeout);
    }
    QCoro::Task<DodiZavudiKit::UnitsState> setUnits(DodiZavudiKit::MacUnitDefaults mac, DodiZavudiKit::UnitChoices choices,
                                                    Timeout timeout) override
    {
        return wait<DodiZavudiKit::UnitsState>(QStringLiteral("setUnits"),
                                               object({{"mac", mac.encode()}, {"choices", choices.encode()}}), timeout);
    }
    QCoro::Task<DodiZavudiKit::ProfileFields> profile(Timeout timeout) override
    {
        return wait<DodiZavudiKit::ProfileFields>(QStringLiteral("profile"), {}, timeout);
    }
    QCoro::Task<DodiZavudiKit::ProfileFields> setProfile(DodiZavudiKit::ManualProfilePatch patch, Timeout timeout) override
    {
        return wait<DodiZavudiKit::ProfileFields>(QStringLiteral("setProfile"), patch.encode(), timeout);
    }
    QCoro::Task<DodiZavudiKit::ProfileParseResult> parseProfile(DodiZavudiKit::ProfileNumberField field, QString input,
                                                                DodiZavudiKit::HeightUnit heightUnit, Timeout timeout) override
    {
        using DodiZavudiKit::rawValue;
        return wait<DodiZavudiKit::ProfileParseResult>(
            QStringLiteral("parseProfile"),
            object({{"field", rawValue(field)}, {"input", input}, {"heightUnit", rawValue(heightUnit)}}), timeout);
    }
    QCoro::Task<DodiZavudiKit::DashboardLayout> layout(Timeout timeout) override
    {
        return wait<DodiZavudiKit::DashboardLayout>(QStringLiteral("layout"), {}, timeout);
    }
    QCoro::Task<DodiZavudiKit::DashboardLayout> setLayout(DodiZavudiKit::DashboardLayout layout, Timeout timeout) override
    {
        return wait<DodiZavudiKit::DashboardLayout>(QStringLiteral("setLayout"), layout.encode(), timeout);
    }
    QCoro::Task<DodiZavudiKit::LocaleResult> setLocale(QString preference, Timeout timeout) override
    {
        return wait<DodiZavudiKit::LocaleResult>(QStringLiteral("setLocale"), object({{"preference", preference}}), timeout);
    }
    QCoro::Task<DodiZavudiKit::SettingsGuide> guide(Timeout timeout) override
    {
        return wait<DodiZavudiKit::SettingsGuide>(QStringLiteral("guide"), {}, timeout);
    }
    QCoro::Task<QString> resolvedLocale(Timeout timeout) override
    {
        return wait<QString>(QStringLiteral("resolvedLocale"), {}, timeout);
    }
    QCoro::Task<DodiZavudiKit::Messages> messages(QString locale) override
    {
        // This operation takes no timeout, so the call records none.
        return wait<DodiZavudiKit::Messages>(QStringLiteral("messages"), object({{"locale", locale}}), std::nullopt);
    }

private:
    struct Outcome {
        std::any answer;
        std::exception_ptr error;
    };

    // Holds a plain pointer: the waiting coroutine keeps the call alive, and an awaiter without a
    // destructor is safe from GCC 12 destroying an awaited temporary twice.
    struct Awaiter {
        Call* call;
        // A call settled from a prepared outcome doesn't suspend at all: its caller gets a task
        // that is already finished.
        bool await_ready() const noexcept { return call->settled; }
        void await_suspend(std::coroutine_handle<> handle) { call->waiter = handle; }
        void await_resume() const noexcept {}
    };

    static JSONValue object(std::initializer_list<std::pair<const char*, JSONValue>> members)
    {
        JSONValue::Object out;
        for (const auto& [key, value] : members)
            out.insert(QString::fromLatin1(key), value);
        return JSONValue(std::move(out));
    }

    // Takes its arguments by value because the overrides are plain functions whose locals end when
    // they return the task; references would dangle once the coroutine suspends.
    template <typename T> QCoro::Task<T> wait(QString label, JSONValue params, Timeout timeout)
    {
        auto call = std::make_shared<Call>();
        call->label = label;
        call->params = std::move(params);
        call->timeout = timeout;
        // Queued outcomes are used up in order, then the standing one takes over: after next(1),
        // next(2) and always(3), four calls get 1, 2, 3 and 3. A used-up queue stays in the hash
        // as an empty list, hence the second check.
        if (auto queued = m_next.find(label); queued != m_next.end() && !queued->isEmpty()) {
            const Outcome outcome = queued->takeFirst();
            call->answer = outcome.answer;
            call->error = outcome.error;
            call->settled = true;
        } else if (const auto it = m_always.constFind(label); it != m_always.constEnd()) {
            call->answer = it->answer;
            call->error = it->error;
            call->settled = true;
        }
        // Recorded before the wait, since `settle` can reach a suspended call only through this
        // list; calls answered at once are listed too.
        m_calls.append(call);
        co_await Awaiter{call.get()};
        if (call->error)
            std::rethrow_exception(call->error);
        // The pointer form gives null for another type instead of throwing, so the failure below
        // can name the label.
        const T* value = std::any_cast<T>(&call->answer);
        if (!value) {
            ADD_FAILURE() << "answer of the wrong type for " << label.toStdString();
            // Ends the coroutine with an error its caller can handle, as there is no value to
            // return.
            throw RPCError(-99, QStringLiteral("WrongTestAnswer"));
        }
        co_return *value;
    }

    bool settle(const QString& label, std::any answer, std::exception_ptr error)
    {
        // Oldest first: with two waiting calls of one label, the first answer goes to the earlier
        // one.
        for (const auto& call : m_calls) {
            if (call->settled || call->label != label)
                continue;
            call->answer = std::move(answer);
            call->error = std::move(error);
            // Set before resuming, so that code run by the resumption which answers the same label
            // reaches the next call and not this one again.
            call->settled = true;
            // Runs the waiting code up to its next suspension before `settle` returns, so a test
            // can check the effects right after answering. That code may append calls to the list
            // being walked, which is why the loop is left straight afterwards.
            if (call->waiter)
                std::exchange(call->waiter, {}).resume();
            return true;
        }
        return false;
    }

    QList<std::shared_ptr<Call>> m_calls;
    QHash<QString, Outcome> m_always;
    QHash<QString, QList<Outcome>> m_next;
};
