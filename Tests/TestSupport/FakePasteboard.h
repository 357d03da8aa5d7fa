#pragma once

#include "Platform/Pasteboard.h"

namespace Platform {

// Keeps the text in memory; a failing one is cleared by a write and keeps nothing.
class FakePasteboard final : public Pasteboard {
public:
    void setText(const QString& text) override { m_text = text; }
    QString text() const override { return m_text; }
    bool writeText(const QString& text) override
    {
        m_text = failsWrites ? QString() : text;
        return !failsWrites;
    }

    bool failsWrites = false;

private:
    QString m_text;
};

} // namespace Platform
