// The public handle of the character attributes found across text. Unlike the other text
// handles it keeps its holder in a private record of its own.
#pragma once

#include "core/text/TextHandle.h"
#include "core/text/aipTextCharInspector.h"

namespace qen {
namespace core {

// Owned by one inspector alone; holds one count on its holder (null: empty).
struct __IntTextCharInsp {
  explicit __IntTextCharInsp(aip::TextCharInspector* shared) : holder(shared) {}
  virtual ~__IntTextCharInsp() { aip::releaseHolder(holder); }
  __IntTextCharInsp(const __IntTextCharInsp&) = delete;
  __IntTextCharInsp& operator=(const __IntTextCharInsp&) = delete;
  aip::TextCharInspector* holder;
};

class TextCharInspector {
 public:
  using Holder = aip::TextCharInspector;
  virtual ~TextCharInspector();
  // Does nothing when either side has no record.
  virtual TextCharInspector& operator=(const TextCharInspector& other);
  virtual bool operator==(const TextCharInspector& other) const;
  virtual bool operator!=(const TextCharInspector& other) const;
  virtual ATE::ICharInspector* ateCharInspector() const;
  virtual bool isEmpty() const;

  explicit TextCharInspector(Holder* holder);
  TextCharInspector(const TextCharInspector& other);

 private:
  friend Holder* accessImpl(const TextCharInspector& object);
  __IntTextCharInsp* data_ = nullptr;
};

QEN_DECLARE_TEXT_BUILDER(TextCharInspector)

}  // namespace core
}  // namespace qen
