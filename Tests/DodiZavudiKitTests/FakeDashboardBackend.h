#pragma once

#include "DodiZavudiKit/Backends/DashboardBackend.h"

#include <coroutine>
#include <memory>

namespace TestSupport {

// A backend whose calls wait until the test answers them, in any order. Each call is recorded with
// its method name and its parameters as the core client would send them. Methods given an automatic
// answer complete at once.
class FakeDashboardBackend final : public DodiZavudiKit::DashboardBackend {
public:
    using JSONValue = DodiZavudiKit::JSONValue;

    struct Call {
        QString method;
        JSONValue params;
        std::optional<JSONValue> answer;
        std::exception_ptr error;
        bool done = false;
        std::coroutine_handle<> waiter;
    };

    // Pending and finished calls, oldest first.
    QList<std::shared_ptr<Call>> calls;

    void autoAnswer(const QString& method, JSONValue answer) { m_autoAnswers.insert(method, std::move(answer)); }

    QStringList methods() const
    {
        QStringList names;
        for (const auto& call : calls)
            names.append(call->method);
        return names;
    }

    // The n-th call (counting from 0) of that method.
    std::shared_ptr<Call> call(const QString& method, qsizetype n = 0) const
    {
        for (const auto& candidate : calls)
            if (candidate->method == method && n-- == 0)
                return candidate;
        return nullptr;
    }

    qsizetype count(const QString& method) const { return methods().count(method); }

    static void answer(const std::shared_ptr<Call>& call, JSONValue value)
    {
        call->answer = std::move(value);
        finish(call);
    }
    static void answerJSON(const std::shared_ptr<Call>& call, const QString& json)
    {
        answer(call, JSONValue::parse(json.toUtf8()));
    }
    template <typename Error> static void fail(const std::shared_ptr<Call>& call, Error error)
    {
        call->error = std::make_exception_ptr(std::move(error));
        finish(call);
    }

    QCoro::Task<DodiZavudiKit::DashboardView> dashboard(qint64 days, std::optional<DodiZavudiKit::CompareRequest> compare,
                                                        bool editing, DodiZavudiKit::TimeLimit limit) override;
    QCoro::Task<DodiZavudiKit::DashboardView> dashboardWithWidgets(qint64 days,
                                                                   std::optional<DodiZavudiKit::CompareRequest> compare,
                                                                   bool editing, bool widgets,
                                                                   DodiZavudiKit::TimeLimit limit) override;
    QCoro::Task<DodiZavudiKit::DashboardLayout> setLayout(DodiZavudiKit::DashboardLayout layout,
                                                          DodiZavudiKit::TimeLimit limit) override;
    QCoro::Task<std::optional<DodiZavudiKit::DayBriefView>> dayBrief(qint64 days, QString day,
                                                                     std::optional<DodiZavudiKit::ChartTopic> topic,
                                                                     DodiZavudiKit::TimeLimit limit) override;
    QCoro::Task<DodiZavudiKit::WelcomeStatus> welcomeStatus(DodiZavudiKit::TimeLimit limit) override;
    QCoro::Task<> welcomeDone(DodiZavudiKit::TimeLimit limit) override;
    QCoro::Task<> startDemo(DodiZavudiKit::TimeLimit limit) override;
    QCoro::Task<> stopDemo(DodiZavudiKit::TimeLimit limit) override;
    QCoro::Task<DodiZavudiKit::UnitsState> units(DodiZavudiKit::MacUnitDefaults mac,
                                                 DodiZavudiKit::TimeLimit limit) override;
    QCoro::Task<DodiZavudiKit::ActionResult> action(QString name, std::optional<JSONValue> payload,
                                                    DodiZavudiKit::FolderChoice folder,
                                                    DodiZavudiKit::TimeLimit limit) override;
    QCoro::Task<std::optional<DodiZavudiKit::ChartFocusView>> chartFocus(qint64 days,
                                                                         std::optional<DodiZavudiKit::CompareRequest> compare,
                                                                         DodiZavudiKit::ChartFocusRequest request,
                                                                         DodiZavudiKit::TimeLimit limit) override;
    QCoro::Task<std::optional<DodiZavudiKit::ChartFocusStats>> chartFocusStats(qint64 days,
                                                          std::optional<DodiZavudiKit::CompareRequest> compare,
                                                          DodiZavudiKit::ChartFocusRequest request, qint64 start,
                                                          qint64 end, DodiZavudiKit::TimeLimit limit) override;
    QCoro::Task<std::optional<DodiZavudiKit::WorkoutSummaryView>>
    workoutDetail(qint64 days, std::optional<DodiZavudiKit::CompareRequest> compare, QString start,
                  DodiZavudiKit::TimeLimit limit) override;
    QCoro::Task<std::optional<DodiZavudiKit::SportCalendarView>> sportCalendar(qint64 days,
                                                        std::optional<DodiZavudiKit::CompareRequest> compare,
                                                        QString sport, DodiZavudiKit::TimeLimit limit) override;
    QCoro::Task<std::optional<JSONValue>> trainingHome(qint64 days, std::optional<DodiZavudiKit::CompareRequest> compare,
                                                       DodiZavudiKit::TimeLimit limit) override;
    QCoro::Task<bool> workoutExtras(QString key, DodiZavudiKit::TimeLimit limit) override;
    QCoro::Task<> holdCoreRestart() override;
    QCoro::Task<> releaseCoreRestart() override;

private:
    struct Awaiter {
        std::shared_ptr<Call> call;
        bool await_ready() const noexcept { return call->done; }
        void await_suspend(std::coroutine_handle<> handle) { call->waiter = handle; }
        JSONValue await_resume() const
        {
            if (call->error)
                std::rethrow_exception(call->error);
            return call->answer.value_or(JSONValue());
        }
    };

    static void finish(const std::shared_ptr<Call>& call)
    {
        call->done = true;
        if (const std::coroutine_handle<> waiter = std::exchange(call->waiter, nullptr))
            waiter.resume();
    }

    Awaiter record(const QString& method, JSONValue params);

    QHash<QString, JSONValue> m_autoAnswers;
};

} // namespace TestSupport
