// What the last-check strip shows of the last completed pass: its time, the three counts, the new
// and sold-out findings when there are any, and its error lines while no pass runs.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/PollSummary.hpp"

namespace tv::LastCheckStrip {

// One count with its label ("1234", "reiser gjennomgått"); plain digits.
struct Stat {
  std::string value;
  std::string_view label;

  bool operator==(const Stat&) const = default;
};

struct Content {
  std::string heading;                     // "SISTE SJEKK · 14:05", the time in the user's locale
  std::vector<Stat> stats;                 // watchers, fares looked through, fares that met a filter
  std::optional<std::string> newAlerts;    // "3 nye varsler"
  std::optional<std::string> soldOut;      // "1 utsolgt"
  std::vector<std::string> errorLines;     // "⚠ søk 4: …", hidden while a pass runs

  bool operator==(const Content&) const = default;
};

Content content(const PollSummary& poll, bool workerRunning);
// The strip shows whenever a summary is stored.
std::optional<Content> content(const std::optional<PollSummary>& lastPoll, bool workerRunning);

}  // namespace tv::LastCheckStrip
