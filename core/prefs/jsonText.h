// The system's one JSON text form: a lenient reader and a writer whose output the reader reads back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/prefs/jsonNode.h"

namespace qen {
namespace json {

// The root of a new tree (count 1, empty key), or null when the text is not accepted. The text may
// hold one scalar, array or object; nesting deeper than maxDepth containers and a text longer than
// maxTextSize bytes are refused.
Node* parse(const std::string& text);

constexpr uint32_t maxDepth = 1000;
constexpr size_t maxTextSize = size_t{64} << 20;

// The node as text: compact, or pretty with tab indentation and CR LF line breaks starting at the
// given level. A null node gives the empty string.
std::string toText(const Node* node, bool pretty, uint32_t level);

// The same writer under the name the HTTP form encoding uses.
inline std::string writeText(const Node* node, bool pretty, uint32_t level) { return toText(node, pretty, level); }

}  // namespace json
}  // namespace qen
