#include "listen_port.h"

namespace panelhost::serve {

// SO_REUSEADDR lets a bind through while old connections are in TIME_WAIT;
// a second listener on the same address and port is still refused.
boost::system::error_code claim_port_alone(boost::asio::ip::tcp::acceptor& acceptor) {
    boost::system::error_code error;
    acceptor.set_option(boost::asio::socket_base::reuse_address(true), error);
    return error;
}

}  // namespace panelhost::serve
