/*
 * Wires the feedback controller to the model's services through callbacks. One callback asks the
 * core for a draft, another composes a draft without the core from the same version, system and
 * architecture values, and the rest open a link, copy text and supply hint texts. Callbacks that
 * read model state hold a guarded pointer and test it on each call, since the controller may
 * outlive the model.
 */
#include "DodiZavudiApp/CoreModel.h"

#include "DodiZavudiKit/App/Feedback/FeedbackController.h"
#include "DodiZavudiKit/App/Feedback/FeedbackHints.h"
#include "DodiZavudiKit/App/Feedback/FeedbackMail.h"
#include "DodiZavudiKit/App/Identity/AppInfo.h"
#include "DodiZavudiKit/Core/Client/CoreClient.h"
#include "DodiZavudiKit/Texts/FallbackTexts.h"

#include "Platform/BundleInfo.h"

#include <QPointer>

namespace DodiZavudiApp {

using namespace DodiZavudiKit;
using namespace std::chrono_literals;

std::unique_ptr<FeedbackController> CoreModel::makeFeedbackController(std::function<void(const QString&)> notify)
{
    QPointer<CoreModel> self(this);
    CoreProcess* process = m_process.get();
    // Reads the locale on each call, so one that is cached later still counts; once the model is
    // gone the language is de.
    auto language = [self] {
        return self ? FallbackTexts::language(self->launchCache().appLocale(), self->preferredLanguages())
                    : QStringLiteral("de");
    };
    FeedbackController::Compose compose = [self, process](const AppInfo& info) -> QCoro::Task<FeedbackDraft> {
        // Must come before process is used, because that raw pointer was taken from the model's
        // m_process.
        if (!self)
            throw std::runtime_error("model gone");
        const CoreClient client(co_await process->connection());
        co_return co_await client.feedbackCompose(info.version, info.macos, info.arch, 30s);
    };
    FeedbackController::Fallback fallback = [self, language](const AppInfo& info) {
        const QString lang = language();
        // Without a cached locale the language stands in for it: if the language is de, draft gets
        // de for both.
        const std::optional<QString> locale = self ? self->launchCache().appLocale() : std::nullopt;
        return FeedbackMail::draft(info.version, info.macos, info.arch, locale.value_or(lang), lang);
    };
    Platform::Workspace* workspace = m_setup.workspace;
    Platform::Pasteboard* pasteboard = m_setup.pasteboard;
    auto text = FeedbackHints::provider(
        [self]() -> std::optional<Messages> { return self ? self->messages() : std::nullopt; }, language);
    return std::make_unique<FeedbackController>(
        std::move(compose), std::move(fallback), [workspace](const QUrl& url) { return workspace->open(url); },
        [pasteboard](const QString& copied) { pasteboard->setText(copied); }, std::move(text),
        AppInfo::current(Platform::BundleInfo::main()), std::move(notify));
}

} // namespace DodiZavudiApp
