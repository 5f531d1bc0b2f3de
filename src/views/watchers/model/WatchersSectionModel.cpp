// The watchers section's derived state.
#include "views/watchers/model/WatchersSectionModel.hpp"

#include <algorithm>

#include "platform/NumText.hpp"

namespace tv {

std::int64_t enabledCount(const std::vector<Search>& searches) {
  return std::count_if(searches.begin(), searches.end(), [](const Search& s) { return s.enabled; });
}

WatchersSectionState watchersSection(const std::vector<Search>& searches, bool isRunning, bool hasLastPoll) {
  WatchersSectionState st;
  // The pill counts enabled watchers while `empty` looks at all of them: two paused watchers give
  // "0 aktive" and still show the list.
  st.enabledPill = num::toText(enabledCount(searches)) + " aktive";
  st.empty = searches.empty();
  // The button and the activity strip both follow isRunning, so check-all is off exactly while the
  // strip is wanted.
  st.checkAllEnabled = !isRunning;
  st.checkAllOpacity = isRunning ? 0.5 : 1;
  st.showsActivity = isRunning;
  st.showsLastCheck = hasLastPoll;
  for (const Search& s : searches) st.cardIds.push_back(s.id);
  return st;
}

}  // namespace tv
