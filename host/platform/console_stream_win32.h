// The Windows side's output to a console window: the UTF-8 the program
// writes, handed to the console as UTF-16 (WriteConsoleW), so that every
// character shows as itself whatever code page the console is in and
// however the C library splits what it writes.
#pragma once

#include <windows.h>

#include <streambuf>

namespace host {

class WideConsoleBuffer : public std::streambuf {
  public:
    explicit WideConsoleBuffer(HANDLE console);

  protected:
    int_type overflow(int_type c) override;
    int sync() override;

  private:
    // Writes what is buffered but an unfinished last character, which
    // waits there for the rest of its bytes.
    bool write_out();

    HANDLE console_;
    char buffer_[4096];
};

// Points std::cout and std::cerr at a WideConsoleBuffer each, where they
// write to a console; a stream sent to a file or a pipe stays as it is,
// bytes of UTF-8.
void write_wide_to_consoles();

}  // namespace host
