// The first-run onboarding's rules: the three steps and their states, the ready-made watchers of
// step 2 and the watcher each one stores, the texts of the brand panel, and each step state's look.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "models/Date.hpp"
#include "models/Records.hpp"
#include "views/tl/model/Palette.hpp"

namespace tv::Onboarding {

enum class StepState { done, active, upcoming };

// Step 1 is done once the login window it opened has closed, whether or not the sign-in worked.
StepState loginStep(bool loginOpened, bool loginWindowOpen);
// Step 2 is done once any watcher is stored; before that it is active only after step 1.
StepState routeStep(std::size_t searchCount, StepState loginStep);
// Step 3 has nothing to do.
inline constexpr StepState notifyStep = StepState::done;

// One step row as drawn.
struct Step {
  int number = 0;
  StepState state = StepState::upcoming;
  std::string title;
  std::string doneText;
  std::string text;  // empty: nothing under the title while not done

  bool operator==(const Step&) const = default;
};

// "1 overvåker er i gang — …", "3 overvåkere er i gang — …".
std::string routeDoneText(std::size_t searchCount);

// The three steps for the view's flag, the login window and the stored watchers.
std::array<Step, 3> steps(bool loginOpened, bool loginWindowOpen, std::size_t searchCount);

// A ready-made watcher of step 2: its button text, and the name, origin and destinations it stores.
struct Preset {
  std::string_view label;
  std::string_view name;
  std::string_view origin;
  std::string_view dests;
};

// The onboarding's own two presets (the search card's quick fills are another table).
inline constexpr std::array<Preset, 2> kPresets{{
    {"🇺🇸 USA i business", "USA i business", "OSL", "JFK,EWR,ORD,IAD,SFO,LAX,BOS,MIA"},
    {"🌏 Asia i business", "Asia i business", "CPH", "BKK,HND,NRT,SIN,PVG"},
}};

// The watcher a preset stores at `now`: business only, 1 seat, 2 stops, no partners, enabled, both
// windows from tomorrow to sixty days from now.
Search presetSearch(std::string_view name, std::string_view origin, std::string_view dests, Date now);

// How a step state looks.
struct StepLook {
  double opacity = 1;          // the whole card
  bool accentBorder = false;   // the accent inner border of the active step
  TL::Tint circleFill = TL::successBg;
  bool checkmark = false;      // the check mark replaces the number
  TL::Tint numberTint = TL::brand;  // the number's (or the check mark's) colour
};
StepLook look(StepState s);

// Texts of the brand panel, the header and the footer.
inline constexpr std::string_view kLogoGlyph = "✈";
inline constexpr std::string_view kHeadline = "Én saver-billett i business forsvinner på minutter.";
inline constexpr std::string_view kHeadlineAccent = "Tarvolind fanger den for deg.";
inline constexpr std::string_view kExplanation =
    "Appen sjekker rutene dine hvert 10. minutt og varsler deg i det øyeblikket det åpner seg plass.";
inline constexpr std::string_view kSampleCaption = "EKSEMPEL PÅ TREFF";
inline constexpr std::string_view kSampleRoute = "Oslo → New York";
inline constexpr std::string_view kSampleFare = "Business · 60 000 poeng";
inline constexpr std::string_view kHeader = "Kom i gang";
inline constexpr std::string_view kSubheader = "Tre steg — du er i gang på under to minutter.";
inline constexpr std::string_view kLoginButton = "Åpne SAS og logg inn";
inline constexpr std::string_view kStartButton = "Start jakten →";

}  // namespace tv::Onboarding
