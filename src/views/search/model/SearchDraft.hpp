// The search card's draft: every value of the new-watcher form with its defaults, the rules that
// change it (presets, trip type, swap, cabin chips, the date windows' touched flags), the search
// press with its warning about an untouched outbound window, and the save into a `Search`.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "models/Date.hpp"
#include "models/Records.hpp"
#include "views/search/model/CardChoices.hpp"
#include "views/search/model/WatcherFormRules.hpp"

namespace tv {

class SearchDraft {
public:
  // Which airport field holds the keyboard focus.
  enum class Field { from, to };

  // Where the draft's effects go; an empty hook is skipped.
  struct Hooks {
    std::function<void(std::string_view)> note;  // one diagnostic line for the log
    std::function<void(const Search&)> store;    // the new watcher, to store and check at once
  };

  // A fresh draft; both windows run from 1 to 60 calendar days after `now`.
  explicit SearchDraft(Date now, Hooks hooks = {});

  bool roundTrip() const { return v_.roundTrip; }
  const std::string& name() const { return v_.name; }
  const std::string& origin() const { return v_.origin; }
  const std::string& destination() const { return v_.destination; }
  Date dateFrom() const { return v_.dateFrom; }
  Date dateTo() const { return v_.dateTo; }
  Date retFrom() const { return v_.retFrom; }
  Date retTo() const { return v_.retTo; }
  const std::set<std::string>& cabins() const { return v_.cabins; }
  bool hasCabin(Cabin c) const;
  std::int64_t minSeats() const { return v_.minSeats; }
  std::int64_t maxStops() const { return v_.maxStops; }
  bool includePartners() const { return v_.includePartners; }
  bool swapSpin() const { return swapSpin_; }
  bool outboundTouched() const { return outboundTouched_; }
  bool returnTouched() const { return returnTouched_; }
  bool windowWarning() const { return windowWarning_; }
  std::optional<Field> focused() const { return focused_; }

  // What the controls write, as typed; no rule runs.
  void setName(std::string v) { v_.name = std::move(v); }
  void setOrigin(std::string v) { v_.origin = std::move(v); }
  void setDestination(std::string v) { v_.destination = std::move(v); }
  void setMinSeats(std::int64_t v) { v_.minSeats = v; }
  void setMaxStops(std::int64_t v) { v_.maxStops = v; }
  void setIncludePartners(bool v) { v_.includePartners = v; }
  void setFocused(std::optional<Field> f) { focused_ = f; }

  // The window ends. A change is another local day (the fields hold days only): it is taken and
  // the change rule runs; the same day changes nothing. Each returns whether the value changed.
  bool setDateFrom(Date d);
  bool setDateTo(Date d);
  bool setRetFrom(Date d);
  bool setRetTo(Date d);

  // A preset chip: name, airports, business only and round trip; windows and flags stay.
  void applyPreset(std::string_view name, std::string_view origin, std::string_view dests);
  void applyPreset(const SearchPreset& p) { applyPreset(p.name, p.origin, p.destination); }
  // A trip pill; the return window keeps its dates while the trip is one way.
  void setRoundTrip(bool on) { v_.roundTrip = on; }
  // The whole origin text changes place with the first destination; the symbol turns unless
  // reduce motion is on.
  void swap(bool reduceMotion);
  void toggleCabin(Cabin c);
  // The search button: logs the press, then shows the warning once or saves.
  void submit();
  // The warning's button: the return window becomes the outbound one, then the draft is saved.
  void useReturnWindowForOutbound();
  // Stores `toSearch()` and clears the name, the destination and the three flags.
  void save();

  // The watcher the draft saves now.
  Search toSearch() const;
  // The search button is off while either airport text is empty (blanks count as filled).
  bool searchDisabled() const { return v_.origin.empty() || v_.destination.empty(); }

private:
  bool inWarningCase() const;
  void outboundChanged();
  void note(std::string_view line) const;

  Hooks hooks_;
  WatcherFormValues v_;
  bool swapSpin_ = false;
  bool outboundTouched_ = false;
  bool returnTouched_ = false;
  bool windowWarning_ = false;
  std::optional<Field> focused_;
};

}  // namespace tv
