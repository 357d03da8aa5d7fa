#pragma once

#include "BramwickUI/Text/CSSText.h"

namespace BramwickUI {

// The kit's standard single messages: wrapping text in a fixed colour; errors and progress notes take
// the full width, 10 points below what precedes them.
class Hint : public CSSText {
    Q_OBJECT
public:
    Hint(const QString& text, qreal size, QWidget* parent = nullptr);
};

class EmptyText : public CSSText {
    Q_OBJECT
public:
    EmptyText(const QString& text, qreal size, QWidget* parent = nullptr);
};

class ErrorText : public CSSText {
    Q_OBJECT
public:
    explicit ErrorText(const QString& text, QWidget* parent = nullptr);
};

class ProgressText : public CSSText {
    Q_OBJECT
public:
    explicit ProgressText(const QString& text, QWidget* parent = nullptr);
};

} // namespace BramwickUI
