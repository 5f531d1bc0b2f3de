// The two parsers of the website's availability responses into fares: the award form of the award
// search page (partner airlines included) and the offers form of the points booking page.
#pragma once

#include <nlohmann/json.hpp>

#include <string_view>
#include <vector>

#include "engine/Fare.hpp"
#include "engine/SAS.hpp"

namespace tv::SAS {

// One fare per flight of the root's "outboundFlights" array that is not sold out, in array order.
// Never throws: malformed or mistyped members fall back, and a root of the wrong shape gives none.
// `origin` and `dest` are the leg's codes, used where a flight names no endpoint.
std::vector<Fare> parseAwardOffers(const nlohmann::json& root, std::string_view origin, std::string_view dest);

// One fare per object member of the root's "outboundFlights" object; seats and points come only from
// products whose name holds "BONUS". Never throws.
std::vector<Fare> parseOffers(const nlohmann::json& root, std::string_view origin, std::string_view dest);

}  // namespace tv::SAS
