#pragma once

#include <QString>

namespace Platform {

// The general pasteboard (the clipboard).
class Pasteboard {
public:
    virtual ~Pasteboard() = default;

    virtual void setText(const QString& text) = 0;
    virtual QString text() const = 0;

    static Pasteboard& general();
};

class ClipboardPasteboard final : public Pasteboard {
public:
    void setText(const QString& text) override;
    QString text() const override;
};

// For tests: keeps the text in memory.
class FakePasteboard final : public Pasteboard {
public:
    void setText(const QString& text) override { m_text = text; }
    QString text() const override { return m_text; }

private:
    QString m_text;
};

} // namespace Platform
