// Where the reader's steps put their findings: each one made at a place of
// the file, with that place's source line attached.
#pragma once

#include <string>
#include <vector>

#include "config/panel_findings.h"
#include "config/source_pieces.h"

namespace host::panel {

struct PanelConfig;

class FindingCollector {
  public:
    explicit FindingCollector(const PanelConfig& config) : config_(config) {}

    // Each returns the finding, so that its span, subject and fix can be set.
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
    // A finding added before, by the index it had: a fix known only once
    // a section is read whole is attached to it then.
    std::size_t count() const { return findings_.size(); }
    Finding& at(std::size_t index) { return findings_[index]; }

    std::vector<Finding> take() { return std::move(findings_); }

  private:
    const PanelConfig& config_;
    std::vector<Finding> findings_;
};

}  // namespace host::panel
