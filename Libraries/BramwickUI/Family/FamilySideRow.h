#pragma once

#include <QWidget>

#include <optional>

namespace BramwickUI {

class FamilyTextLine;
class SymbolView;

// A row of a family sidebar list: a symbol and a title, an optional trailing widget and an optional
// count. It draws no selection of its own; the list marks the selected row.
class FamilySideRow : public QWidget {
    Q_OBJECT

public:
    FamilySideRow(const QString& title, const QString& symbol, std::optional<qint64> count = std::nullopt,
                  QWidget* trailing = nullptr, QWidget* parent = nullptr);

    // Grouped the way the user's locale writes numbers; nothing for no count.
    static std::optional<QString> countText(std::optional<qint64> count);

    void setCount(std::optional<qint64> count);

private:
    FamilyTextLine* m_title;
    FamilyTextLine* m_count;
};

} // namespace BramwickUI
