/*
 * Turns the --pages text into page ranges, and turns ranges into the page numbers that a PDF of
 * known length has.
 */
#include "hostsim/DocumentOpenOptions.h"

#include <algorithm>
#include <climits>

namespace hostsim {

std::string parsePageList(const std::string& text, std::vector<std::pair<int32_t, int32_t>>& pages) {
  const std::string wrong = "--pages needs page numbers and ranges such as 1-3,7, not \"" + text + "\"";
  std::vector<std::pair<int32_t, int32_t>> parsed;
  size_t at = 0;
  // Reads decimal digits from `at`. The loop stops once the value passes INT32_MAX, so the int64
  // never overflows and a longer number is refused; 0 is refused too.
  const auto number = [&](int32_t& value) {
    const size_t start = at;
    int64_t read = 0;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9' && read <= INT32_MAX)
      read = read * 10 + (text[at++] - '0');
    if (at == start || read < 1 || read > INT32_MAX) return false;
    value = static_cast<int32_t>(read);
    return true;
  };
  while (true) {
    std::pair<int32_t, int32_t> range;
    // For "1-3,7" this gives (1,3) then (7,7); "3-1", "1,", "" and any space are refused.
    if (!number(range.first)) return wrong;
    range.second = range.first;
    if (at < text.size() && text[at] == '-') {
      ++at;
      if (!number(range.second) || range.second < range.first) return wrong;
    }
    parsed.push_back(range);
    if (at == text.size()) break;
    if (text[at++] != ',') return wrong;
  }
  // `pages` is replaced only when the whole text parses.
  pages = std::move(parsed);
  return std::string();
}

std::vector<int32_t> pagesOf(const std::vector<std::pair<int32_t, int32_t>>& ranges, int32_t count) {
  std::vector<int32_t> pages;
  if (ranges.empty()) {
    for (int32_t page = 1; page <= count; ++page) pages.push_back(page);
    return pages;
  }
  for (const auto& range : ranges)
    for (int32_t page = std::max(range.first, 1); page <= std::min(range.second, count); ++page) pages.push_back(page);
  std::sort(pages.begin(), pages.end());
  pages.erase(std::unique(pages.begin(), pages.end()), pages.end());
  return pages;
}

}  // namespace hostsim
