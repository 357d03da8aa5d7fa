#pragma once

#include "DodiZavudiUI/Dashboard/Workout/OnlineConsentPrompt.h"

#include <QMarginsF>
#include <QWidget>

#include <optional>

namespace DodiZavudiUI {

class DashboardButton;

struct OnlineConsentCardStyle {
    // Above the card while it shows.
    static constexpr qreal top = 10;
    static constexpr qreal radius = 10;
    static constexpr qreal borderWidth = 1;
    // The border: the accent at this share of its alpha.
    static constexpr double borderShare = 0.35;
    static constexpr QMarginsF padding{13, 11, 13, 11};
    static constexpr qreal spacing = 4;
    static constexpr qreal textSize = 12.8;
    static constexpr qreal noteSize = 11.5;
    // Above the buttons, and between them.
    static constexpr qreal buttonsGap = 5;
    static constexpr qreal buttonSpacing = 8;
};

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
