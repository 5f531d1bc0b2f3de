// The layers as the build stacks them: every source file under src/ includes project headers of its
// own layer and those below it only, and toolkit or web-view headers only where the layer may use them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Layers, bottom up. platform/ui, platform/tray and platform/web are platform wrappers of their own
// libraries; platform/web lives beside the engine's web folder, in the web-view library.
enum class Layer { platform, platformUi, platformTray, models, store, support, engine, web, state, viewModels, views, app };

// What one layer may include. Both flags default to false, so a table row that names just a set
// forbids toolkit and web-view headers.
struct Rule {
  std::set<Layer> may;   // project layers this one may include, its own among them
  bool gtk = false;      // GTK, gtkmm, GDK or libadwaita headers
  bool webkit = false;   // WebKitGTK headers
};

// The engine's full allowance, and the base that the layers above it extend through plus().
const std::set<Layer> kCore = {Layer::platform, Layer::models, Layer::store, Layer::support, Layer::engine};

// The base is taken by value, so inserting into it leaves kCore unchanged for the next row.
std::set<Layer> plus(std::set<Layer> base, std::initializer_list<Layer> more) {
  base.insert(more);
  return base;
}

// Each row reads as allowed layers, then the gtk flag, then the webkit flag. Permission is not
// inherited: a layer sees just what its own set lists, which is how views can use the state while
// web stays closed to them. A new Layer value needs a row here, because breaches() looks it up
// with at(), which throws on an absent key.
const std::map<Layer, Rule>& rules() {
  static const std::map<Layer, Rule> table = {
      {Layer::platform, {{Layer::platform}}},
      {Layer::platformUi, {{Layer::platform, Layer::platformUi}, true}},
      {Layer::platformTray, {{Layer::platform, Layer::platformTray}}},
      {Layer::models, {{Layer::platform, Layer::models}}},
      {Layer::store, {{Layer::platform, Layer::models, Layer::store}}},
      {Layer::support, {{Layer::platform, Layer::models, Layer::store, Layer::support}}},
      {Layer::engine, {kCore}},
      {Layer::web, {plus(kCore, {Layer::web}), true, true}},
      {Layer::state, {plus(kCore, {Layer::state})}},
      {Layer::viewModels, {plus(kCore, {Layer::state, Layer::viewModels})}},
      {Layer::views, {plus(kCore, {Layer::state, Layer::viewModels, Layer::views, Layer::platformUi}), true}},
      {Layer::app,
       {plus(kCore, {Layer::state, Layer::viewModels, Layer::views, Layer::platformUi, Layer::platformTray, Layer::web,
                     Layer::app}),
        true, true}},
  };
  return table;
}

// The layer of a path relative to src/ ("engine/web/SASEngine.cpp", "views/hits/model/Journeys.hpp").
std::optional<Layer> layerOf(const std::string& rel) {
  // Searching backwards from position 0 can only match at the very start, so this is a prefix
  // test.
  auto starts = [&](const char* p) { return rel.rfind(p, 0) == 0; };
  // The narrower folders must be tested before "platform/" and "engine/". With the order reversed,
  // platform/ui/X.hpp would be taken for plain platform and its toolkit includes reported as
  // breaches.
  if (starts("platform/ui/")) return Layer::platformUi;
  if (starts("platform/tray/")) return Layer::platformTray;
  if (starts("platform/web/") || starts("engine/web/")) return Layer::web;
  if (starts("platform/")) return Layer::platform;
  if (starts("models/")) return Layer::models;
  if (starts("store/")) return Layer::store;
  if (starts("support/")) return Layer::support;
  if (starts("engine/")) return Layer::engine;
  if (starts("state/")) return Layer::state;
  // A model folder at any depth under views/ counts as view models, so
  // views/hits/model/Journeys.hpp is held to stricter rules than views/hits/HitsPageView.hpp: no
  // toolkit and no platform/ui.
  if (starts("views/")) return rel.find("/model/") != std::string::npos ? Layer::viewModels : Layer::views;
  if (starts("app/")) return Layer::app;
  // The callers read this differently: a source file without a layer is a breach, while an
  // included header without one is passed over.
  return std::nullopt;
}

// Compares prefixes, so "gtkmm" covers both gtkmm.h and gtkmm/box.h, while glib.h matches none of
// them and stays open to all layers.
bool isGtk(const std::string& header) {
  for (const char* p : {"gtk/", "gtkmm", "gdk/", "gdkmm", "adwaita.h", "gtk4", "gsk/"}) {
    if (header.rfind(p, 0) == 0) return true;
  }
  return false;
}

