// The shared host rules: a look-alike host never passes for the website, and case never hides one.
#include <gtest/gtest.h>

#include <string>

#include "platform/HostRules.hpp"

namespace tv::hostRules {
namespace {

// A host is under a domain only with a label of its own in front of it; within also accepts the
// domain itself. So under implies within, and flysas.com against itself is the row where they
// differ.
struct DomainCase {
  const char* host;
  const char* domain;
  bool under;
  bool within;
};

TEST(HostRules, DomainTableSeparatesHostsUnderTheDomainFromLookAlikes) {
  const DomainCase cases[] = {
      {"flysas.com", "flysas.com", false, true},
      {"www.flysas.com", "flysas.com", true, true},
      {"a.b.flysas.com", "flysas.com", true, true},
      {"evilflysas.com", "flysas.com", false, false},  // ends in the name without a dot before it
      {"flysas.com.evil.test", "flysas.com", false, false},
      {".flysas.com", "flysas.com", false, false},  // no label of its own
      {"sas.com", "flysas.com", false, false},
      {"www.flysas.co", "flysas.com", false, false},
      {"", "flysas.com", false, false},
      {"flysas.com", "", false, false},
      {"", "", false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(isUnderDomain(c.host, c.domain), c.under) << c.host << " / " << c.domain;
    EXPECT_EQ(isWithinDomain(c.host, c.domain), c.within) << c.host << " / " << c.domain;
  }
}

TEST(HostRules, LowerCaseTouchesAsciiLettersOnly) {
  EXPECT_EQ(lowerAscii("WWW.FlySAS.Com"), "www.flysas.com");
  EXPECT_EQ(lowerAscii("I"), "i");                   // never the dotless ı of a Turkish locale
  EXPECT_EQ(lowerAscii("ÆØÅ-09_z"), "ÆØÅ-09_z");     // bytes beyond ASCII stay as they are
  // The explicit length of 3 is needed because a string built from a plain literal would stop at
  // the zero byte and test only the "A".
  EXPECT_EQ(lowerAscii(std::string("A\0B", 3)), std::string("a\0b", 3));
}

// When parses is false only host is compared, and it must be empty.
struct UriCase {
  const char* uri;
  bool parses;
  const char* scheme;
  const char* host;
  const char* path;
  bool userInfo;
};

TEST(HostRules, AddressesGiveLowerCaseSchemeAndHostAndTheirPath) {
  const UriCase cases[] = {
      {"HTTPS://WWW.FlySAS.com:8443/Auth/Login?x=1#f", true, "https", "www.flysas.com", "/Auth/Login", false},
      {"http://user:pw@www.flysas.com/", true, "http", "www.flysas.com", "/", true},
      {"https://www.flysas.com", true, "https", "www.flysas.com", "", false},
      {"about:blank", true, "about", "", "blank", false},
      {"file:///tmp/x", true, "file", "", "/tmp/x", false},
      {"/relative/path", false, "", "", "", false},
      {"www.flysas.com", false, "", "", "", false},
      {"", false, "", "", "", false},
  };
  for (const auto& c : cases) {
    auto parts = parseUri(c.uri);
    ASSERT_EQ(parts.has_value(), c.parses) << c.uri;
    // Checked before the loop skips unparsed rows, so hostOf() is also held to giving an empty
    // host for text that is no address.
    EXPECT_EQ(hostOf(c.uri), c.host) << c.uri;
    if (!parts) continue;
    EXPECT_EQ(parts->scheme, c.scheme) << c.uri;
    EXPECT_EQ(parts->host, c.host) << c.uri;
    // The path keeps its case, unlike scheme and host, and comes without port, query or fragment:
    // the first row leaves "/Auth/Login".
    EXPECT_EQ(parts->path, c.path) << c.uri;
    EXPECT_EQ(parts->hasUserInfo, c.userInfo) << c.uri;
  }
}

}  // namespace
}  // namespace tv::hostRules
