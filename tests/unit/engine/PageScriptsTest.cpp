// The page scripts' settings go in as literals: a value can never become script text.
#include <glib.h>
#include <gtest/gtest.h>

#include "engine/PageScripts.hpp"
#include "platform/HostSettings.hpp"

namespace tv {
namespace {

TEST(PageScriptsTest, JsStringEscapesQuotesBackslashesAndControls) {
  EXPECT_EQ(pageScripts::jsString(R"(a"b\c)"), R"("a\"b\\c")");
  EXPECT_EQ(pageScripts::jsString("line\nnext\t</script>"), R"("line\nnext\t</script>")");
  EXPECT_EQ(pageScripts::jsString("Fjell ø"), "\"Fjell ø\"");
  EXPECT_EQ(pageScripts::jsString(""), "\"\"");
  EXPECT_EQ(pageScripts::jsString("\xff"), "\"\"");  // not UTF-8: nothing of it reaches the page
}

TEST(PageScriptsTest, SlotsAreFilledOnceAndValuesAreNeverFilledAgain) {
  ScriptTemplate t("f(__TV_USER__, __TV_PASSWORD__, __TV_lower__, __TV_MISSING__)");
  EXPECT_EQ(t.slots(), (std::vector<std::string>{"USER", "PASSWORD", "MISSING"}));
  std::string out = t.build({{"USER", pageScripts::jsString("__TV_PASSWORD__")}, {"PASSWORD", "\"p\""}});
  EXPECT_EQ(out, "f(\"__TV_PASSWORD__\", \"p\", __TV_lower__, null)");
}

TEST(PageScriptsTest, TheCompiledInScriptsHaveTheirSlotsAndCarryTheHosts) {
  std::string hook = pageScripts::captureHook("k3y", "www.nordfly.test");
  EXPECT_NE(hook.find("award-api/flights"), std::string::npos);
  EXPECT_EQ(hook.find("__TV_"), std::string::npos);
  EXPECT_NE(hook.find(R"({"key":"k3y","siteHost":"www.nordfly.test"})"), std::string::npos);
  g_setenv("TARVOLIND_SIGNIN_URL", "http://login.nordfly-id.test", TRUE);
  g_setenv("TARVOLIND_SITE_DOMAIN", "nordfly.test", TRUE);
  HostSettings::reloadForTests();
  std::string filler = pageScripts::autoLogin(HostSettings::current(), "kari", "p\"w", true);
  EXPECT_EQ(filler.find("__TV_"), std::string::npos);
  EXPECT_NE(filler.find(R"("signInHost":"login.nordfly-id.test")"), std::string::npos);
  EXPECT_NE(filler.find(R"("signInScheme":"http:")"), std::string::npos);
  EXPECT_NE(filler.find(R"(, true, "kari", "p\"w"))"), std::string::npos);
  std::string test = pageScripts::ssoState(HostSettings::current());
  EXPECT_EQ(test.find("__TV_"), std::string::npos);
  EXPECT_NE(test.find(R"("siteDomain":"nordfly.test")"), std::string::npos);
}

}  // namespace
}  // namespace tv
