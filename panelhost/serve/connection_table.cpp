/*
 * Admits connections against two limits and picks an idle one to close when either is reached.
 * Three structures change together under mutex_: the entries by id, the order in which they became
 * idle, and the count per address. A connection enters through admit, joins and leaves the idle
 * order through set_idle, and goes through remove, whether it closed or had to give way. As the
 * two can cross, set_idle and leave ignore an id that is already gone.
 */
#include "connection_table.h"

namespace panelhost::serve {

ConnectionTable::Admission ConnectionTable::admit(const boost::asio::ip::address& client,
                                                  GiveWay give_way) {
    GiveWay leaving;
    Admission admission;
    {
        std::lock_guard lock(mutex_);
        const auto held = held_.find(client);
        const bool client_full = held != held_.end() && held->second >= per_client_;
        if (client_full || int(entries_.size()) >= total_) {
            // A client at its own limit can displace only its own connection, even when the total
            // is reached too.
            const auto victim = oldest_idle(client_full ? &client : nullptr);
            if (victim == entries_.end()) return {0, refusal(client, client_full)};
            leaving = std::move(victim->second.give_way);
            remove(victim);
        }
        admission.id = ++last_id_;
        entries_.emplace(admission.id, Entry{client, std::move(give_way), 0});
        // Looked up anew because remove may have erased what held points to: with a per-client
        // limit of 1, the count drops from 1 to 0 and leaves the map.
        held_[client]++;
    }
    // Outside the lock: the connection may call back into the table.
    if (leaving) leaving();
    return admission;
}

void ConnectionTable::set_idle(uint64_t id, bool idle) {
    std::lock_guard lock(mutex_);
    const auto entry = entries_.find(id);
    if (entry == entries_.end()) return;
    uint64_t& since = entry->second.idle_since;
    // The set is keyed by the old order number, so the pair must go before since is overwritten.
    if (since != 0) idle_.erase({since, id});
    since = idle ? ++idle_order_ : 0;
    if (idle) idle_.insert({since, id});
}

void ConnectionTable::leave(uint64_t id) {
    std::lock_guard lock(mutex_);
    if (const auto entry = entries_.find(id); entry != entries_.end()) remove(entry);
}

std::map<uint64_t, ConnectionTable::Entry>::iterator ConnectionTable::oldest_idle(
    const boost::asio::ip::address* client) {
    for (const auto& [since, id] : idle_) {
        const auto entry = entries_.find(id);
        if (!client || entry->second.client == *client) return entry;
    }
    return entries_.end();
}

std::string ConnectionTable::refusal(const boost::asio::ip::address& client,
                                     bool client_full) const {
    if (client_full)
        return "too many connections from " + client.to_string() + " (" +
               std::to_string(per_client_) + " at most), none of them idle";
    // Reached when the total is 0 or less; the search below would dereference end().
    if (held_.empty()) return "no connections are taken";
    auto most = held_.begin();
    for (auto it = held_.begin(); it != held_.end(); ++it)
        if (it->second > most->second) most = it;
    return "too many connections in all (" + std::to_string(total_) +
           " at most), none of them idle; the most are from " + most->first.to_string() + " (" +
           std::to_string(most->second) + ")";
}

void ConnectionTable::remove(std::map<uint64_t, Entry>::iterator entry) {
    const uint64_t since = entry->second.idle_since;
    if (since != 0) idle_.erase({since, entry->first});
    const auto held = held_.find(entry->second.client);
    if (--held->second == 0) held_.erase(held);
    // Last, since the steps above still read the entry's order number and address.
    entries_.erase(entry);
}

}  // namespace panelhost::serve
