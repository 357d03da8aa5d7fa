/*
 * Connects a JavaScriptCore context to an RPCConnection. The host itself only posts work; the
 * engine's queue object lives on the host's thread and runs that work there in order. A request
 * goes from the connection's send function through post and handleLine into the script, and the
 * script answers through its write function, writeLine and the connection's deliver. onQueue
 * brings the results of start, stop and activeTimers back to the GUI thread's event loop. The
 * engine moves one way, from new to started to stopped, and lines that arrive after the stop are
 * dropped.
 */
#include "DodiZavudiKit/JSCore/JSCoreHost.h"

#include "DodiZavudiKit/JSCore/JSCoreHostError.h"
#include "DodiZavudiKit/JSCore/JSCoreLine.h"
#include "DodiZavudiKit/JSCore/JSCorePlatform.h"
#include "DodiZavudiKit/JSCore/JSHostGlobals.h"
#include "DodiZavudiKit/JSCore/JSTypedArray.h"
#include "Platform/Completion.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>

#include <variant>

namespace DodiZavudiKit {
namespace {

constexpr const char* contextName = "Lumo Health Kern";

// The answer for a request whose handling threw: its id (when it has one) and the exception's name.
std::optional<QByteArray> internalErrorAnswer(const QByteArray& line, const QString& name)
{
    // A line that is no JSON object parses to an empty one, so it has no id and gets no answer. Id
    // 7 with a TypeError gives
    // {"error":{"code":-32603,"message":"TypeError"},"id":7,"jsonrpc":"2.0"}.
    const QJsonObject request = QJsonDocument::fromJson(line).object();
    const QJsonValue id = request.value(QStringLiteral("id"));
    if (!id.isString() && !id.isDouble())
        return std::nullopt;
    const QJsonObject error{{QStringLiteral("code"), -32603}, {QStringLiteral("message"), name}};
    const QJsonObject answer{{QStringLiteral("jsonrpc"), QStringLiteral("2.0")},
                              {QStringLiteral("id"), id}, {QStringLiteral("error"), error}};
    return QJsonDocument(answer).toJson(QJsonDocument::Compact) + '\n';
}

} // namespace

// The queue side: every member below is touched on the host's thread only.
class JSCoreHost::Engine : public std::enable_shared_from_this<Engine> {
public:
    using StartResult = std::variant<std::shared_ptr<RPCConnection>, JSCoreHostError>;

    Engine(QString bundleSource, QStringList prelude, LogFunction log, JSCorePlatform::Sleeper sleeper)
        : m_bundleSource(std::move(bundleSource)), m_prelude(std::move(prelude)), m_log(std::move(log)),
          m_sleeper(std::move(sleeper))
    {
    }

    QObject queue;

    // Queued even when called on the host's own thread, so the work runs after the current work
    // has returned, never inside it.
    void post(std::function<void()> work) { QMetaObject::invokeMethod(&queue, std::move(work), Qt::QueuedConnection); }

    StartResult start(const JSCoreStart& options, std::shared_ptr<RPCConnection> connection);
    // The released connection, for the GUI thread to drop: it is a GUI-thread object.
    std::shared_ptr<RPCConnection> stop();
    int activeTimers() const { return m_globals ? m_globals->activeTimers() : 0; }
    const LogFunction& log() const { return m_log; }
    void handleLine(const QByteArray& bytes);

private:
    static void onException(JSCContext*, JSCException* exception, gpointer self);
    std::optional<JSCoreHostError> failed(const std::optional<QString>& name);
    JSValueHandle startOptions(const JSCoreStart& options, bool& keyFailed);
    void writeLine(const QByteArray& utf8);

