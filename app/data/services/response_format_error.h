#pragma once
// A backend answer whose body is not the JSON the client expects.

#include <stdexcept>

class ResponseFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
