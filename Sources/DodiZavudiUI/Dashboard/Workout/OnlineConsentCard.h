#pragma once

#include "DodiZavudiUI/Dashboard/Workout/OnlineConsentPrompt.h"

#include <QWidget>

#include <optional>

namespace DodiZavudiUI {

class DashboardButton;

// The one-time question about online content on a workout page: the host's texts over a load and a
// skip button. It shows while a prompt is present, the question is unanswered, and route maps want
// a picture or the workout has extras; an answer on any card hides every card. Between a press and
// the end of its answer the buttons are off, so two quick presses give one answer.
class OnlineConsentCard : public QWidget {
    Q_OBJECT

public:
    explicit OnlineConsentCard(std::optional<QString> extrasKey, QWidget* parent = nullptr);

    bool shows() const;
    bool working() const { return m_working; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void refresh();
    void respond(bool load);
    void setWorking(bool working);

    std::optional<QString> m_extrasKey;
    OnlineContentWatch* m_watch;
    QWidget* m_box;
    DashboardButton* m_load = nullptr;
    DashboardButton* m_skip = nullptr;
    OnlineConsentPromptRef m_shownPrompt;
    bool m_working = false;
};

} // namespace DodiZavudiUI
