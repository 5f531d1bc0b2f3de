// Reading fixture files and filling their placeholders.
#include "SiteTemplate.hpp"

#include <fstream>
#include <sstream>

namespace tv::test {

// Reads fixtures whole and in binary mode, so their bytes stay as stored, and fills their
// placeholders in a single left-to-right pass. A file that cannot be opened gives nothing rather
// than an empty text, so callers can tell the two apart.
std::optional<std::string> readTextFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::string htmlEscape(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (char c : s) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string fillTemplate(std::string_view text, const TemplateVars& vars, bool escapeHtml) {
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    size_t start = text.find("${", i);
    if (start == std::string_view::npos) break;
    size_t end = text.find('}', start + 2);
    // Without a closing brace the loop ends, and the rest is copied unchanged below.
    if (end == std::string_view::npos) break;
    out.append(text.substr(i, start - i));
    auto it = vars.find(text.substr(start + 2, end - start - 2));
    if (it == vars.end()) {
      out.append(text.substr(start, end + 1 - start));
    } else {
      out += escapeHtml ? htmlEscape(it->second) : it->second;
    }
    // Goes on behind the placeholder in the source text, so a "${" inside a filled-in value is not
    // expanded.
    i = end + 1;
  }
  out.append(text.substr(i));
  return out;
}

bool isPlainFileName(std::string_view name) {
  // Refusing a leading dot rules out ".."; the loop below admits no slash or backslash.
  if (name.empty() || name.front() == '.') return false;
  for (char c : name) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
              c == '_' || c == '.';
    if (!ok) return false;
  }
  return true;
}

}  // namespace tv::test
