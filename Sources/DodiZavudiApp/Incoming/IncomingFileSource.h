#pragma once

#include "DodiZavudiKit/App/Incoming/IncomingFileStatus.h"
#include "DodiZavudiKit/Texts/Messages.h"

#include <QObject>

#include <memory>

#include <optional>

namespace DodiZavudiKit {
class SettingsStore;
}

namespace DodiZavudiApp {

class CoreModel;

// What the incoming-file window reads: the status of the files, the core's texts and the settings
// store once it exists, with a signal for each of the latter two.
class IncomingFileSource : public QObject {
    Q_OBJECT

public:
    virtual DodiZavudiKit::IncomingFileStatus& status() = 0;
    virtual const std::optional<DodiZavudiKit::Messages>& messages() const = 0;
    virtual DodiZavudiKit::SettingsStore* settings() const = 0;
    virtual QString appName() const = 0;

    // The core model's.
    static std::unique_ptr<IncomingFileSource> of(CoreModel& model);

Q_SIGNALS:
    void messagesChanged();
    void settingsMade();
};

} // namespace DodiZavudiApp
