// The shared holder of one engine TabStop object: its kind, position, text and character, in
// engine values and UTF-8.
#pragma once

#include <cstdint>
#include <string>

#include "core/text/aipTextHolder.h"

namespace qen {
namespace aip {

class TextTabStop : public TextHolder<TextTabStop, ATE::ITabStop> {
 public:
  // At most 511 UTF-16 units are read.
  std::string textAt36() const;
  void setTextAt40(const std::string& text) const;
  // The one UTF-16 unit the engine holds.
  std::string charAt44() const;
  // Passes the first character when it is one UTF-16 unit; nothing for "" or a character outside
  // the Basic Multilingual Plane, which one unit cannot hold.
  void setCharAt48(const std::string& text) const;
};

}  // namespace aip
}  // namespace qen
