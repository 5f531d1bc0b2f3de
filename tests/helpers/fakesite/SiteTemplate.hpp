// Page and data templates: files of tests/fixtures/site with "${NAME}" placeholders.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace tv::test {

using TemplateVars = std::map<std::string, std::string, std::less<>>;

std::optional<std::string> readTextFile(const std::string& path);
std::string htmlEscape(std::string_view s);
// Replaces each "${NAME}" whose NAME is in `vars`; unknown placeholders stay as written.
// Values are HTML-escaped when `escapeHtml` is set (pages); data templates take them as they are.
std::string fillTemplate(std::string_view text, const TemplateVars& vars, bool escapeHtml);
// A file name without folders or dot-files, safe to join to a fixture folder.
bool isPlainFileName(std::string_view name);

}  // namespace tv::test
