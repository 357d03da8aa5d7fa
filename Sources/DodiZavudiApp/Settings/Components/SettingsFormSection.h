#pragma once

#include <QWidget>

class QHBoxLayout;
class QVBoxLayout;

namespace DodiZavudiApp {

// One section of a grouped settings form: an optional header above a rounded card whose rows are
// parted by hairlines, and an optional footer below it.
class SettingsFormSection : public QWidget {
    Q_OBJECT

public:
    explicit SettingsFormSection(QWidget* header = nullptr, QWidget* parent = nullptr);
    // A section whose header is a plain title.
    static SettingsFormSection* titled(const QString& title, QWidget* parent = nullptr);
    // The title as the form section's header draws it.
    static QWidget* headerText(const QString& title);
    // A row of the controls at the trailing edge, after flexible space.
    static QWidget* trailingRow(const QList<QWidget*>& controls);

    void addRow(QWidget* row);
    // The label on the left, the control on the right.
    QWidget* addRow(const QString& label, QWidget* control);
    void setFooter(QWidget* footer);
    int rowCount() const;
    QWidget* row(int index) const;
    // Puts the row at the index, adding it when it is new; a kept row keeps its focus and hover.
    void placeRow(int index, QWidget* row);
    void removeRow(QWidget* row);
    void setRowShown(QWidget* row, bool shown);

private:
    // The padded holder the row sits in, when it is one of this section's rows.
    QWidget* holderOf(QWidget* row) const;
    void updateCard();

    QWidget* m_header;
    QWidget* m_card;
    QVBoxLayout* m_rows;
    QVBoxLayout* m_stack;
    QWidget* m_footer = nullptr;
};

// A row of a form section: a label and a control at the trailing edge.
class SettingsLabelledRow : public QWidget {
    Q_OBJECT

public:
    SettingsLabelledRow(const QString& label, QWidget* control, QWidget* parent = nullptr);

    QWidget* label() const { return m_label; }

private:
    QWidget* m_label;
};

} // namespace DodiZavudiApp
