// The captured texts of a leg run through the response parser of their form.
#include "engine/RunParse.hpp"

#include <nlohmann/json.hpp>

#include "engine/LegPlan.hpp"
#include "engine/SASForms.hpp"
#include "platform/TextSplit.hpp"

namespace tv::legs {

namespace {

std::vector<std::string> keyParts(const std::string& key) { return splitNonEmpty(key, '-'); }

}  // namespace

ParsedRun parseRun(const LegRunResult& run, ResponseForm form) {
  // The form is the same for the whole run, so its parser is picked once.
  const auto parse = SAS::formRules(form).parse;
  ParsedRun out;
  for (const auto& [pairKey, days] : run) {
    auto parts = keyParts(pairKey);
    // A key that does not split into exactly two codes is skipped with all its days, which are not
    // counted as missing.
    if (parts.size() != 2) continue;
    const std::string& origin = parts[0];
    const std::string& dest = parts[1];
    for (const auto& [day, text] : days) {
      if (!text) {
        ++out.missingDays;
        continue;
      }
      // The `false` turns parse exceptions off; bad text comes back as a discarded value instead.
      auto root = nlohmann::json::parse(*text, nullptr, false);
      if (root.is_discarded() || !root.is_object()) {
        ++out.missingDays;
        continue;
      }
      // Such a day counts neither as missing nor as visited.
      if (!root.contains("outboundFlights")) continue;
      auto fares = parse(root, origin, dest);
      for (auto& f : fares) out.fares.push_back(std::move(f));
      // Recorded even when the parser found no fares, so a day that answered with no flights still
      // counts as looked up.
      out.visited.insert(fareKeyPrefix(day, origin, dest));
    }
  }
  return out;
}

}  // namespace tv::legs
