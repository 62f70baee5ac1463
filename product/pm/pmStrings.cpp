/*
 * Parses decimals that use either separator, and wraps the library's replace-all.
 */
#include "product/pm/pmStrings.h"

#include <cstdio>

#include "qen_plat/Sources/qenplatString.h"

namespace pm {

bool parseDecimal(const std::string& text, double& value) {
  if (text.empty()) return false;
  double read = 0;
  // Commas become dots before reading, so "2,5 days" reads 2.5.
  if (std::sscanf(replaceAll(text, ",", ".").c_str(), "%lf", &read) != 1) return false;
  value = read;
  return true;
}

std::string replaceAll(const std::string& text, const std::string& search, const std::string& replacement) {
  return qen::utils::replaceAll(text, search, replacement);
}

}  // namespace pm
