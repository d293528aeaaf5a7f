/*
 * Gives std::cout and std::cerr, where they reach a console, a buffer that collects UTF-8 and
 * writes it out as UTF-16. A full buffer arrives through overflow and a flush through sync, and
 * both end in write_out.
 */
#include "platform/console_stream_win32.h"

#include <cstring>
#include <iostream>
#include <string_view>

#include "platform/wide_text.h"

namespace host {
namespace {

// The length of `text` without an unfinished UTF-8 sequence at its end.
std::size_t whole_characters(std::string_view text) {
    const std::size_t size = text.size();
    // Three bytes back is enough, as an unfinished sequence has at most three of its four. For "a"
    // then E2 82, the lead byte is at back = 2 and needs 3 bytes, so 3 - 2 = 1 byte is whole.
    for (std::size_t back = 1; back <= 3 && back <= size; ++back) {
        const auto byte = static_cast<unsigned char>(text[size - back]);
        if ((byte & 0xC0) == 0x80) continue;  // a continuation byte: look further back
        const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
        return length > back ? size - back : size;
    }
    return size;
}

bool is_console(HANDLE handle) {
    DWORD mode = 0;
    return handle != INVALID_HANDLE_VALUE && handle != nullptr && GetConsoleMode(handle, &mode);
}

}  // namespace

WideConsoleBuffer::WideConsoleBuffer(HANDLE console) : console_(console) {
    setp(buffer_, buffer_ + sizeof buffer_);
}

WideConsoleBuffer::int_type WideConsoleBuffer::overflow(int_type c) {
    // At most three bytes stay behind, so c then has room.
    if (!write_out()) return traits_type::eof();
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
    return c;
}

int WideConsoleBuffer::sync() {
    return write_out() ? 0 : -1;
}

bool WideConsoleBuffer::write_out() {
    const std::size_t size = std::size_t(pptr() - pbase());
    const std::size_t whole = whole_characters({pbase(), size});
    const std::wstring wide = wide_from_utf8({pbase(), whole});
    bool written = true;
    // The console may take only part of the text, so the loop goes on from there; a call that
    // writes nothing counts as a failure, or the loop would never end.
    for (std::size_t at = 0; at < wide.size() && written;) {
        DWORD count = 0;
        written =
            WriteConsoleW(console_, wide.data() + at, DWORD(wide.size() - at), &count, nullptr) &&
            count > 0;
        at += count;
    }
    std::memmove(buffer_, buffer_ + whole, size - whole);
    // setp puts the write position back at the start, so pbump must move it past the bytes kept.
    setp(buffer_, buffer_ + sizeof buffer_);
    pbump(int(size - whole));
    return written;
}

void write_wide_to_consoles() {
    // Never freed: the streams are flushed once more as the program ends,
    // after every object of the program's own is gone.
    if (HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE); is_console(out)) {
        // Text still in the old buffer has to go out before the new one takes over.
        std::cout.flush();
        std::cout.rdbuf(new WideConsoleBuffer(out));
    }
    if (HANDLE err = GetStdHandle(STD_ERROR_HANDLE); is_console(err)) {
        std::cerr.flush();
        std::cerr.rdbuf(new WideConsoleBuffer(err));
    }
}

}  // namespace host
