#pragma once

#include <QColor>
#include <QImage>

class QPainter;
class QRectF;

namespace BramwickUI {

// What lies under the orbit: the window's picture, already frosted; the material, when there is no
// picture; or the tint alone.
class FamilyOrbitBackdrop {
public:
    enum class Kind { snapshot, material, tint };

    static FamilyOrbitBackdrop snapshot(QImage frosted) { return {Kind::snapshot, std::move(frosted)}; }
    static FamilyOrbitBackdrop material() { return {Kind::material, {}}; }
    static FamilyOrbitBackdrop tint() { return {Kind::tint, {}}; }

    Kind kind() const { return m_kind; }
    const QImage& image() const { return m_image; }

    // Fills `bounds` with the backdrop over the surface colour; under Reduce Transparency the opaque
    // surface, whatever the kind.
    void paint(QPainter& painter, const QRectF& bounds, const QColor& surface, bool reduceTransparency) const;

private:
    FamilyOrbitBackdrop(Kind kind, QImage image) : m_kind(kind), m_image(std::move(image)) {}

    Kind m_kind;
    QImage m_image;
};

} // namespace BramwickUI
