// Where the silent renewal's login page stands, as its page test reports it.
#pragma once

#include <optional>
#include <string>

namespace tv {

enum class RenewalPage {
  waiting,  // still on its way (or not yet committed, or the test gave no answer)
  form,     // the sign-in host shows its login form: the single sign-on has lapsed
  done,     // back on the website outside its sign-in pages
};

// The page test's answer ("form", "done", "waiting" or none) read once; anything else is waiting.
RenewalPage readRenewalPage(const std::optional<std::string>& answer);

}  // namespace tv
