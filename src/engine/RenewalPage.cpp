// The silent renewal's page test answer read into its page state.
#include "engine/RenewalPage.hpp"

namespace tv {

RenewalPage readRenewalPage(const std::optional<std::string>& answer) {
  if (answer == "form") return RenewalPage::form;
  if (answer == "done") return RenewalPage::done;
  return RenewalPage::waiting;
}

}  // namespace tv
