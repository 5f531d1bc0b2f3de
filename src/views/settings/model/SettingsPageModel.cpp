// The interval segments compare exactly: only the offered values select a segment.
#include "views/settings/model/SettingsPageModel.hpp"

#include <cmath>

#include "platform/NumText.hpp"

namespace tv::SettingsPage {

std::string intervalLabel(double minutes) {
  return num::toText(static_cast<std::int64_t>(std::trunc(minutes))) + " min";
}

std::optional<std::size_t> selectedInterval(double pollIntervalMin) {
  for (std::size_t i = 0; i < kIntervals.size(); ++i) {
    if (kIntervals[i] == pollIntervalMin) return i;
  }
  return std::nullopt;
}

bool canCheckLogin(const SASLoginStatus& status, bool workerRunning) {
  return status != SASLoginStatus::checking && !workerRunning;
}

}  // namespace tv::SettingsPage
