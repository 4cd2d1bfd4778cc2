#pragma once
// A value or a one-line diagnostic. Used wherever bad input (a missing resource, a corrupt file)
// must come back to the caller as an error value instead of an exception.

#include <optional>
#include <string>
#include <utility>

namespace engine {

struct Error {
    std::string message;
};

template <class T> class Result {
public:
    Result(T value) : _value(std::move(value)) {}
    Result(Error error) : _error(std::move(error.message)) {}

    bool Ok() const { return _value.has_value(); }
    explicit operator bool() const { return Ok(); }
    T& Value() { return *_value; }
    const T& Value() const { return *_value; }
    T& operator*() { return *_value; }
    const T& operator*() const { return *_value; }
    T* operator->() { return &*_value; }
    const T* operator->() const { return &*_value; }
    // Empty when Ok().
    const std::string& ErrorMessage() const { return _error; }

private:
    std::optional<T> _value;
    std::string _error;
};

} // namespace engine
