// Published fields: a change is told once, only when the value changed, and only when announced.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Published.hpp"

using namespace tv;

TEST(Published, OnlyARealChangeIsToldAndOnlyOnce) {
  Published<int, void(int)> field;
  std::vector<int> told;
  field.signal().connect([&](int v) { told.push_back(v); });
  field.set(0);  // the value it had
  field.set(3);
  field.set(3);
  EXPECT_FALSE(field.stage(3));
  field.announce();
  EXPECT_TRUE(field.stage(4));
  field.announce();
  field.announce();
  EXPECT_EQ(told, (std::vector<int>{3, 4}));
}

TEST(Published, StagedFieldsAreAllInPlaceBeforeTheFirstIsTold) {
  Published<std::string> a;
  Published<std::vector<int>> b;
  Published<bool> c;
  std::vector<std::string> seen;
  auto look = [&](const char* who) { seen.push_back(std::string(who) + ":" + a.get() + "/" + std::to_string(b.get().size())); };
  a.signal().connect([&] { look("a"); });
  b.signal().connect([&] { look("b"); });
  c.signal().connect([&] { look("c"); });
  a.stage("ny");
  b.stage({1, 2});
  c.stage(false);  // unchanged: not told
  announceAll(a, b, c);
  EXPECT_EQ(seen, (std::vector<std::string>{"a:ny/2", "b:ny/2"}));
}
