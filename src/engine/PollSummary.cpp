// The JSON form of a pass summary, read back leniently so an older or damaged text still shows.
#include "engine/PollSummary.hpp"

#include <nlohmann/json.hpp>

#include "platform/JsonNumber.hpp"

namespace tv {

namespace {

using nlohmann::json;

// A whole JSON number within 64 bits, as every integer field from outside is read ("3.0" counts).
std::int64_t counter(const json& obj, const char* key) {
  auto it = obj.find(key);
  return jsonInteger(it == obj.end() ? nullptr : &*it).value_or(0);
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
