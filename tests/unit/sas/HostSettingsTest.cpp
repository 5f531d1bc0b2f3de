// The host settings: defaults, overrides from the environment and the values refused.
#include "platform/HostSettings.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

#include "HostEnv.hpp"

namespace tv {
namespace {

// Checks how host settings are read from environment variables. Each test starts with the
// variables cleared, calls reloadForTests to have them read and looks at the result through
// current. The settings outlive a single test, so TearDown clears the variables before it reloads;
// the other order would leave one test's hosts in place for the next.
class HostSettingsTest : public ::testing::Test {
protected:
  void SetUp() override { test::clearHostEnv(); }
  void TearDown() override {
    test::clearHostEnv();
    HostSettings::reloadForTests();
  }
};

TEST_F(HostSettingsTest, DefaultsAreHttpsAddressesOfRealHosts) {
  HostSettings::reloadForTests();
  const HostSettings& s = HostSettings::current();
  EXPECT_EQ(s.siteURL, "https://www.flysas.com");
  EXPECT_EQ(s.siteHost(), "www.flysas.com");
  EXPECT_EQ(s.siteDomain, "flysas.com");
  EXPECT_EQ(s.signInHost(), "login.flysas.com");
  EXPECT_EQ(s.signInDomain, "flysas.com");
  EXPECT_TRUE(s.communityURL.empty());  // no built-in shared-hits service
  EXPECT_TRUE(s.webProxy.empty());
}

TEST_F(HostSettingsTest, EnvironmentOverridesAreNormalised) {
  setenv("TARVOLIND_SITE_URL", "http://WWW.Example-Air.test:8080/", 1);
  setenv("TARVOLIND_SITE_DOMAIN", ".Example-Air.TEST.", 1);
  setenv("TARVOLIND_SIGNIN_URL", "http://login.example-id.test", 1);
  setenv("TARVOLIND_SIGNIN_DOMAIN", "example-id.test", 1);
  setenv("TARVOLIND_COMMUNITY_URL", "http://127.0.0.1:4567/base/", 1);
  setenv("TARVOLIND_WEB_PROXY", "http://127.0.0.1:9999", 1);
  HostSettings::reloadForTests();
  const HostSettings& s = HostSettings::current();
  EXPECT_EQ(s.siteURL, "http://WWW.Example-Air.test:8080");
  // The host is lower-cased and loses its port, while siteURL keeps both as written and drops just
  // the closing slash.
  EXPECT_EQ(s.siteHost(), "www.example-air.test");
  EXPECT_EQ(s.siteDomain, "example-air.test");
  EXPECT_EQ(s.signInHost(), "login.example-id.test");
  EXPECT_EQ(s.signInDomain, "example-id.test");
  EXPECT_EQ(s.communityURL, "http://127.0.0.1:4567/base");
  EXPECT_EQ(s.webProxy, "http://127.0.0.1:9999");
}

TEST_F(HostSettingsTest, UnusableValuesKeepTheDefaults) {
  HostSettings d = HostSettings::defaults();
  for (const char* bad : {"", "www.example.test", "ftp://files.example.test", "http://", "::::"}) {
    SCOPED_TRACE(bad);
    setenv("TARVOLIND_SITE_URL", bad, 1);
    setenv("TARVOLIND_WEB_PROXY", bad, 1);
    setenv("TARVOLIND_SITE_DOMAIN", "...", 1);
    HostSettings::reloadForTests();
    EXPECT_EQ(HostSettings::current().siteURL, d.siteURL);
    // The proxy has no built-in value, so a refused one leaves it empty.
    EXPECT_EQ(HostSettings::current().webProxy, "");
    EXPECT_EQ(HostSettings::current().siteDomain, d.siteDomain);
  }
}

TEST_F(HostSettingsTest, ReadOnceUntilReloaded) {
  // Loads the defaults first, so the setenv below comes after the read and stays unseen until the
  // next reload.
  HostSettings::reloadForTests();
  setenv("TARVOLIND_SITE_URL", "http://changed.example.test", 1);
  EXPECT_EQ(HostSettings::current().siteURL, "https://www.flysas.com");
  HostSettings::reloadForTests();
  EXPECT_EQ(HostSettings::current().siteURL, "http://changed.example.test");
}

}  // namespace
}  // namespace tv