bool isWebKit(const std::string& header) { return header.rfind("webkit", 0) == 0 || header.rfind("jsc/", 0) == 0; }

struct Include {
  std::string header;
  // True for the <...> form. It decides which check applies: toolkit and web-view rules for angled
  // headers, layer rules for quoted ones.
  bool angled;
  int line;
};

std::vector<Include> includesOf(const fs::path& file) {
  std::vector<Include> out;
  std::ifstream in(file);
  std::string line;
  for (int n = 1; std::getline(in, line); ++n) {
    auto at = line.find("#include");
    // The directive must be the first thing on its line apart from blanks, so an include that is
    // commented out with // is not counted.
    if (at == std::string::npos || line.find_first_not_of(" \t") != at) continue;
    auto open = line.find_first_of("<\"", at);
    if (open == std::string::npos) continue;
    // The closing mark must be the partner of the opening one. In #include "a.hpp" the quotes
    // stand at 9 and 15, so the header is the 15 - 9 - 1 = 5 characters between them.
    auto close = line.find(line[open] == '<' ? '>' : '"', open + 1);
    if (close == std::string::npos) continue;
    out.push_back({line.substr(open + 1, close - open - 1), line[open] == '<', n});
  }
  return out;
}

// Every breach in the tree, one line each.
std::vector<std::string> breaches() {
  const fs::path src = fs::path(TV_SOURCE_DIR) / "src";
  std::vector<std::string> found;
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    const auto ext = entry.path().extension();
    if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".hpp")) continue;
    // The generic form uses forward slashes on every platform, which the prefixes in layerOf()
    // depend on.
    const std::string rel = fs::relative(entry.path(), src).generic_string();
    auto layer = layerOf(rel);
    if (!layer) {
      found.push_back(rel + ": in no layer");
      continue;
    }
    const Rule& rule = rules().at(*layer);
    for (const auto& inc : includesOf(entry.path())) {
      const std::string where = rel + ":" + std::to_string(inc.line) + " includes " + inc.header;
      if (inc.angled) {
        if (isGtk(inc.header) && !rule.gtk) found.push_back(where + " (no toolkit in this layer)");
        if (isWebKit(inc.header) && !rule.webkit) found.push_back(where + " (no web view in this layer)");
        continue;
      }
      auto target = layerOf(inc.header);
      if (!target) continue;  // a header beside the file, or a generated one
      if (!rule.may.contains(*target)) found.push_back(where + " (a layer above or beside this one)");
    }
  }
  return found;
}

}  // namespace

TEST(Layers, EveryIncludeGoesToTheSameLayerOrOneBelow) {
  std::string all;
  // Breaches are joined into one message, so a failing run shows the whole list and not just the
  // first.
  for (const auto& b : breaches()) all += b + "\n";
  EXPECT_TRUE(all.empty()) << all;
}

TEST(Layers, TheTableReadsPathsAsTheBuildDoes) {
  struct Case {
    const char* path;
    Layer layer;
  };
  for (const Case& c : std::initializer_list<Case>{
           {"platform/Task.hpp", Layer::platform},
           {"platform/web/WebAwait.hpp", Layer::web},
           {"engine/web/SASEngine.hpp", Layer::web},
           {"engine/Worker.hpp", Layer::engine},
           {"state/AppState.hpp", Layer::state},
           {"views/hits/model/Journeys.hpp", Layer::viewModels},
           {"views/hits/HitsPageView.hpp", Layer::views},
           {"app/RootView.hpp", Layer::app},
       }) {
    EXPECT_EQ(layerOf(c.path), c.layer) << c.path;
  }
  // The checks that guard the layering itself.
  EXPECT_FALSE(rules().at(Layer::engine).may.contains(Layer::state)) << "the worker never calls the state";
  EXPECT_FALSE(rules().at(Layer::state).may.contains(Layer::web));
  EXPECT_FALSE(rules().at(Layer::views).may.contains(Layer::web)) << "views get the login control, never the engine";
  // The three flags are joined with "or", so a toolkit permission given to any one of these layers
  // fails the check.
  EXPECT_FALSE(rules().at(Layer::engine).gtk || rules().at(Layer::state).gtk || rules().at(Layer::viewModels).gtk);
  EXPECT_TRUE(isGtk("gtkmm/box.h") && isGtk("adwaita.h") && isWebKit("webkit/webkit.h") && !isGtk("glib.h"));
}
