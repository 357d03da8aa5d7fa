#pragma once

#include <QWidget>

class QScrollArea;
class QVBoxLayout;

namespace DodiZavudiKit {
class SettingsStore;
}

namespace DodiZavudiApp {

// The frame of every settings page: the shared-store and notice bars at the top, pushing the form
// down rather than covering it, and the page's sections below in a scrolling grouped form.
class SettingsPage : public QWidget {
    Q_OBJECT

public:
    explicit SettingsPage(DodiZavudiKit::SettingsStore& store, QWidget* parent = nullptr);

    DodiZavudiKit::SettingsStore& store() const { return m_store; }
    // Appends a section (or any widget) to the form.
    void addSection(QWidget* section);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    DodiZavudiKit::SettingsStore& m_store;
    QScrollArea* m_scroll;
    QVBoxLayout* m_form;
};

} // namespace DodiZavudiApp
