// Claiming a port to listen on, as each platform must be told to: a port
// that another server listens on is never shared, and a restarted server
// can take its port back while the last one's connections linger.
#pragma once

#include <boost/asio/ip/tcp.hpp>

namespace panelhost::serve {

// On an open acceptor, before it binds.
boost::system::error_code claim_port_alone(boost::asio::ip::tcp::acceptor& acceptor);

}  // namespace panelhost::serve
