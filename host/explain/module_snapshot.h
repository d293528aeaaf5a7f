// A copy of a loaded module's image, to put back after a gauge has run:
// module code writes into its own records (a face, a tooltip, a flag that
// the first set-up is done), and the host writes its service table into
// ImportTable. Putting the bytes back lets every run start from the module
// as it was, however many runs, experiments and faults came before.
#pragma once

#include <cstdint>
#include <vector>

#include "image/pe_image.h"

namespace host::explain {

class ModuleSnapshot {
  public:
    explicit ModuleSnapshot(const LoadedModule& module);
    // The image as it was when the snapshot was taken.
    void restore() const;

  private:
    uint32_t base_;
    std::vector<uint8_t> bytes_;
};

// Takes a snapshot and restores it when it goes out of scope.
class RestoreOnExit {
  public:
    explicit RestoreOnExit(const LoadedModule& module) : snapshot_(module) {}
    ~RestoreOnExit() { snapshot_.restore(); }
    RestoreOnExit(const RestoreOnExit&) = delete;
    RestoreOnExit& operator=(const RestoreOnExit&) = delete;
    const ModuleSnapshot& snapshot() const { return snapshot_; }

  private:
    ModuleSnapshot snapshot_;
};

}  // namespace host::explain
