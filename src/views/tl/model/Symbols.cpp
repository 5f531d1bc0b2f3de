// The symbol table: one line per symbol the views show.
#include "views/tl/model/Symbols.hpp"

#include <array>

namespace tv::TL {

namespace {

// Maps the symbol names used by the views to icon theme names, through one constant table that
// both functions read. The array size is written out and must match the number of rows: a row too
// many does not compile, but a missing one leaves null names that iconFor would then compare
// against.
constexpr std::array<Symbol, 24> kSymbols{{
    {"calendar", "tl-calendar-symbolic"},
    {"chevron.down", "tl-chevron-down-symbolic"},
    {"chevron.right", "tl-chevron-right-symbolic"},
    {"arrow.right", "tl-arrow-right-symbolic"},
    {"arrow.left.arrow.right", "tl-swap-symbolic"},
    {"checkmark", "tl-checkmark-symbolic"},
    {"sparkles", "tl-sparkles-symbolic"},
    {"scope", "tl-scope-symbolic"},
    {"gauge.with.needle", "tl-gauge-symbolic"},
    {"gearshape", "tl-gearshape-symbolic"},
    {"airplane", "tl-airplane-symbolic"},
    {"ellipsis", "tl-ellipsis-symbolic"},
    {"pencil", "tl-pencil-symbolic"},
    {"trash", "tl-trash-symbolic"},
    {"pause", "tl-pause-symbolic"},
    {"play", "tl-play-symbolic"},
    {"play.fill", "tl-play-fill-symbolic"},
    {"slider.horizontal.3", "tl-sliders-symbolic"},
    {"clock.arrow.circlepath", "tl-clock-arrow-symbolic"},
    {"person.fill", "tl-person-fill-symbolic"},
    {"person.crop.circle.badge.exclamationmark", "tl-person-alert-symbolic"},
    {"exclamationmark.triangle.fill", "tl-warning-fill-symbolic"},
    {"plus", "tl-plus-symbolic"},
    {"minus", "tl-minus-symbolic"},
}};

}  // namespace

// The span views static storage, so it stays valid for the whole run.
std::span<const Symbol> symbols() { return kSymbols; }

// A linear search by exact, case-sensitive text: "play" and "play.fill" are separate entries, and
// neither matches as a prefix of the other.
std::string_view iconFor(std::string_view symbolName) {
  for (const auto& s : kSymbols) {
    if (symbolName == s.symbolName) return s.iconName;
  }
  return {};
}

}  // namespace tv::TL
