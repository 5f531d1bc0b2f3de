// The edit sheet's values for one stored watcher: seeded from it, checked by the "Lagre" rule, and
// turned back into the `Search` that the store's update receives.
#pragma once

#include <string>

#include "models/Date.hpp"
#include "models/Records.hpp"
#include "views/search/model/WatcherFormRules.hpp"

namespace tv {

// The sheet's fields are the shared form values (name, origin, destination, cabins, minSeats,
// maxStops, includePartners, roundTrip, dateFrom, dateTo, retFrom, retTo).
struct EditWatcherDraft : WatcherFormValues {
  // Codes shown with ", " between them; a day text that does not read falls back in turn to `now`,
  // the outbound start, the return start. `now` is the moment the sheet opens.
  static EditWatcherDraft seeded(const Search& original, Date now);

  Search original;  // as stored; its id, enabled flag, last check and found count are written back

  // "Rediger «<stored display name>»", whatever the name field holds now.
  std::string title() const;
  void toggleCabin(Cabin c);
  // "Lagre" is off while either airport text is blank.
  bool canSave() const;
  // The record for the store's update: codes cleaned, the name as typed (the store trims it),
  // no cabin meaning business, the return window empty for one way.
  Search toSearch() const;
};

}  // namespace tv
