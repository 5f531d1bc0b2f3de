// The application's one engine is the worker's leg engine from its first use.
#include <gtest/gtest.h>

#include "TempHome.hpp"
#include "WebToolkit.hpp"
#include "engine/LegContract.hpp"
#include "engine/web/SASEngine.hpp"

TEST(SharedEngine, FirstUseMakesItTheWorkersLegEngine) {
  tv::test::TempHome home;
  tv::test::startWebToolkit();
  tv::setLegEngine(nullptr);
  tv::LegEngine* shared = &tv::SASEngine::shared();
  EXPECT_EQ(tv::legEngine(), shared);
  EXPECT_EQ(&tv::SASEngine::shared(), shared);
}
