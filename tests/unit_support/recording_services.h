// A host service table for unit tests of module code built for i386 Linux:
// every service records its call and returns the result a test chose.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "host_services.h"
#include "module_linkage.h"

struct ServiceCall {
    int slot;
    std::vector<uint32_t> args;
    bool operator==(const ServiceCall&) const = default;
};

std::string to_string(const ServiceCall& call);

class RecordingServices {
  public:
    // Installs this table into the module's ImportTable, as a host that
    // moves its table would; the destructor puts the previous one back.
    RecordingServices();
    ~RecordingServices();
    RecordingServices(const RecordingServices&) = delete;
    RecordingServices& operator=(const RecordingServices&) = delete;

    HostServiceTable& table() { return table_; }
    const std::vector<ServiceCall>& calls() const { return calls_; }
    void clear() { calls_.clear(); }

    // What the service in that slot returns from now on.
    void set_result(int slot, uint32_t result) { results_[size_t(slot)] = result; }

    // install_elements writes this address into the first element's
    // image_record, as a host would with its record of the loaded bitmap.
    void* image_record() { return image_record_.data(); }

    // Called by the service functions.
    uint32_t record(int slot, std::vector<uint32_t> args);

  private:
    HostServiceTable table_{};
    std::vector<ServiceCall> calls_;
    std::array<uint32_t, 37> results_{};
    std::array<int32_t, 4> image_record_{0, 302, 302, 0};
    RecordingServices* previous_;
};

// Word of a pointer argument, as the recorded calls hold it.
inline uint32_t word(const void* pointer) {
    return uint32_t(reinterpret_cast<uintptr_t>(pointer));
}
