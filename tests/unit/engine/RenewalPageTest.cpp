// The silent renewal's page test answers read into page states.
#include "engine/RenewalPage.hpp"

#include <gtest/gtest.h>

namespace tv {
namespace {

TEST(RenewalPage, OnlyTheExactAnswersDecide) {
  const std::pair<std::optional<std::string>, RenewalPage> cases[] = {
      {"form", RenewalPage::form},       {"done", RenewalPage::done},   {"waiting", RenewalPage::waiting},
      {std::nullopt, RenewalPage::waiting}, {"", RenewalPage::waiting},  {"Form", RenewalPage::waiting},
      {"done ", RenewalPage::waiting},   {"\"done\"", RenewalPage::waiting},
  };
  for (const auto& [answer, page] : cases) {
    SCOPED_TRACE(answer.value_or("(none)"));
    EXPECT_EQ(readRenewalPage(answer), page);
  }
}

}  // namespace
}  // namespace tv
