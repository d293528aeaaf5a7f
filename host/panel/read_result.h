// The outcome of reading a file: a value, or why the file could not be read
// at all ("bad input": the tool's exit status 2). A file that can be read
// but holds mistakes is not an error: those are findings beside the value.
// The interface is that of the host's Result<T>, so callers read both alike.
#pragma once

#include <optional>
#include <string>
#include <utility>

namespace host::panel {

struct BadInput {
    std::string message;  // names the file and what is wrong: "panel/panel.cfg: ..."
};

template <class T>
class [[nodiscard]] ReadResult {
  public:
    ReadResult(T value) : value_(std::move(value)) {}
    ReadResult(BadInput bad) : error_(std::move(bad.message)) {}

    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }

    // Only valid when ok().
    T& value() & { return *value_; }
    const T& value() const& { return *value_; }
    T&& value() && { return std::move(*value_); }
    T& operator*() & { return *value_; }
    const T& operator*() const& { return *value_; }
    T* operator->() { return &*value_; }
    const T* operator->() const { return &*value_; }

    // Empty when ok().
    const std::string& error() const { return error_; }

  private:
    std::optional<T> value_;
    std::string error_;
};

}  // namespace host::panel
