// The four login states as the pill draws them.
#include "views/dashboard/model/LoginPillModel.hpp"

#include "models/TimeFmt.hpp"

namespace tv::LoginPill {

// Maps a login status to the mark, text and tints of the pill, with no state kept between calls.
Content content(const SASLoginStatus& status) {
  switch (status.kind()) {
    case SASLoginStatus::Kind::loggedIn:
      // Relies on the loggedIn kind carrying a confirmation time, as the optional is dereferenced
      // directly.
      return {Mark::dot, TL::success, "Innlogget hos SAS · " + TimeFmt::shortTime(*status.confirmedAt()),
              TL::secondary};
    case SASLoginStatus::Kind::unknown:
      return {Mark::dot, TL::tertiary, "Innlogging hos SAS ikke bekreftet ennå", TL::tertiary};
    case SASLoginStatus::Kind::checking:
      return {Mark::spinner, TL::secondary, "Sjekker innlogging hos SAS…", TL::secondary};
    // Leaves the switch for the return below, which also covers a value outside the enum.
    case SASLoginStatus::Kind::loggedOut:
      break;
  }
  return {Mark::dot, TL::danger, "Ikke innlogget hos SAS", TL::danger};
}

}  // namespace tv::LoginPill
