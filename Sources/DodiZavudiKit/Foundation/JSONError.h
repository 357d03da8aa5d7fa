#pragma once

#include <stdexcept>

namespace DodiZavudiKit {

// Text that is not JSON (or nests too deep), or a value that cannot be written as JSON.
class JSONError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace DodiZavudiKit
