// The settings page's rules without a display: the interval picker's segments and selection, when
// the login check can be asked for, and the page's fixed texts.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "engine/LoginStatus.hpp"

namespace tv::SettingsPage {

// The offered minutes between passes, in the picker's order.
inline constexpr std::array<double, 3> kIntervals{5, 10, 30};

// A segment's label: the whole minutes and " min" ("5 min").
std::string intervalLabel(double minutes);
// The segment equal to the interval in use; none for any other value (15, say): no segment shows
// selected then.
std::optional<std::size_t> selectedInterval(double pollIntervalMin);

// "Sjekk innlogging" is disabled while a check runs and while a polling pass runs (the engine would
// skip the check then).
bool canCheckLogin(const SASLoginStatus& status, bool workerRunning);

inline constexpr std::string_view kTitle = "Innstillinger";
inline constexpr int kMaxWidth = 620;

inline constexpr std::string_view kAccountSection = "EUROBONUS-KONTO";
inline constexpr std::string_view kLoginTitle = "EuroBonus-innlogging";
inline constexpr std::string_view kLoginText =
    "Søkene kjører skjult i bakgrunnen — logg inn én gang i et synlig vindu.";
inline constexpr std::string_view kOpenLogin = "Åpne SAS og logg inn";
inline constexpr std::string_view kCheckLogin = "Sjekk innlogging";

inline constexpr std::string_view kNotifySection = "VARSLING";
// The desktop's notifications: this build runs on Linux desktops.
inline constexpr std::string_view kNotifyTitle = "Skrivebordsvarsler ved nye treff";
inline constexpr std::string_view kNotifyText = "Med bookinglenke rett til SAS";
inline constexpr std::string_view kSoldOutTitle = "Varsle når treff blir utsolgt";
inline constexpr std::string_view kSoldOutText =
    "Kortet får uansett UTSOLGT-merke i appen. Partner-plasser kommer og går fort — skru av hvis varslene blir mas.";
inline constexpr std::string_view kTestText = "Se hvordan et varsel ser ut";
inline constexpr std::string_view kTestButton = "Test varsel";
inline constexpr std::string_view kTestNoticeTitle = "✈️ Tarvolind";
inline constexpr std::string_view kTestNoticeBody = "Slik ser et varsel ut når en saver-plass dukker opp.";

inline constexpr std::string_view kShareSection = "FELLESSKAP";
inline constexpr std::string_view kShareTitle = "Del treff anonymt og se fellesskapets treff";
inline constexpr std::string_view kShareText =
    "Funn deles uten brukeridentitet og utløper etter 90 minutter. Flere jegere = raskere varsler for alle.";

inline constexpr std::string_view kIntervalSection = "SJEKK-INTERVALL";
inline constexpr std::string_view kIntervalText = "Hvor ofte sjekkes rutene";
inline constexpr int kPickerWidth = 220;

}  // namespace tv::SettingsPage
