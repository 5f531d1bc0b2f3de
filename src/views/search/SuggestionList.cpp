// The list's rows and dividers follow the suggestions through the keyed rows of the view layer.
#include "views/search/SuggestionList.hpp"

#include "views/search/model/AirportFieldRules.hpp"

namespace tv::ui {

namespace {
constexpr int kListWidth = 260;
constexpr int kDividerInset = 10;
}  // namespace

SuggestionList::Slot::Slot(const Airport& a) : Gtk::Box(Gtk::Orientation::VERTICAL, 0), row(a) {
  divider.add_css_class("tl-suggestion-divider");
  divider.set_margin_start(kDividerInset);
  divider.set_margin_end(kDividerInset);
  append(row);
  append(divider);
}

SuggestionList::SuggestionList() : Gtk::Box(Gtk::Orientation::VERTICAL, 0) {
  add_css_class("tl-suggestion-list");
  set_size_request(kListWidth, -1);
}

SuggestionList::~SuggestionList() = default;

void SuggestionList::setSuggestions(const std::vector<Airport>& suggestions) {
  // Must be stored before the sync, because both callbacks look up their airport in the member by
  // code.
  suggestions_ = suggestions;
  std::vector<std::string> codes;
  codes.reserve(suggestions.size());
  for (const Airport& a : suggestions) codes.push_back(a.code);
  slots_.sync(
      codes,
      [this](const std::string& code) {
        auto slot = std::make_unique<Slot>(suggestions_[indexOf(code)]);
        // Connected once, when the slot is made, so a row that stays is not connected again. The
        // row emits its current airport, including any later refresh by setAirport.
        slot->row.signalPick().connect([this](const Airport& picked) { pick_.emit(picked); });
        return slot;
      },
      [this](Slot& slot, const std::string& code) {
        const std::size_t i = indexOf(code);
        slot.row.setAirport(suggestions_[i]);
        // Whether a divider follows depends on the position in the list, not on the airport, so it
        // is set here and not in the slot's constructor.
        slot.divider.set_visible(AirportFieldRules::dividerAfter(suggestions_, i));
      });
}

// A linear search that stops at the last index, so an unknown code yields the last entry: among
// three suggestions the second one's code gives 1 and a foreign code gives 2. An empty list gives
// 0, which must not be used as an index.
std::size_t SuggestionList::indexOf(const std::string& code) const {
  std::size_t i = 0;
  while (i + 1 < suggestions_.size() && suggestions_[i].code != code) ++i;
  return i;
}

SuggestionRow* SuggestionList::row(const std::string& code) const {
  Slot* s = slots_.find(code);
  return s ? &s->row : nullptr;
}

// False for a code without a row too. It reads the divider's own visible flag, which can be set
// while the dropdown is closed.
bool SuggestionList::dividerAfter(const std::string& code) const {
  Slot* s = slots_.find(code);
  return s && s->divider.get_visible();
}

}  // namespace tv::ui
