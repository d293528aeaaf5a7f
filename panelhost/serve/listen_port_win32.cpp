#include "listen_port.h"

namespace panelhost::serve {

// Windows lets a port in TIME_WAIT be bound again anyway, and its
// SO_REUSEADDR would let a second server share the port: the port is
// claimed exclusively instead.
boost::system::error_code claim_port_alone(boost::asio::ip::tcp::acceptor& acceptor) {
    using exclusive_address =
        boost::asio::detail::socket_option::boolean<SOL_SOCKET, SO_EXCLUSIVEADDRUSE>;
    boost::system::error_code error;
    acceptor.set_option(exclusive_address(true), error);
    return error;
}

}  // namespace panelhost::serve
