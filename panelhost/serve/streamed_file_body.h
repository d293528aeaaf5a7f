// A Beast body that is a file on disk, read a piece at a time as the
// connection takes it: however many clients fetch however large a file,
// and however slowly they read, each answer holds one piece in memory.
#pragma once

#include <algorithm>
#include <array>
#include <boost/asio/buffer.hpp>
#include <boost/beast/http/error.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/optional.hpp>
#include <cstdint>
#include <memory>
#include <utility>

#include "platform/shared_file.h"

namespace panelhost::serve {

struct StreamedFileBody {
    using value_type = host::SharedFile;

    static std::uint64_t size(const value_type& body) { return body.size; }

    class writer {
      public:
        using const_buffers_type = boost::asio::const_buffer;

        template <bool isRequest, class Fields>
        writer(boost::beast::http::header<isRequest, Fields>&, value_type& body) : body_(body) {}

        void init(boost::beast::error_code& error) { error = {}; }

        // The next piece; a file that ends before the size it had when it
        // was opened (cut short meanwhile) fails the answer, which closes
        // the connection rather than send a wrong length.
        boost::optional<std::pair<const_buffers_type, bool>> get(boost::beast::error_code& error) {
            error = {};
            if (sent_ == body_.size) return boost::none;
            const size_t wanted = size_t(std::min<uint64_t>(piece_->size(), body_.size - sent_));
            const size_t read = std::fread(piece_->data(), 1, wanted, body_.file.get());
            if (read == 0) {
                error = boost::beast::http::error::short_read;
                return boost::none;
            }
            sent_ += read;
            return {{const_buffers_type(piece_->data(), read), sent_ < body_.size}};
        }

      private:
        static constexpr size_t kPieceBytes = 64 * 1024;
        value_type& body_;
        uint64_t sent_ = 0;
        std::unique_ptr<std::array<char, kPieceBytes>> piece_ =
            std::make_unique<std::array<char, kPieceBytes>>();
    };
};

}  // namespace panelhost::serve
