#include "draw/gdiplus_session.h"

#include <memory>

namespace host::draw {

void start_gdiplus() {
    static const bool started = [] {
        Gdiplus::GdiplusStartupInput input;
        ULONG_PTR token = 0;
        return Gdiplus::GdiplusStartup(&token, &input, nullptr) == Gdiplus::Ok;
    }();
    (void)started;
}

const Gdiplus::FontFamily& sans_family() {
    start_gdiplus();
    static const std::unique_ptr<Gdiplus::FontFamily> family = [] {
        for (const wchar_t* name : {L"Tahoma", L"DejaVu Sans"}) {
            auto found = std::make_unique<Gdiplus::FontFamily>(name);
            if (found->GetLastStatus() == Gdiplus::Ok) return found;
        }
        return std::unique_ptr<Gdiplus::FontFamily>(
            Gdiplus::FontFamily::GenericSansSerif()->Clone());
    }();
    return *family;
}

namespace {

BYTE channel(double value) {
    const double clamped = value < 0 ? 0 : value > 1 ? 1 : value;
    return BYTE(unsigned(clamped * 65535.0 + 0.5) >> 8);
}

}  // namespace

Gdiplus::Color gdiplus_colour(const Colour& colour) {
    return Gdiplus::Color(channel(colour.a), channel(colour.r), channel(colour.g),
                          channel(colour.b));
}

Gdiplus::Bitmap bitmap_of(const Image& image) {
    start_gdiplus();
    auto* data = reinterpret_cast<BYTE*>(const_cast<uint32_t*>(image.pixels().data()));
    return Gdiplus::Bitmap(image.width(), image.height(), image.width() * 4, PixelFormat32bppPARGB,
                           data);
}

}  // namespace host::draw