    const QString m_bundleSource;
    const QStringList m_prelude;
    const LogFunction m_log;
    const JSCorePlatform::Sleeper m_sleeper;
    JSRef<JSCVirtualMachine> m_machine;
    JSRef<JSCContext> m_context;
    std::shared_ptr<JSHostGlobals> m_globals;
    std::shared_ptr<RPCConnection> m_connection;
    // Both flags only ever go from false to true. Stopping an engine that was never started sets
    // m_stopped alone, and a later start is then refused as stopped.
    bool m_started = false;
    bool m_stopped = false;
    std::optional<QString> m_lastErrorName;
    // Counts exceptions because m_lastErrorName is not cleared: the name alone cannot tell a new
    // exception from an old one.
    int m_exceptions = 0;
};

void JSCoreHost::Engine::onException(JSCContext*, JSCException* exception, gpointer self)
{
    auto* engine = static_cast<Engine*>(self);
    // A thrown value without a name (a string, say) reads as undefined, as its "name" property would.
    const char* name = exception ? jsc_exception_get_name(exception) : nullptr;
    engine->m_lastErrorName = !exception ? QStringLiteral("Error")
: name                                   ? QString::fromUtf8(name)
                                         : QStringLiteral("undefined");
    ++engine->m_exceptions;
    if (engine->m_log)
        engine->m_log(QStringLiteral("jscore.exception"), 0, std::nullopt);
}

std::optional<JSCoreHostError> JSCoreHost::Engine::failed(const std::optional<QString>& name)
{
    // No name means no exception so far. With a name the engine is stopped at once, so another
    // start reports stopped rather than already started.
    if (!name)
        return std::nullopt;
    stop();
    return JSCoreHostError::startFailed(*name);
}

JSCoreHost::Engine::StartResult JSCoreHost::Engine::start(const JSCoreStart& options,
                                                          std::shared_ptr<RPCConnection> connection)
{
    if (m_stopped)
        return JSCoreHostError::stopped();
    if (m_started)
        return JSCoreHostError::alreadyStarted();
    m_started = true;
    m_machine = JSRef<JSCVirtualMachine>::adopt(jsc_virtual_machine_new());
    m_context = JSRef<JSCContext>::adopt(jsc_context_new_with_virtual_machine(m_machine.get()));
    // Pushed before any script runs, so that errors in the prelude are caught too. The handler
    // takes the exception over, so the calls below do not report it and m_lastErrorName is checked
    // after them. It holds a plain pointer to this engine, which is why stop() pops it.
    jsc_context_push_exception_handler(m_context.get(), onException, this, nullptr);
    m_globals = std::make_shared<JSHostGlobals>();
    m_globals->install(m_context.get());
    m_connection = std::move(connection);

    // The prelude runs first, in list order and in the same context, so the bundle can use what it
    // defines. The first script that throws ends the start.
    QStringList scripts = m_prelude;
    scripts.append(m_bundleSource);
    for (const QString& script : scripts) {
        const QByteArray source = script.toUtf8();
        JSRef<JSCValue>::adopt(jsc_context_evaluate(m_context.get(), source.constData(), gssize(source.size())));
        if (auto error = failed(m_lastErrorName))
            return *error;
    }
    // The scripts must leave a global object of this name; an undefined or plain value ends the
    // start with "NoCore".
    auto core = JSValueHandle::adopt(jsc_context_get_value(m_context.get(), "__lhCore"));
    if (!core || !jsc_value_is_object(core.get()))
        return *failed(QStringLiteral("NoCore"));
    bool keyFailed = false;
    const JSValueHandle startOptionsValue = startOptions(options, keyFailed);
    if (keyFailed)
        return *failed(QStringLiteral("DataKeyUnavailable"));
    JSValueHandle::adopt(
        jsc_value_object_invoke_method(core.get(), "start", JSC_TYPE_VALUE, startOptionsValue.get(), G_TYPE_NONE));
    if (auto error = failed(m_lastErrorName))
        return *error;
    return m_connection;
}

JSValueHandle JSCoreHost::Engine::startOptions(const JSCoreStart& options, bool& keyFailed)
{
    JSCContext* context = m_context.get();
    JSValueHandle key = JSValueHandle::adopt(jsc_value_new_null(context));
    // Without a key the script gets null. A key that cannot be turned into an array sets keyFailed
    // instead, and start() gives up before the script could take that null for "no key".
    if (options.dataKey) {
        auto array = JSTypedArray::make(options.dataKey->view(), context);
        keyFailed = !array;
        if (array)
            key = std::move(*array);
    }
    // The functions made here are held by the script's context, which the engine owns; a strong
    // reference would form a cycle and keep the engine alive.
    const std::weak_ptr<Engine> weak = weak_from_this();
    auto write = makeJSFunction(context, "write", [weak](JSCorePlatform::Arguments arguments, JSCContext*) {
        const auto engine = weak.lock();
        if (engine)
            engine->writeLine(arguments.empty() ? QByteArray("undefined") : utf8Of(arguments[0]));
        return JSValueHandle();
    });
    // The engine is checked twice, when the work is posted and when it runs, because a stop may
    // come in between. Work that finds the engine stopped is dropped, as its context is gone by
    // then.
    const auto post = [weak](std::function<void()> work) {
        if (const auto engine = weak.lock())
            engine->post([weak, work = std::move(work)] {
                const auto alive = weak.lock();
                if (alive && !alive->m_stopped)
                    work();
            });
    };
    const std::pair<const char*, JSValueHandle> properties[] = {
        {"native", JSCorePlatform::install(context, post, m_sleeper)},
        {"userData", makeJSString(options.userData.toUtf8(), context)},
        {"appData", makeJSString(options.appData.toUtf8(), context)},
        {"systemLocaleTag", makeJSString(options.systemLocaleTag.toUtf8(), context)},
        {"dataKey", key},
        {"dataKeyUnavailable", JSValueHandle::adopt(jsc_value_new_boolean(context, options.dataKeyUnavailable))},
        {"write", write},
    };
    auto object = JSValueHandle::adopt(jsc_value_new_object(context, nullptr, nullptr));
    for (const auto& [name, value] : properties)
        jsc_value_object_set_property(object.get(), name, value.get());
    return object;
}

void JSCoreHost::Engine::writeLine(const QByteArray& utf8)
{
    // stop() empties m_connection, so lines written after it go nowhere.
    if (m_connection)
        m_connection->deliver(utf8 + '\n');
}

void JSCoreHost::Engine::handleLine(const QByteArray& bytes)
{
    if (m_stopped || !m_context)
        return;
    auto core = JSValueHandle::adopt(jsc_context_get_value(m_context.get(), "__lhCore"));
    if (!core || !jsc_value_is_object(core.get()))
        return;
    const QByteArray line = requestLineText(bytes);
    // A rise in this count during the call shows that this request threw: 3 before and 4 after
    // means an error answer, 3 and 3 means none, even if m_lastErrorName still holds an older
    // name.
    const int exceptionsBefore = m_exceptions;
    const JSValueHandle text = makeJSString(line, m_context.get());
    JSValueHandle::adopt(
        jsc_value_object_invoke_method(core.get(), "handleLine", JSC_TYPE_VALUE, text.get(), G_TYPE_NONE));
    // A request whose handling threw is answered now, not after its time limit.
    if (m_exceptions != exceptionsBefore && m_lastErrorName)
        if (const auto answer = internalErrorAnswer(line, *m_lastErrorName); answer && m_connection)
            m_connection->deliver(*answer);
}

std::shared_ptr<RPCConnection> JSCoreHost::Engine::stop()
{
    if (m_stopped)
        return nullptr;
    // Set first, so that work still waiting in the queue sees the stop. The globals are stopped
    // while the context still exists, the handler is popped before the context is released, and
    // the machine goes after the context that was created in it.
    m_stopped = true;
    if (m_globals) {
        m_globals->stop();
        m_globals.reset();
    }
    if (m_context) {
        jsc_context_pop_exception_handler(m_context.get());
        m_context.reset();
    }
    m_machine.reset();
    if (m_connection)
        m_connection->finish();
    // The move leaves m_connection empty and hands the engine's share to the caller. A second stop
    // returns null.
    return std::move(m_connection);
}

namespace {

// Runs `work` on the engine's queue and resumes the caller from the GUI thread's event loop.
template <typename T, typename Work>
QCoro::Task<T> onQueue(const std::shared_ptr<JSCoreHost::Engine>& engine, Work work)
{
    auto completion = std::make_shared<Platform::Completion<T>>();
    // The captured engine stays alive until the work has run, even if the host is released in the
    // meantime.
    engine->post([engine, completion, pending = std::optional<Work>(std::move(work))]() mutable {
        T result = (*pending)(*engine);
        // What the work holds is released here, before the caller can resume and drop its own share.
        pending.reset();
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [completion, result = std::move(result)]() mutable { completion->complete(std::move(result)); },
            Qt::QueuedConnection);
    });
    co_return co_await completion->wait();
}

} // namespace

