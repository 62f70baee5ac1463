// The shared holder of one engine ParaInspector object: reads the values of each paragraph
// attribute found across its text, in engine terms.
#pragma once

#include <cstdint>
#include <vector>

#include "core/text/aipTextHolder.h"

// X(kind, operation, engine getter) of every attribute, in slot order (that of the features).
#define QEN_PARA_INSPECTOR_ATTRIBUTES(X) \
  X(Justification, justificationAt20, getParagraphJustificationArrayAt16) \
  X(Reals, realAt24, getRealArrayAt20) \
  X(Reals, realAt28, getRealArrayAt24) \
  X(Reals, realAt32, getRealArrayAt28) \
  X(Reals, realAt36, getRealArrayAt32) \
  X(Reals, realAt40, getRealArrayAt36) \
  X(Bools, boolAt44, getBoolArrayAt40) \
  X(Ints, intAt48, getIntegerArrayAt44) \
  X(Ints, intAt52, getIntegerArrayAt48) \
  X(Ints, intAt56, getIntegerArrayAt52) \
  X(Ints, intAt60, getIntegerArrayAt56) \
  X(Reals, realAt64, getRealArrayAt60) \
  X(Bools, boolAt68, getBoolArrayAt64) \
  X(Reals, realAt72, getRealArrayAt68) \
  X(Reals, realAt76, getRealArrayAt72) \
  X(Reals, realAt84, getRealArrayAt80) \
  X(Reals, realAt80, getRealArrayAt76) \
  X(Reals, realAt88, getRealArrayAt84) \
  X(Reals, realAt96, getRealArrayAt92) \
  X(Reals, realAt92, getRealArrayAt88) \
  X(Reals, realAt100, getRealArrayAt96) \
  X(Reals, realAt108, getRealArrayAt104) \
  X(Reals, realAt104, getRealArrayAt100) \
  X(Justification, justificationAt112, getParagraphJustificationArrayAt108) \
  X(Reals, realAt116, getRealArrayAt112) \
  X(Code2, leadingType, getLeadingTypeArrayAt116) \
  X(Reals, realAt128, getRealArrayAt124) \
  X(Bools, boolAt172, getBoolArrayAt168) \
  X(Code2, composerEngine, getComposerEngineArrayAt184)

namespace qen {
namespace aip {

// The engine values of each kind of inspected attribute.
struct ParaInspectorValues {
  using Bools = std::vector<bool>;
  using Reals = std::vector<double>;
  using Ints = std::vector<int32_t>;
  using Justification = std::vector<int32_t>;
  using Code2 = std::vector<int32_t>;
};

class TextParaInspector : public TextHolder<TextParaInspector, ATE::IParaInspector> {
 public:
  // The values across the text in the engine's order; empty for a null array.
#define QEN_DECLARE_PARA_INSPECTOR_VALUES(Kind, operation, getter) ParaInspectorValues::Kind operation() const;
  QEN_PARA_INSPECTOR_ATTRIBUTES(QEN_DECLARE_PARA_INSPECTOR_VALUES)
#undef QEN_DECLARE_PARA_INSPECTOR_VALUES
};

}  // namespace aip
}  // namespace qen
