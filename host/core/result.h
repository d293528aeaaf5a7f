// The outcome of a step that can fail: a value, or an error that names the
// file and says what is wrong and where. Errors travel back by return value
// so that a damaged input never takes the process down.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>

#include "core/call_stop.h"

namespace host {

struct Error {
    std::string file;       // the file the problem lies in; empty when none is concerned
    std::string structure;  // what was being read ("section .data raw data"); may be empty
    // Where in the file (an offset) or in the loaded image (an address) the
    // structure lies, when that is known.
    std::optional<uint64_t> offset;
    // The whole description after the file's name, as printed: it names the
    // structure and its offset too, so that it reads on its own.
    std::string message;
    // A call into module code that did not return: why. It stays with the
    // error as callers add their context, so that one that words the
    // failure its own way (a gauge's code, an entry point) need not ask
    // after the fact.
    std::optional<CallStop> stop;

    // An error about no file in particular.
    static Error plain(std::string message) { return {{}, {}, {}, std::move(message), {}}; }
    // An error about a file.
    static Error in(std::string file, std::string message) {
        return {std::move(file), {}, {}, std::move(message), {}};
    }
    // An error about a structure at an address or offset, in no file yet:
    // the message reads "structure: detail" (or another separator).
    static Error at(std::string structure, std::optional<uint64_t> offset, std::string_view detail,
                    std::string_view separator = ": ") {
        std::string message = structure + std::string(separator) + std::string(detail);
        return {{}, std::move(structure), offset, std::move(message), {}};
    }

    // The same error seen from the caller's side: `context` goes before the
    // message ("entry point: " + message), and the file is filled in if the
    // error did not name one.
    Error within(std::string_view file_name, std::string_view context) const {
        Error outer = *this;
        if (outer.file.empty()) outer.file = file_name;
        if (!context.empty()) outer.message = std::string(context) + ": " + outer.message;
        return outer;
    }

    // This error as what `cause` led to: the stop of module code that
    // `cause` carries, if any, is carried on.
    Error caused_by(const Error& cause) const {
        Error outer = *this;
        outer.stop = cause.stop;
        return outer;
    }

    // "file: message", or the message alone.
    std::string text() const { return file.empty() ? message : file + ": " + message; }
};

inline std::ostream& operator<<(std::ostream& out, const Error& error) {
    return out << error.text();
}

namespace detail {
[[noreturn]] inline void stop_on_failed_result(const Error& error) {
    std::fprintf(stderr, "used the value of a failed result: %s\n", error.text().c_str());
    std::abort();
}
}  // namespace detail

template <class T>
class Result;
using Status = Result<void>;

// A step that yields nothing but success or an error.
template <>
class [[nodiscard]] Result<void> {
  public:
    Result() = default;
    Result(Error error) : error_(std::move(error)) {}

    bool ok() const { return !error_.has_value(); }
    explicit operator bool() const { return ok(); }
    // Only meaningful when !ok().
    const Error& error() const {
        static const Error kNone;
        return error_ ? *error_ : kNone;
    }

  private:
    std::optional<Error> error_;
};

template <class T>
class [[nodiscard]] Result {
  public:
    Result(T value) : value_(std::move(value)) {}
    Result(Error error) : error_(std::move(error)) {}
    // A failed status carries its error on as a failed result of any type.
    Result(const Status& failed) : error_(failed.error()) {
        if (failed.ok()) error_ = Error::plain("a successful status has no value to give");
    }

    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }

    // The value; using it when the result failed stops the process with the
    // error's message rather than reading what is not there.
    T& value() & { return checked(); }
    const T& value() const& { return const_cast<Result*>(this)->checked(); }
    T&& value() && { return std::move(checked()); }
    T& operator*() & { return checked(); }
    const T& operator*() const& { return value(); }
    T&& operator*() && { return std::move(checked()); }
    T* operator->() { return &checked(); }
    const T* operator->() const { return &value(); }

    // Only meaningful when !ok().
    const Error& error() const {
        static const Error kNone;
        return error_ ? *error_ : kNone;
    }

  private:
    T& checked() {
        if (!value_) detail::stop_on_failed_result(error());
        return *value_;
    }

    std::optional<T> value_;
    std::optional<Error> error_;
};

}  // namespace host
