// Small string functions of the maker library.
#pragma once

#include <string>

namespace pm {

// Reads the leading decimal number of the text, with ',' taken as '.'; trailing text is ignored.
// False, with `value` untouched, for an empty text or one that does not begin with a number.
bool parseDecimal(const std::string& text, double& value);
// Every occurrence of `search` (not empty) replaced, left to right, resuming after the insertion.
std::string replaceAll(const std::string& text, const std::string& search, const std::string& replacement);

}  // namespace pm
