// The public handle of the paragraph attributes of text: for each attribute a getter that returns
// its assigned flag and a setter, and the clears.
#pragma once

#include <cstdint>
#include <memory>

#include "core/text/TextCharFeatures.h"
#include "core/text/TextHandle.h"
#include "core/text/TextTabStopSet.h"
#include "core/text/aipTextParaFeatures.h"

namespace qen {
namespace core {

// The output and the argument of each kind of attribute.
struct ParaValueOut {
  using Bool = bool;
  using Int = int32_t;
  using Real = double;
  using Justification = int32_t;
  using Code2 = int32_t;
  using TabStops = TextTabStopSet;
  using CharFeatures = TextCharFeatures;
};
struct ParaValueIn {
  using Bool = bool;
  using Int = int32_t;
  using Real = double;
  using Justification = int32_t;
  using Code2 = int32_t;
  using TabStops = const TextTabStopSet&;
  using CharFeatures = const TextCharFeatures&;
};

// An empty handle makes no engine call: getters return false with their output untouched.
class TextParaFeatures {
  QEN_TEXT_HANDLE_FRAME(TextParaFeatures, IParaFeatures, ateParaFeatures)

 public:
  // A handle over a new engine copy; null when empty or when the engine gives no copy.
  virtual std::unique_ptr<TextParaFeatures> clone() const;

  // Getters write bool, integer and real values whatever the flag; codes (justification 100 to
  // 300, leading type and composer 10 or 20) and objects only when assigned.
#define QEN_DECLARE_PARA_GETTER(Kind, getName, setName, getter, setter) \
  virtual bool getName(ParaValueOut::Kind& out) const;
  QEN_PARA_ATTRIBUTES(QEN_DECLARE_PARA_GETTER)
#undef QEN_DECLARE_PARA_GETTER
  // Unknown codes write 0; an empty object argument writes nothing.
#define QEN_DECLARE_PARA_SETTER(Kind, getName, setName, getter, setter) virtual void setName(ParaValueIn::Kind value);
  QEN_PARA_ATTRIBUTES(QEN_DECLARE_PARA_SETTER)
#undef QEN_DECLARE_PARA_SETTER
#define QEN_DECLARE_PARA_CLEAR(clearName) virtual void clearName() const;
  QEN_PARA_CLEARS(QEN_DECLARE_PARA_CLEAR)
#undef QEN_DECLARE_PARA_CLEAR
};

QEN_DECLARE_TEXT_BUILDER(TextParaFeatures, makeTextParaFeatures)

// Gives back the holder count a scoped pointer holds, also while an exception passes, and clears it.
void releaseParaFeaturesHolder(aip::TextParaFeatures*& holder);

}  // namespace core
}  // namespace qen
