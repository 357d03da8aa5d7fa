#pragma once

#include <QObject>
#include <QPointer>
#include <QRectF>

#include <optional>

namespace DodiZavudiUI {

class FloatingTipDismissal;
class TextFloatingTooltip;

// Which day's full workouts text the day table shows as a floating tip, if any. One per card.
class DayTableTipState : public QObject {
    Q_OBJECT

public:
    struct Tip {
        QString day;
        QString text;
        QRectF anchor; // the workouts cell in the card's coordinates

        bool operator==(const Tip&) const = default;
    };

    using QObject::QObject;

    // Whether a tip adds anything: a full text that differs from the short one, or a short one cut off
    // in its cell by more than half a point.
    static bool adds(const std::optional<QString>& full, const QString& shortText, double textWidth, double idealWidth);

    const std::optional<Tip>& current() const { return m_current; }
    void show(const Tip& tip);
    // Only the tip of that day goes.
    void hide(const QString& day);
    // The tip of that day follows its cell.
    void move(const QString& day, const QRectF& anchor);
    void clear();

Q_SIGNALS:
    void currentChanged();

private:
    void set(std::optional<Tip> tip);

    std::optional<Tip> m_current;
};

// Draws the state's tip above the whole window, placed by its anchor within the visible page, and
// registers it with the floating-tip registry around the card so scrolling and resizing close it.
class DayTableTip : public QObject {
    Q_OBJECT

public:
    DayTableTip(DayTableTipState& state, QWidget* card);
    ~DayTableTip() override;

private:
    void refresh();

    DayTableTipState& m_state;
    QPointer<QWidget> m_card;
    QPointer<TextFloatingTooltip> m_box;
    FloatingTipDismissal* m_dismissal;
};

} // namespace DodiZavudiUI
