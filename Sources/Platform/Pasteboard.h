#pragma once

#include <QString>

namespace Platform {

// The general pasteboard (the clipboard).
class Pasteboard {
public:
    virtual ~Pasteboard() = default;

    virtual void setText(const QString& text) = 0;
    virtual QString text() const = 0;
    // Clears the pasteboard, puts the text on it as plain text and says whether it then holds it: a
    // clipboard can refuse silently (Wayland without keyboard focus).
    virtual bool writeText(const QString& text) = 0;

    static Pasteboard& general();
    // Puts another pasteboard in the general one's place (tests); none restores the clipboard.
    static void setGeneral(Pasteboard* pasteboard);
};

class ClipboardPasteboard final : public Pasteboard {
public:
    void setText(const QString& text) override;
    QString text() const override;
    bool writeText(const QString& text) override;
};

} // namespace Platform
