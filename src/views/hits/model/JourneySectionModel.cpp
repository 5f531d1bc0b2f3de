// A journey section's header values and direction groups.
#include "views/hits/model/JourneySectionModel.hpp"

#include <algorithm>

#include "platform/NumText.hpp"
#include "support/LocaleNumber.hpp"

namespace tv::JourneySection {

Header header(const JourneyGroup& journey) {
  Header h;
  h.title = journey.title;
  const std::int64_t active = journey.activeCount();
  h.hits = {num::toText(active) + " treff", active == 0 ? PaletteColor::secondary : PaletteColor::success, false};
  if (std::int64_t sold = journey.soldOutCount(); sold != 0)
    h.soldOut = Badge{num::toText(sold) + " utsolgt", PaletteColor::danger, false};
  if (auto points = journey.cheapest())
    h.cheapest = Badge{"fra " + groupedInteger(*points) + " poeng", PaletteColor::accent, false};
  h.dateSpan = journey.dateSpan();
  return h;
}

std::vector<Group> groups(const JourneyGroup& journey) {
  std::vector<Group> out;
  auto add = [&](std::string_view label, const std::vector<Match>& hits) {
    // `hits` must stay a reference: the stored pointer then leads to the journey's own vector, not
    // to a copy that ends with the call.
    if (!hits.empty()) out.push_back({label, num::toText(static_cast<std::int64_t>(hits.size())), &hits});
  };
  add("UTREISE", journey.out);
  add("HJEMREISE", journey.ret);
  return out;
}

int columnCount(int availableWidth) {
  // n cards need n * 380 + (n - 1) * 12, so one extra gap makes each column cost 392: width 772
  // gives 784 / 392 = 2, while 771 gives 1. The wide type keeps the sum from overflowing `int`.
  const long long fit = (static_cast<long long>(availableWidth) + kCardGap) / (kMinCardWidth + kCardGap);
  // A zero or negative width, or one too narrow for a card, still gives one column.
  return static_cast<int>(std::max(1LL, fit));
}

}  // namespace tv::JourneySection
