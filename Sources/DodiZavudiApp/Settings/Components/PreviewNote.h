#pragma once

#include <QWidget>

namespace DodiZavudiKit {
class SettingsStore;
}

namespace DodiZavudiApp {

// The preview badge beside a note, for the sources the store counts as previews.
class PreviewNote : public QWidget {
    Q_OBJECT

public:
    PreviewNote(DodiZavudiKit::SettingsStore& store, const QString& noteKey, QWidget* parent = nullptr);
};

} // namespace DodiZavudiApp
