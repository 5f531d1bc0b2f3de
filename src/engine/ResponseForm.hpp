// The website's two availability forms and which one a watcher's legs are looked up in.
#pragma once

#include "models/Records.hpp"

namespace tv {

// award: the award search page and its response form (partner airlines included);
// offers: the points booking page and its offers form (the airline's own flights).
enum class ResponseForm { award, offers };

// Partner airlines are only priced by the award search.
inline ResponseForm responseFormFor(const Search& watcher) {
  return watcher.includePartners ? ResponseForm::award : ResponseForm::offers;
}

}  // namespace tv
