// Raw texts of the two orders and the rules that change the hits page's view state.
#include "views/hits/model/HitsViewState.hpp"


namespace tv::HitsPage {

namespace {
// Indexed by the enum's value, so the texts must stay in the order region, found, cheapest.
// Changing one changes both the label and what `fromRawValue` accepts.
constexpr std::array<std::string_view, 3> kSortTexts{"Per region", "Nyest funnet", "Billigst"};
constexpr std::array<std::string_view, 2> kCardTexts{"Avreisedato", "Nyest først"};
}  // namespace

// `fromRawValue` searches only these lists, so a new case must be added here as well as to the
// texts.
const std::array<SortOrder, 3> SortOrder::allCases{SortOrder::region, SortOrder::found, SortOrder::cheapest};
const std::array<CardOrder, 2> CardOrder::allCases{CardOrder::travel, CardOrder::found};

std::optional<SortOrder> SortOrder::fromRawValue(std::string_view raw) {
  for (SortOrder o : allCases)
    if (o.rawValue() == raw) return o;
  return std::nullopt;
}

std::string_view SortOrder::rawValue() const { return kSortTexts[static_cast<std::size_t>(v_)]; }

std::optional<CardOrder> CardOrder::fromRawValue(std::string_view raw) {
  for (CardOrder o : allCases)
    if (o.rawValue() == raw) return o;
  return std::nullopt;
}

std::string_view CardOrder::rawValue() const { return kCardTexts[static_cast<std::size_t>(v_)]; }

void setSortOrder(ViewState& view, SortOrder order) {
  // Without this return, picking "Billigst" again would put a hand-picked `CardOrder::found` back
  // to `travel`.
  if (view.sortOrder == order) return;
  view.sortOrder = order;
  view.cardOrder = order == SortOrder::found ? CardOrder::found : CardOrder::travel;
}

bool ExpandedBinding::get() const { return view_->expandedJourneys.count(id_) > 0; }

// Const because it changes the page's state through the pointer, not the binding. Setting the same
// value twice is harmless, as the set holds each id once.
void ExpandedBinding::set(bool open) const {
  if (open)
    view_->expandedJourneys.insert(id_);
  else
    view_->expandedJourneys.erase(id_);
}

}  // namespace tv::HitsPage
