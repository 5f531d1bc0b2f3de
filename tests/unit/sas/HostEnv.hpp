// Test hosts set through the environment for one test, the defaults restored afterwards.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/HostSettings.hpp"

namespace tv::test {

inline void clearHostEnv() {
  for (const char* name : {"TARVOLIND_SITE_URL", "TARVOLIND_SITE_DOMAIN", "TARVOLIND_SIGNIN_URL",
                           "TARVOLIND_SIGNIN_DOMAIN", "TARVOLIND_COMMUNITY_URL", "TARVOLIND_WEB_PROXY"})
    unsetenv(name);
}

// The hosts of the fake website: www.example-air.test under example-air.test, sign-in pages on
// login.example-id.test.
class TestHosts : public ::testing::Test {
protected:
  void SetUp() override {
    clearHostEnv();
    setenv("TARVOLIND_SITE_URL", "http://www.example-air.test", 1);
    setenv("TARVOLIND_SITE_DOMAIN", "example-air.test", 1);
    setenv("TARVOLIND_SIGNIN_URL", "http://login.example-id.test", 1);
    setenv("TARVOLIND_SIGNIN_DOMAIN", "example-id.test", 1);
    HostSettings::reloadForTests();
  }
  void TearDown() override {
    clearHostEnv();
    HostSettings::reloadForTests();
  }
};

}  // namespace tv::test
