// The public handle of the character attributes found across text. Unlike the other text
// handles it keeps its holder in a private record of its own.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "core/art/ArtColor.h"
#include "core/art/Font.h"
#include "core/text/TextHandle.h"
#include "core/text/aipTextCharInspector.h"

namespace qen {
namespace core {

// The values of each kind of inspected attribute.
struct CharInspected {
  using Fonts = std::vector<std::shared_ptr<::qen::core::Font>>;
  using Bools = std::vector<bool>;
  using Reals = std::vector<double>;
  using Ints = std::vector<int32_t>;
  using Code4 = std::vector<int32_t>;
  using Code3 = std::vector<int32_t>;
  using Code5 = std::vector<int32_t>;
  using Code1xx = std::vector<int32_t>;
  using Paints = std::vector<::qen::core::ArtColor>;
  using RealArrays = std::vector<std::vector<double>>;
};

// Owned by one inspector alone; holds one count on its holder (null: empty).
struct __IntTextCharInsp {
  explicit __IntTextCharInsp(aip::HolderPtr<aip::TextCharInspector> shared) : holder(std::move(shared)) {}
  virtual ~__IntTextCharInsp() = default;
  __IntTextCharInsp(const __IntTextCharInsp&) = delete;
  __IntTextCharInsp& operator=(const __IntTextCharInsp&) = delete;
  aip::HolderPtr<aip::TextCharInspector> holder;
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

  // The values of each attribute across the text, in the engine's order; enumerations as
  // framework codes. Empty for an empty inspector.
#define QEN_DECLARE_CHAR_INSPECTOR_ATTRIBUTE(Kind, operation, getter) virtual CharInspected::Kind operation() const;
  QEN_CHAR_INSPECTOR_ATTRIBUTES(QEN_DECLARE_CHAR_INSPECTOR_ATTRIBUTE)
#undef QEN_DECLARE_CHAR_INSPECTOR_ATTRIBUTE

  explicit TextCharInspector(Holder* holder);
  TextCharInspector(const TextCharInspector& other);

 private:
  friend Holder* accessImpl(const TextCharInspector& object);
  std::unique_ptr<__IntTextCharInsp> data_;
};

QEN_DECLARE_TEXT_BUILDER(TextCharInspector, makeTextCharInspector)

}  // namespace core
}  // namespace qen
