#pragma once

#include "BramwickTokens/FamilyApp.h"
#include "BramwickUI/ClickableControl.h"

#include <QList>
#include <QUrl>
#include <QWidget>

#include <optional>

namespace BramwickUI {

class FamilyTextLine;

// A group title of the family sidebar, in capitals.
class FamilySideGroup : public QWidget, public KitAccessible {
    Q_OBJECT

public:
    explicit FamilySideGroup(const QString& title, QWidget* parent = nullptr);
    QAccessible::Role accessibleRole() const override { return QAccessible::Heading; }

private:
    FamilyTextLine* m_title;
};

// A selectable entry of the family sidebar: a symbol, a title and an optional count in plain digits.
class FamilySideItem : public ClickableControl {
    Q_OBJECT

public:
    FamilySideItem(const QString& title, const QString& symbol, const QString& value,
                   std::optional<qint64> count = std::nullopt, QWidget* parent = nullptr);

    const QString& value() const { return m_value; }
    bool isSelected() const { return m_selected; }
    void setSelection(const std::optional<QString>& selection);
    QColor countColour() const;
    QString countText() const;

    QSize sizeHint() const override;
    QAccessible::Role accessibleRole() const override { return QAccessible::ListItem; }
    void addAccessibleState(QAccessible::State& state) const override;

Q_SIGNALS:
    void picked(const QString& value);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_title;
    QString m_symbol;
    QString m_value;
    std::optional<qint64> m_count;
    bool m_selected = false;
};

// A family sidebar of its own, 220 points wide: a strip to drag the window by, the app header with its
// status, the app's groups and items (given once, at the start), and the maker's mark at the foot.
class FamilySidebar : public QWidget {
    Q_OBJECT

public:
    static constexpr int width = 220;

    FamilySidebar(BramwickTokens::FamilyApp app, const QString& name, std::optional<QString> status,
                  std::optional<QUrl> footerURL, bool bandAbove, const QList<QWidget*>& content = {},
                  QWidget* parent = nullptr);

    // 14 points while the day band is shown above the sidebar, else room for the title-bar buttons.
    static int topStripHeight(bool bandAbove, const std::optional<QString>& dayBand);

    // Marks the item of that value selected, all others not.
    void setSelection(const std::optional<QString>& selection);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void refreshStrip();

    bool m_bandAbove;
    QWidget* m_strip;
};

} // namespace BramwickUI
