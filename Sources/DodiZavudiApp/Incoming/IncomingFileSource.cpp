/*
 * Adapts the core model to the interface the incoming-file window reads. Each getter asks the
 * model afresh, so a store or texts that arrive later are seen without any copy to update.
 */
#include "DodiZavudiApp/Incoming/IncomingFileSource.h"

#include "DodiZavudiApp/CoreModel.h"

namespace DodiZavudiApp {

namespace {

class ModelSource final : public IncomingFileSource {
public:
    explicit ModelSource(CoreModel& model) : m_model(model)
    {
        // Signals are connected to signals: the model's are passed on under the interface's names.
        connect(&model, &CoreModel::messagesChanged, this, &IncomingFileSource::messagesChanged);
        connect(&model, &CoreModel::storesMade, this, &IncomingFileSource::settingsMade);
    }

    DodiZavudiKit::IncomingFileStatus& status() override { return m_model.incomingStatus(); }
    const std::optional<DodiZavudiKit::Messages>& messages() const override { return m_model.messages(); }
    DodiZavudiKit::SettingsStore* settings() const override { return m_model.settings(); }
    QString appName() const override { return m_model.appName(); }

private:
    // Held by reference, so the model must outlive this source.
    CoreModel& m_model;
};

} // namespace

std::unique_ptr<IncomingFileSource> IncomingFileSource::of(CoreModel& model)
{
    return std::make_unique<ModelSource>(model);
}

} // namespace DodiZavudiApp
