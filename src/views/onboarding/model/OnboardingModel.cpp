// The step states and their texts are worked out afresh from the flag and the published values.
#include "views/onboarding/model/OnboardingModel.hpp"

#include "models/DateFmt.hpp"
#include "platform/NumText.hpp"
#include "views/search/model/LocalDays.hpp"

namespace tv::Onboarding {

// Both values are needed: before the first click the window is closed too, and only the flag tells
// that apart from a finished login. Opening the window again makes the step active again.
StepState loginStep(bool loginOpened, bool loginWindowOpen) {
  return loginOpened && !loginWindowOpen ? StepState::done : StepState::active;
}

// The count is tested before the login, so one stored watcher gives done even while step 1 is
// active.
StepState routeStep(std::size_t searchCount, StepState login) {
  if (searchCount > 0) return StepState::done;
  return login == StepState::done ? StepState::active : StepState::upcoming;
}

std::string routeDoneText(std::size_t n) {
  // Only 1 takes the singular. `steps` builds this text for 0 as well, but the card shows it only
  // once the step is done.
  return num::toText(static_cast<std::int64_t>(n)) + " overvåker" + (n == 1 ? "" : "e") +
         " er i gang — første sjekk kjører allerede.";
}

std::array<Step, 3> steps(bool loginOpened, bool loginWindowOpen, std::size_t searchCount) {
  StepState login = loginStep(loginOpened, loginWindowOpen);
  return {{
      {1, login, "Koble til EuroBonus", "Tilkoblet — søkene kjører nå skjult i bakgrunnen.",
       "Innlogget hos SAS — én gang, i et synlig vindu."},
      {2, routeStep(searchCount, login), "Velg din første rute", routeDoneText(searchCount),
       "Start med en ferdig pakke — eller bygg din egen etterpå."},
      // The desktop's notifications, not another platform's: this is the Linux build.
      {3, notifyStep, "Varsling", "Skrivebordsvarsler er på som standard — du trenger ikke gjøre noe.", ""},
  }};
}

Search presetSearch(std::string_view name, std::string_view origin, std::string_view dests, Date now) {
  Search s;
  s.id = 0;
  s.name = std::string(name);
  s.origin = std::string(origin);
  s.destination = std::string(dests);
  s.cabins = {"business"};
  s.minSeats = 1;
  s.maxStops = 2;
  // Called on 1 March, this gives 2 March to 30 April. The return window below copies these two
  // texts, so they must be set first.
  s.dateFrom = DateFmt::iso.format(addLocalDays(now, 1));
  s.dateTo = DateFmt::iso.format(addLocalDays(now, 60));
  s.returnDateFrom = s.dateFrom;
  s.returnDateTo = s.dateTo;
  s.includePartners = false;
  s.enabled = true;
  s.lastChecked.reset();
  s.lastFound = 0;
  return s;
}

StepLook look(StepState s) {
  switch (s) {
    case StepState::done:
      // The values follow the field order of `StepLook`: opacity, border, circle fill, check mark,
      // number colour. The two flags would swap without a compile error.
      return {1.0, false, TL::successBg, true, TL::success};
    case StepState::active:
      return {1.0, true, TL::brand.times(0.12), false, TL::brand};
    case StepState::upcoming:
      // Upcoming shares the return after the switch, which also gives the function a result for a
      // value outside the enum.
      break;
  }
  return {0.55, false, TL::primary.times(0.06), false, TL::secondary};
}

}  // namespace tv::Onboarding
