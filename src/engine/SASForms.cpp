// The two rows of form rules.
#include "engine/SASForms.hpp"

#include "engine/SAS.hpp"
#include "engine/SASParser.hpp"

namespace tv::SAS {

const FormRules& formRules(ResponseForm form) {
  static constexpr FormRules award{awardSearchPageURL, awardURLMatches, parseAwardOffers};
  static constexpr FormRules offers{pointsBookingPageURL, offersURLMatches, parseOffers};
  return form == ResponseForm::award ? award : offers;
}

}  // namespace tv::SAS
