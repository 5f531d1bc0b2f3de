// The texts the search card derives from its draft: the press's log line, the window warning with
// its button, and the caption under the search button.
#pragma once

#include <string>
#include <string_view>

namespace tv {

class SearchDraft;

// Logged when a press shows the warning instead of saving.
inline constexpr std::string_view kWarningShownLogLine = "submit -> viser inline-datovarsel";

// "Soek trykket: origin='OSL' dest='JFK' rt=true touched(ut=false,hjem=true) warning=false"
std::string submitLogLine(const SearchDraft& d);
// "⚠ Utreise-vinduet står på standard (<outbound window>) — du valgte bare hjemreise. …"
std::string windowWarningText(const SearchDraft& d);
// "Bruk <return window> for utreisen også"
std::string windowWarningButtonText(const SearchDraft& d);
// What the line under the search button says, with the warning showing or not.
std::string_view searchCaption(const SearchDraft& d);

}  // namespace tv
