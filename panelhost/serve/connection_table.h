// The connections a server holds, by client address, and which of them are
// idle: waiting for a request that has not begun, as a keep-alive
// connection does between requests. At a limit (per address, or in all)
// the connection that has been idle longest gives way to the new one, of
// the same address when that address is at its limit; only when none is
// idle is the new one refused, with a reason that names the address over
// its limit. So idle connections, a browser's own spares or a hostile
// client's, never lock the page out.
#pragma once

#include <boost/asio/ip/address.hpp>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <utility>

namespace panelhost::serve {

class ConnectionTable {
  public:
    ConnectionTable(int per_client, int total) : per_client_(per_client), total_(total) {}

    // Asks the connection to close, from any thread; it is no longer in
    // the table by then.
    using GiveWay = std::function<void()>;

    struct Admission {
        uint64_t id = 0;      // the connection's; 0 when refused
        std::string refusal;  // why it is refused
    };
    // Takes a place for a new connection of `client`, making room if it
    // must. `give_way` is what the connection does when it is the one to go.
    Admission admit(const boost::asio::ip::address& client, GiveWay give_way);

    // The connection is waiting for a request (true) or reading or
    // answering one (false). A new connection starts as not idle.
    void set_idle(uint64_t id, bool idle);
    // The connection has closed; nothing if it had given way already.
    void leave(uint64_t id);

  private:
    struct Entry {
        boost::asio::ip::address client;
        GiveWay give_way;
        uint64_t idle_since = 0;  // an order, not a time; 0 while not idle
    };
    // Call with the mutex held: the entry that has been idle longest,
    // among `client`'s alone when given; end() when none is idle.
    std::map<uint64_t, Entry>::iterator oldest_idle(const boost::asio::ip::address* client);
    // The refusal when no connection can give way.
    std::string refusal(const boost::asio::ip::address& client, bool client_full) const;
    void remove(std::map<uint64_t, Entry>::iterator entry);

    const int per_client_, total_;
    std::mutex mutex_;
    std::map<uint64_t, Entry> entries_;
    std::set<std::pair<uint64_t, uint64_t>> idle_;  // (idle_since, id), oldest first
    std::map<boost::asio::ip::address, int> held_;
    uint64_t last_id_ = 0;
    uint64_t idle_order_ = 0;
};

}  // namespace panelhost::serve
