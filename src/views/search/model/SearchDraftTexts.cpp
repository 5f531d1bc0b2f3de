// The draft's texts, with the window text shared with the date-window button.
#include "views/search/model/SearchDraftTexts.hpp"

#include "views/search/model/SearchDraft.hpp"
#include "views/search/model/WindowText.hpp"

namespace tv {

namespace {

std::string_view flag(bool v) { return v ? "true" : "false"; }

}  // namespace

std::string submitLogLine(const SearchDraft& d) {
  // The airports appear as typed, not in their saved form, so stray blanks and lower case stay
  // visible in the log.
  std::string s = "Soek trykket: origin='";
  s.append(d.origin()).append("' dest='").append(d.destination()).append("' ");
  s.append("rt=").append(flag(d.roundTrip()));
  s.append(" touched(ut=").append(flag(d.outboundTouched())).append(",hjem=").append(flag(d.returnTouched()));
  s.append(") warning=").append(flag(d.windowWarning()));
  return s;
}

std::string windowWarningText(const SearchDraft& d) {
  // Calling the window the standard one holds only while the outbound dates are untouched;
  // changing them drops the warning flag.
  return "⚠ Utreise-vinduet står på standard (" + windowText(d.dateFrom(), d.dateTo()) + ") " +
         "— du valgte bare hjemreise. Treffene følger utreise-vinduet.";
}

std::string windowWarningButtonText(const SearchDraft& d) {
  // Names the window that useReturnWindowForOutbound copies.
  return "Bruk " + windowText(d.retFrom(), d.retTo()) + " for utreisen også";
}

std::string_view searchCaption(const SearchDraft& d) {
  // With the warning up, another press saves with the outbound window as it is. Both results are
  // literals, so the view outlives the draft.
  return d.windowWarning() ? "Trykk Søk igjen for å beholde standardvinduet"
                           : "Legger til overvåker og sjekker med én gang";
}

}  // namespace tv