JSCoreHost::JSCoreHost(QString bundleSource, QStringList prelude, LogFunction log, JSCorePlatform::Sleeper sleeper)
    : m_thread(std::make_unique<QThread>()),
      m_engine(
          std::make_shared<Engine>(std::move(bundleSource), std::move(prelude), std::move(log), std::move(sleeper)))
{
    // The engine takes the first thread that creates a virtual machine for the process's main thread;
    // that must be this long-lived one, not a host's thread that ends with its host.
    static const bool engineInitialised = [] {
        g_object_unref(jsc_virtual_machine_new());
        return true;
    }();
    Q_UNUSED(engineInitialised);
    m_thread->setObjectName(QStringLiteral("jscore"));
    // A QObject can only be moved away by the thread it lives on, so this is done here, by the
    // creating thread. From now on posted work runs on the host's thread.
    m_engine->queue.moveToThread(m_thread.get());
    m_thread->start();
}

JSCoreHost::~JSCoreHost()
{
    // A long native call ("sleep") may be running on the host's thread: the stop waits behind it there,
    // and the owner does not. The thread ends after the stop and deletes itself; the engine goes with the
    // posted work, on its own thread.
    QThread* thread = m_thread.release();
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    Engine& queued = *m_engine;
    queued.post([engine = std::move(m_engine), thread] {
        std::shared_ptr<RPCConnection> released = engine->stop();
        if (QCoreApplication* app = QCoreApplication::instance())
            QMetaObject::invokeMethod(
                app, [released = std::move(released)] {}, Qt::QueuedConnection);
        thread->quit();
    });
}

