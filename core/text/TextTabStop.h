// The public handle of one tab stop: its kind, position, text and character.
#pragma once

#include <string>

#include "core/text/TextHandle.h"
#include "core/text/aipTextTabStop.h"

namespace qen {
namespace core {

// An empty handle makes no engine call and answers 0, 0.0, false or "".
class TextTabStop {
  QEN_TEXT_HANDLE_FRAME(TextTabStop, ITabStop, ateTabStop)

 public:
  // Kind codes 10, 20, 30 and 40; an engine value outside 0 to 3 reads as 10.
  virtual int32_t kindAt16() const;
  // Any other code writes 0.
  virtual void setKindAt20(int32_t kindCode) const;
  virtual double realAt24() const;
  // Rounded to the nearest 32-bit float.
  virtual void setRealAt28(double value) const;
  virtual bool boolAt32() const;
  // At most 511 UTF-16 units.
  virtual std::string textAt36() const;
  virtual void setTextAt40(const std::string& text) const;
  virtual std::string charAt44() const;
  // The first character of `text`; nothing for "" or a character outside the Basic Multilingual
  // Plane.
  virtual void setCharAt48(const std::string& text) const;
};

QEN_DECLARE_TEXT_BUILDER(TextTabStop, makeTextTabStop)

}  // namespace core
}  // namespace qen
