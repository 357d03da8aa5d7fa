#pragma once

#include <QWidget>

#include <optional>

class QLineEdit;

namespace BramwickUI {

class EscapeClaim;
class IconButton;
class SymbolView;

// A search box: magnifying glass, borderless field and a clear button that exists only while there is
// text. Escape in the focused field empties it. Focus shows as the accent on the border and the glass.
class BWSearchField : public QWidget {
    Q_OBJECT

public:
    BWSearchField(const QString& prompt, const QString& text, const QString& clearLabel, std::optional<qreal> width,
                  QWidget* parent = nullptr);

    QString text() const;
    void setText(const QString& text);
    QLineEdit* field() const { return m_field; }
    bool isFocused() const;

Q_SIGNALS:
    void textChanged(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();

    SymbolView* m_glass;
    QLineEdit* m_field;
    IconButton* m_clear;
    EscapeClaim* m_escape;
};

} // namespace BramwickUI
