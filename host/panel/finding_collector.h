// Where the reader's steps put their findings: each one made at a place of
// the file, with that place's source line attached.
#pragma once

#include <string>
#include <vector>

#include "panel/panel_findings.h"
#include "panel/source_pieces.h"

namespace host::panel {

struct PanelConfig;

class FindingCollector {
  public:
    explicit FindingCollector(const PanelConfig& config) : config_(config) {}

    // Each returns the finding made, for its span and subject to be set.
    Finding& add(SourcePos at, Severity severity, std::string_view kind, std::string message);
    Finding& error(SourcePos at, std::string_view kind, std::string message) {
        return add(at, Severity::error, kind, std::move(message));
    }
    Finding& warning(SourcePos at, std::string_view kind, std::string message) {
        return add(at, Severity::warning, kind, std::move(message));
    }
    Finding& note(SourcePos at, std::string_view kind, std::string message) {
        return add(at, Severity::note, kind, std::move(message));
    }

    std::vector<Finding> take() { return std::move(findings_); }

  private:
    const PanelConfig& config_;
    std::vector<Finding> findings_;
};

}  // namespace host::panel