// Plain functions around the coroutine: with GCC 12 a coroutine that throws after a suspension may
// destroy its non-trivial locals twice, so the start coroutine keeps none of them.
namespace {

using Engine = JSCoreHost::Engine;

std::function<Engine::StartResult(Engine&)> startWork(const std::shared_ptr<Engine>& host, JSCoreStart options)
{
    // The engine owns the connection and the connection owns this function, so a strong reference
    // would close a cycle.
    const std::weak_ptr<Engine> weak = host;
    auto send = [weak](const QByteArray& line) {
        const auto engine = weak.lock();
        if (!engine)
            return false;
        engine->post([weak, line] {
            if (const auto alive = weak.lock())
                alive->handleLine(line);
        });
        // True means only that the line was queued; handleLine still drops it if the engine has
        // stopped by then.
        return true;
    };
    auto connection = std::make_shared<RPCConnection>(send, host->log());
    return [options = std::move(options), connection](Engine& engine) { return engine.start(options, connection); };
}

std::shared_ptr<RPCConnection> connectionOrThrow(const JSCoreHost::Engine::StartResult& result)
{
    if (const auto* error = std::get_if<JSCoreHostError>(&result))
        throw *error;
    return std::get<std::shared_ptr<RPCConnection>>(result);
}

} // namespace

QCoro::Task<std::shared_ptr<RPCConnection>> JSCoreHost::start(JSCoreStart options)
{
    co_return connectionOrThrow(
        co_await onQueue<Engine::StartResult>(m_engine, startWork(m_engine, std::move(options))));
}

QCoro::Task<> JSCoreHost::stop()
{
    // The released connection travels back as the result, so it reaches the GUI thread instead of
    // being dropped inside the work.
    co_await onQueue<std::shared_ptr<RPCConnection>>(m_engine, [](Engine& engine) { return engine.stop(); });
}

QCoro::Task<int> JSCoreHost::activeTimers()
{
    // Waits behind work already queued, so the count is taken after earlier requests were handled;
    // it is 0 before a start and after a stop.
    co_return co_await onQueue<int>(m_engine, [](Engine& engine) { return engine.activeTimers(); });
}

} // namespace DodiZavudiKit
