// Err: the worker's error for one watcher's lookups; its message becomes a line of the pass's errors.
#pragma once

#include <string>

namespace tv {

struct Err {
  std::string message;
  // The text shown to the user: the message unchanged.
  const std::string& description() const { return message; }
  bool operator==(const Err&) const = default;
};

// The messages, exactly.
namespace errText {
inline constexpr const char* noOrigin = "Søket mangler avreisested.";
inline constexpr const char* noDestination = "Søket mangler destinasjon.";
inline constexpr const char* noOutboundDay = "SAS-søk krever avreisedato.";
inline constexpr const char* loggedOut =
    "Ikke innlogget hos SAS — søkene får ingen data. Logg inn via Innstillinger.";
inline constexpr const char* noData = "SAS ga ingen data — sjekk EuroBonus-innloggingen (Innstillinger).";
}  // namespace errText

}  // namespace tv
