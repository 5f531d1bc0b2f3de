// One row of rules per response form: the leg's search page, the test that ties a captured data
// request to the leg, and the parser of the form's response.
#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <vector>

#include "engine/Fare.hpp"
#include "engine/ResponseForm.hpp"

namespace tv::SAS {

struct FormRules {
  // The search page of a leg (day "yyyyMMdd"); empty when the leg forms no address.
  std::string (*pageURL)(std::string_view origin, std::string_view dest, std::string_view outDate);
  // Whether a captured request address names the leg.
  bool (*urlMatches)(std::string_view url, std::string_view origin, std::string_view dest, std::string_view outDate);
  // The fares of a response root of this form.
  std::vector<Fare> (*parse)(const nlohmann::json& root, std::string_view origin, std::string_view dest);
};

const FormRules& formRules(ResponseForm form);

}  // namespace tv::SAS
