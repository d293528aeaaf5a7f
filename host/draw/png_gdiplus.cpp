// PNG files through GDI+'s own PNG encoder and decoder.
#include <cstring>
#include <optional>
#include <vector>

#include "draw/gdiplus_session.h"
#include "draw/png.h"
#include "platform/wide_text.h"

namespace host::draw {
namespace {

// GDI+'s words for what went wrong.
std::string status_text(Gdiplus::Status status) {
    switch (status) {
        case Gdiplus::Ok:
            return "ok";
        case Gdiplus::InvalidParameter:
            return "invalid parameter";
        case Gdiplus::OutOfMemory:
            return "out of memory";
        case Gdiplus::FileNotFound:
            return "file not found";
        case Gdiplus::AccessDenied:
            return "access denied";
        case Gdiplus::UnknownImageFormat:
            return "not an image GDI+ reads";
        case Gdiplus::Win32Error:
            return "the system refused (no such folder, or not writable)";
        default:
            return "GDI+ status " + std::to_string(int(status));
    }
}

std::optional<CLSID> png_encoder() {
    start_gdiplus();
    UINT count = 0, size = 0;
    if (Gdiplus::GetImageEncodersSize(&count, &size) != Gdiplus::Ok || size == 0) return {};
    std::vector<unsigned char> bytes(size);
    auto* encoders = reinterpret_cast<Gdiplus::ImageCodecInfo*>(bytes.data());
    if (Gdiplus::GetImageEncoders(count, size, encoders) != Gdiplus::Ok) return {};
    for (UINT i = 0; i < count; ++i)
        if (std::wcscmp(encoders[i].MimeType, L"image/png") == 0) return encoders[i].Clsid;
    return {};
}

Status save(Gdiplus::Bitmap& bitmap, const std::string& path) {
    const std::optional<CLSID> encoder = png_encoder();
    if (!encoder) return Error::in(path, "cannot write PNG: GDI+ has no PNG encoder");
    const Gdiplus::Status status = bitmap.Save(wide_from_utf8(path).c_str(), &*encoder, nullptr);
    if (status != Gdiplus::Ok) return Error::in(path, "cannot write PNG: " + status_text(status));
    return {};
}

}  // namespace

Status write_png(const Image& image, const std::string& path) {
    Gdiplus::Bitmap bitmap = bitmap_of(image);
    return save(bitmap, path);
}

Result<std::string> png_bytes(const Image& image) {
    const std::optional<CLSID> encoder = png_encoder();
    if (!encoder) return Error::plain("cannot encode PNG: GDI+ has no PNG encoder");
    IStream* stream = nullptr;
    if (CreateStreamOnHGlobal(nullptr, TRUE, &stream) != S_OK)
        return Error::plain("cannot encode PNG: no memory stream");
    Gdiplus::Bitmap bitmap = bitmap_of(image);
    const Gdiplus::Status status = bitmap.Save(stream, &*encoder, nullptr);
    std::string out;
    if (status == Gdiplus::Ok) {
        STATSTG stat{};
        stream->Stat(&stat, STATFLAG_NONAME);
        out.resize(size_t(stat.cbSize.QuadPart));
        LARGE_INTEGER start{};
        stream->Seek(start, STREAM_SEEK_SET, nullptr);
        ULONG read = 0;
        stream->Read(out.data(), ULONG(out.size()), &read);
        out.resize(read);
    }
    stream->Release();
    if (status != Gdiplus::Ok) return Error::plain("cannot encode PNG: " + status_text(status));
    return out;
}

Status write_png(const DibBitmap& bitmap, const std::string& path) {
    start_gdiplus();
    // 24-bit rows of blue, green, red, each padded to four bytes; the file
    // has no alpha channel.
    const int stride = (bitmap.width() * 3 + 3) / 4 * 4;
    std::vector<BYTE> rows(size_t(stride) * size_t(bitmap.height()));
    for (int32_t y = 0; y < bitmap.height(); ++y) {
        BYTE* pixel = rows.data() + size_t(y) * size_t(stride);
        for (int32_t x = 0; x < bitmap.width(); ++x) {
            const Rgb c = *bitmap.rgb(x, y);
            *pixel++ = c.b;
            *pixel++ = c.g;
            *pixel++ = c.r;
        }
    }
    Gdiplus::Bitmap opaque(bitmap.width(), bitmap.height(), stride, PixelFormat24bppRGB,
                           rows.data());
    return save(opaque, path);
}

Result<Image> read_png(const std::string& path) {
    start_gdiplus();
    Gdiplus::Bitmap read(wide_from_utf8(path).c_str());
    if (read.GetLastStatus() != Gdiplus::Ok)
        return Error::in(path, "cannot read the PNG file: " + status_text(read.GetLastStatus()));
    auto image = Image::blank(int(read.GetWidth()), int(read.GetHeight()));
    if (!image) return image.error().within(path, "");
    // Whatever format the file holds, converted by GDI+ into the Image's
    // own words.
    Gdiplus::BitmapData rows{};
    rows.Width = read.GetWidth();
    rows.Height = read.GetHeight();
    rows.Stride = INT(read.GetWidth() * 4);
    rows.PixelFormat = PixelFormat32bppPARGB;
    rows.Scan0 = image->pixels().data();
    Gdiplus::Rect all(0, 0, INT(read.GetWidth()), INT(read.GetHeight()));
    const Gdiplus::Status status =
        read.LockBits(&all, Gdiplus::ImageLockModeRead | Gdiplus::ImageLockModeUserInputBuf,
                      PixelFormat32bppPARGB, &rows);
    if (status != Gdiplus::Ok)
        return Error::in(path, "cannot read the PNG file: " + status_text(status));
    read.UnlockBits(&rows);
    return image;
}

}  // namespace host::draw
