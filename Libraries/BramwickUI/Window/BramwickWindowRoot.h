#pragma once

#include <QWidget>

namespace BramwickUI {

class Wash;

// The name of the coordinate space the kit window establishes; bands measure themselves against it.
inline const QString bramwickWindowSpace = QStringLiteral("bramwick-window");

// A kit window's root: its wash behind the content, the window size and the dark scheme for everything
// inside, and the window's background in the kit's page colour. The window is styled when the root is
// first shown in it, so a root created before its window still styles it.
class BramwickWindowRoot : public QWidget {
    Q_OBJECT

public:
    explicit BramwickWindowRoot(QWidget* content, QWidget* parent = nullptr);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void styleWindow();

    QWidget* m_content;
    Wash* m_wash;
    QWidget* m_styledWindow = nullptr;
};

} // namespace BramwickUI
