// The hits page's own view state (filters, orders, open journeys), its two order enumerations, and
// the rules that change it: the card order following the journey order, and a journey's open flag.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>

namespace tv::HitsPage {

// The order of the journeys; its raw text is also the segment's label.
class SortOrder {
public:
  enum Value { region, found, cheapest };

  constexpr SortOrder(Value v) : v_(v) {}
  constexpr operator Value() const { return v_; }

  // The case whose raw text equals `raw` exactly (letter case and blanks included); none otherwise.
  static std::optional<SortOrder> fromRawValue(std::string_view raw);
  // "Per region", "Nyest funnet", "Billigst".
  std::string_view rawValue() const;

  static const std::array<SortOrder, 3> allCases;

private:
  Value v_;
};

// The order of the trip cards inside each journey; its raw text is also the picker row's label.
class CardOrder {
public:
  enum Value { travel, found };

  constexpr CardOrder(Value v) : v_(v) {}
  constexpr operator Value() const { return v_; }

  static std::optional<CardOrder> fromRawValue(std::string_view raw);
  // "Avreisedato", "Nyest først".
  std::string_view rawValue() const;

  static const std::array<CardOrder, 2> allCases;

private:
  Value v_;
};

// Lives as long as the page and is never stored; a new page starts from these values, so every
// journey starts closed.
struct ViewState {
  std::optional<std::int64_t> watcherFilter;  // none: every watcher and the shared hits
  SortOrder sortOrder = SortOrder::region;
  bool hideSoldOut = false;
  bool confirmClear = false;
  std::set<std::string> expandedJourneys;  // ids of the open journeys
  CardOrder cardOrder = CardOrder::travel;

  bool operator==(const ViewState&) const = default;
};

// What the order picker writes. A real change also sets the card order (newest first for "Nyest
// funnet", by travel day otherwise), overriding a card order picked by hand; picking the order that
// is already set changes nothing.
void setSortOrder(ViewState& view, SortOrder order);

// One journey's open flag as the journey section reads and writes it: true while its id is in
// `expandedJourneys`; writing true inserts the id, false removes it. Holds `view` by reference, so
// it must not outlive the page's state.
class ExpandedBinding {
public:
  ExpandedBinding(ViewState& view, std::string id) : view_(&view), id_(std::move(id)) {}

  bool get() const;
  void set(bool open) const;
  const std::string& id() const { return id_; }

private:
  ViewState* view_;
  std::string id_;
};

inline ExpandedBinding expandedBinding(ViewState& view, std::string id) { return {view, std::move(id)}; }

}  // namespace tv::HitsPage
