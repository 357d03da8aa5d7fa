#pragma once

#include "BramwickUI/ClickableControl.h"
#include "BramwickUICore/Colour/DynamicColor.h"

#include <QVariant>

#include <optional>

namespace BramwickUI {

using BramwickUICore::DynamicColor;

class BusySpinner;

// The selection shared by a sidebar's rows: a value the owner sets, and one signal per user choice
// (also when the row chosen is already selected).
class SideSelection : public QObject {
    Q_OBJECT

public:
    explicit SideSelection(QVariant value = {}, QObject* parent = nullptr) : QObject(parent), m_value(std::move(value))
    {
    }
    const QVariant& value() const { return m_value; }
    void setValue(const QVariant& value);
    void choose(const QVariant& value);

Q_SIGNALS:
    void valueChanged(const QVariant& value);
    void chosen(const QVariant& value);

private:
    QVariant m_value;
};

// A selectable sidebar row: symbol, title and one accessory, the first that applies of a busy
// indicator, a count and a coloured dot.
class SideItem : public ClickableControl {
    Q_OBJECT

public:
    enum class Accessory { none, busy, count, dot };

    SideItem(const QString& title, const QString& symbol, QVariant value, SideSelection* selection,
             std::optional<qint64> count = std::nullopt, std::optional<DynamicColor> dot = std::nullopt,
             bool busy = false, const std::optional<QString>& hint = std::nullopt, QWidget* parent = nullptr);

    bool isOn() const;
    Accessory accessory() const;
    QString hint() const { return m_hint.value_or(QString()); }

    QSize sizeHint() const override;
    void addAccessibleState(QAccessible::State& state) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QString m_title;
    QString m_symbol;
    QVariant m_value;
    SideSelection* m_selection;
    std::optional<qint64> m_count;
    std::optional<DynamicColor> m_dot;
    bool m_busy;
    std::optional<QString> m_hint;
    BusySpinner* m_spinner = nullptr;
};

} // namespace BramwickUI
