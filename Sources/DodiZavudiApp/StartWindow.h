#pragma once

#include "DodiZavudiKit/Texts/CoreOrFallbackText.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace DodiZavudiApp {

class CoreModel;

// Where the dashboard content goes once the stores exist; until the dashboard page is built, a
// placeholder over the store.
QWidget* makeDashboardContent(CoreModel& model, QWidget* parent);

// The main window until the app shell exists: a state line while the core starts, prepares or
// failed (with Retry), then the dashboard content.
class StartWindow : public QWidget {
    Q_OBJECT

public:
    explicit StartWindow(CoreModel& model, QWidget* parent = nullptr);

    QString stateLine() const;
    bool showsRetry() const;
    bool showsContent() const { return m_content != nullptr; }

private:
    void update();
    DodiZavudiKit::CoreOrFallbackText texts() const;

    CoreModel& m_model;
    QVBoxLayout* m_layout;
    QLabel* m_state;
    QPushButton* m_retry;
    QWidget* m_content = nullptr;
};

} // namespace DodiZavudiApp
