#pragma once

#include <memory>

namespace DodiZavudiUI {

// A shared cell for geometry readings: writing the value redraws nothing; the reader takes it when it
// builds a tip.
template <class T> class GeometryBox {
public:
    explicit GeometryBox(T initial = {}) : m_cell(std::make_shared<T>(std::move(initial))) {}

    const T& value() const { return *m_cell; }
    void setValue(T value) const { *m_cell = std::move(value); }

private:
    std::shared_ptr<T> m_cell;
};

} // namespace DodiZavudiUI
