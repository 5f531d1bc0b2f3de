// The JSON form of a pass summary, read back leniently so an older or damaged text still shows.
#include "engine/PollSummary.hpp"

#include <limits>

#include <nlohmann/json.hpp>

namespace tv {

namespace {

using nlohmann::json;

std::int64_t counter(const json& obj, const char* key) {
  auto it = obj.find(key);
  if (it == obj.end()) return 0;
  if (it->is_number_unsigned()) {
    auto v = it->get<std::uint64_t>();
    return v <= std::uint64_t(std::numeric_limits<std::int64_t>::max()) ? std::int64_t(v) : 0;
  }
  if (it->is_number_integer()) return it->get<std::int64_t>();
  return 0;
}

std::vector<std::string> errorLines(const json& obj) {
  auto it = obj.find("errors");
  if (it == obj.end() || !it->is_array()) return {};
  std::vector<std::string> out;
  for (const auto& e : *it) {
    if (!e.is_string()) return {};
    out.push_back(e.get<std::string>());
  }
  return out;
}

}  // namespace

std::optional<std::string> PollSummary::toJson() const {
  json obj = {{"at", at},           {"searches", searches}, {"fetched", fetched}, {"matches", matches},
              {"new", newAlerts},   {"soldout", soldOut},   {"errors", errors}};
  try {
    return obj.dump();
  } catch (const json::exception&) {
    return std::nullopt;  // text that is not UTF-8 cannot be written as JSON
  }
}

std::optional<PollSummary> PollSummary::fromJson(std::string_view text) {
  json obj = json::parse(text.begin(), text.end(), nullptr, false);
  if (obj.is_discarded() || !obj.is_object()) return std::nullopt;
  PollSummary s;
  if (auto it = obj.find("at"); it != obj.end() && it->is_number()) s.at = it->get<double>();
  s.searches = counter(obj, "searches");
  s.fetched = counter(obj, "fetched");
  s.matches = counter(obj, "matches");
  s.newAlerts = counter(obj, "new");
  s.soldOut = counter(obj, "soldout");
  s.errors = errorLines(obj);
  return s;
}

}  // namespace tv
