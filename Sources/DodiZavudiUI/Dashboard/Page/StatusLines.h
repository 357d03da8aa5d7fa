#pragma once

#include "DodiZavudiKit/Models/Dashboard/DashboardView.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardText.h"

#include <QMarginsF>
#include <QWidget>

#include <functional>

class QHBoxLayout;

namespace DodiZavudiKit {
class DashboardStore;
}

namespace DodiZavudiUI {

class DashboardButton;

// The status lines' look: a line's text and its button, and the busy line on the card colour.
struct StatusLinesStyle {
    static constexpr qreal textSize = 12;
    // Between a line's text and its button.
    static constexpr qreal buttonGap = 4;
    static constexpr qreal linkRingRadius = 3;
    // Between the error line and the sync line.
    static constexpr qreal lineSpacing = 16;
    static constexpr qreal closeSize = 12;
    // The sync line's close button's opacity.
    static constexpr double closeOpacity = 0.6;
    static constexpr QMarginsF busyPadding{12, 9, 12, 9};
    static constexpr qreal busySpacing = 8;
    static constexpr qreal busyTextSize = 12.8;
    static constexpr qreal busyRadius = 10;
};

// A small status line: a selectable 12-point text and, after it, its button; wraps in height.
class StatusTextLine : public QWidget {
    Q_OBJECT

public:
    StatusTextLine(DashboardText::Role color, QWidget* parent = nullptr);

    DashboardText* text() const { return m_text; }
    void setText(const QString& text);
    void setColor(DashboardText::Role color) { m_text->setColorRole(color); }
    void addButton(QWidget* button);

private:
    DashboardText* m_text;
    QHBoxLayout* m_layout;
};

// The demo data's line: its text and either the host's connect action or the stop button.
class DemoLine : public StatusTextLine {
    Q_OBJECT

public:
    DemoLine(DodiZavudiKit::DashboardStore& store, std::function<void()> onConnectHealth, QWidget* parent = nullptr);
    void show(const DodiZavudiKit::DemoBanner& demo);
    DashboardButton* button() const { return m_button; }

private:
    void refresh();

    DodiZavudiKit::DashboardStore& m_store;
    DashboardButton* m_button;
};

// The load error with its retry and the sync outcome with its close button, either or both.
class MessageLines : public QWidget {
    Q_OBJECT

public:
    explicit MessageLines(DodiZavudiKit::DashboardStore& store, QWidget* parent = nullptr);
    void refresh();

private:
    // The buttons' texts, again whenever the text table is reloaded.
    void retitle();

    DodiZavudiKit::DashboardStore& m_store;
    StatusTextLine* m_error;
    DashboardButton* m_retry;
    StatusTextLine* m_sync;
    DashboardButton* m_close;
};

// A spinner and what the store is busy with, on the card colour.
class BusyLine : public QWidget {
    Q_OBJECT

public:
    explicit BusyLine(QWidget* parent = nullptr);
    void setText(const QString& text);
    QString text() const { return m_text->text(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    DashboardText* m_text;
};

} // namespace DodiZavudiUI
