// Cabin set texts, list splitting and the trimming of names.
#include "store/TextList.hpp"

#include "platform/TextSplit.hpp"

#include <glib.h>

namespace tv {

namespace {

bool isHorizontalSpace(gunichar c) { return c == '\t' || g_unichar_type(c) == G_UNICODE_SPACE_SEPARATOR; }

// Byte length of the leading horizontal white space of `s`.
std::size_t leadingSpace(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    const char* p = s.data() + i;
    const gunichar c = g_utf8_get_char_validated(p, static_cast<gssize>(s.size() - i));
    if (c == static_cast<gunichar>(-1) || c == static_cast<gunichar>(-2) || !isHorizontalSpace(c)) break;
    i += static_cast<std::size_t>(g_utf8_next_char(p) - p);
  }
  return i;
}

// Byte length of the trailing horizontal white space of valid UTF-8 text `s`.
std::size_t trailingSpace(std::string_view s) {
  std::size_t end = s.size();
  while (end > 0) {
    std::size_t start = end - 1;
    while (start > 0 && (static_cast<unsigned char>(s[start]) & 0xC0) == 0x80) --start;
    const gunichar c =
        g_utf8_get_char_validated(s.data() + start, static_cast<gssize>(end - start));
    if (c == static_cast<gunichar>(-1) || c == static_cast<gunichar>(-2) || !isHorizontalSpace(c)) break;
    end = start;
  }
  return s.size() - end;
}

}  // namespace

std::vector<std::string> splitList(std::string_view text, char sep) { return splitNonEmpty(text, sep); }

std::string joinCabins(const std::set<std::string>& cabins) {
  std::string out;
  for (const std::string& c : cabins) {
    if (!out.empty()) out += ',';
    out += c;
  }
  return out;
}

std::set<std::string> splitCabins(std::string_view text) {
  const auto pieces = splitList(text, ',');
  return {pieces.begin(), pieces.end()};
}

std::string trimHorizontal(std::string_view text) {
  const std::size_t lead = leadingSpace(text);
  text.remove_prefix(lead);
  text.remove_suffix(trailingSpace(text));
  return std::string(text);
}

}  // namespace tv
