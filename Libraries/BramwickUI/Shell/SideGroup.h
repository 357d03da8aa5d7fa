#pragma once

#include "BramwickUI/Text/CSSText.h"

namespace BramwickUI {

// A caption over a group of sidebar rows, in upper case, announced as a heading.
class SideGroup : public QWidget {
    Q_OBJECT

public:
    explicit SideGroup(const QString& title, QWidget* parent = nullptr);

private:
    CSSText* m_text;
};

} // namespace BramwickUI
