#pragma once

#include "DodiZavudiKit/App/Updates/WhatsNew.h"

#include <QWidget>

#include <functional>

class QScrollArea;

namespace DodiZavudiKit {
class SettingsStore;
}

namespace DodiZavudiApp {

// The release notes of an update above the settings page: a title, the bullet points in the texts'
// language (scrolling beyond 180 points) and a button that dismisses the card.
class WhatsNewCard : public QWidget {
    Q_OBJECT

public:
    static constexpr int maximumNotesHeight = 180;

    WhatsNewCard(const DodiZavudiKit::WhatsNewEntry& entry, DodiZavudiKit::SettingsStore& store,
                 std::function<void()> dismiss, QWidget* parent = nullptr);

    // The shown bullet lines, each "• " and the item.
    QStringList lines() const;
    int notesHeight() const;
    // The notes' height: their measured height clamped to 1 … 180.
    static int notesHeight(int contentHeight);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void fitNotes();

    QWidget* m_notes;
    QScrollArea* m_scroll;
};

} // namespace DodiZavudiApp
