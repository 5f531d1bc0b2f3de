// The Norwegian status texts of the leg run's progress.
#include "engine/LookupStatus.hpp"

namespace tv::legs {

namespace {

std::string checking(std::string_view watcherName, std::string_view what) {
  std::string out = "Sjekker ";
  out.append(watcherName).append(" — ").append(what);
  return out;
}

}  // namespace

std::string statusText(const LegEvent& event, std::string_view watcherName) {
  switch (event.kind) {
    case LegEvent::Kind::waitingForLogin:
      return "Venter til du er ferdig innlogget…";
    case LegEvent::Kind::renewingLogin:
      return checking(watcherName, "logger inn på nytt");
    case LegEvent::Kind::lookingUp:
      break;
  }
  return checking(watcherName, event.origin + "→" + event.destination);
}

// Only a day event that names its day counts.
bool countsLookup(const LegEvent& event) { return event.kind == LegEvent::Kind::lookingUp && !event.day.empty(); }

}  // namespace tv::legs
