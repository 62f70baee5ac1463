// The names the host gives unique ids write many characters as escapes: "_x", the code point in
// upper-case hexadecimal, "_" ("_x21_" for "!"). Reading a name turns them back.
#pragma once

#include <string>

namespace qen {
namespace aip {

// The name with the escapes of the host's escaped characters turned back: first those of the
// escape table (kept in the framework globals, made on first use), then the digits 9, 8, 7, 6, 5, 4,
// 2, 1, 0, 3 and last the underscore, each a single left-to-right pass. Other escapes, and escapes
// in lower-case hexadecimal, stay. The name unchanged without framework globals.
std::string unescapeUIDName(const std::string& name);

}  // namespace aip
}  // namespace qen
