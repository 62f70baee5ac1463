// The shared holder of one engine ParaFeatures object: each paragraph attribute read with its
// assigned flag and written, in engine values.
#pragma once

#include <cstdint>

#include "core/text/aipTextHolder.h"

// X(kind, name, wrapper getter, wrapper setter): the attributes in the public class's order.
// clang-format off
#define QEN_PARA_ATTRIBUTES(X)                                                \
  X(Justification, JustificationAt20, getIntAt20, setIntAt192)                \
  X(Real, RealAt24, getRealAt24, setRealAt196)                                \
  X(Real, RealAt28, getRealAt28, setRealAt200)                                \
  X(Real, RealAt32, getRealAt32, setRealAt204)                                \
  X(Real, RealAt36, getRealAt36, setRealAt208)                                \
  X(Real, RealAt40, getRealAt40, setRealAt212)                                \
  X(Bool, BoolAt44, getBoolAt44, setBoolAt216)                                \
  X(Int, IntAt48, getIntAt48, setIntAt220)                                    \
  X(Int, IntAt52, getIntAt52, setIntAt224)                                    \
  X(Int, IntAt56, getIntAt56, setIntAt228)                                    \
  X(Int, IntAt60, getIntAt60, setIntAt232)                                    \
  X(Real, RealAt64, getRealAt64, setRealAt236)                                \
  X(Bool, BoolAt68, getBoolAt68, setBoolAt240)                                \
  X(Real, RealAt72, getRealAt72, setRealAt244)                                \
  X(Real, RealAt76, getRealAt76, setRealAt248)                                \
  X(Real, RealAt84, getRealAt84, setRealAt256)                                \
  X(Real, RealAt80, getRealAt80, setRealAt252)                                \
  X(Real, RealAt88, getRealAt88, setRealAt260)                                \
  X(Real, RealAt96, getRealAt96, setRealAt268)                                \
  X(Real, RealAt92, getRealAt92, setRealAt264)                                \
  X(Real, RealAt100, getRealAt100, setRealAt272)                              \
  X(Real, RealAt108, getRealAt108, setRealAt280)                              \
  X(Real, RealAt104, getRealAt104, setRealAt276)                              \
  X(Justification, JustificationAt112, getIntAt112, setIntAt284)              \
  X(Real, RealAt116, getRealAt116, setRealAt288)                              \
  X(Code2, LeadingType, getIntAt120, setIntAt292)                             \
  X(TabStops, TabStops, getTabStopsAt124, setTabStopsAt296)                   \
  X(Real, RealAt128, getRealAt128, setRealAt300)                              \
  X(Bool, BoolAt172, getBoolAt172, setBoolAt344)                              \
  X(CharFeatures, CharFeatures, getCharFeaturesAt176, setCharFeaturesAt348)   \
  X(Code2, ComposerEngine, getIntAt524, setIntAt528)
// clang-format on

// X(entry): the clears, each named after its entry.
// clang-format off
#define QEN_PARA_CLEARS(X)                                                                           \
  X(364) X(368) X(372) X(376) X(380) X(384) X(388) X(392) X(396) X(400) X(404) X(408) X(412) X(416) \
  X(420) X(424) X(428) X(432) X(436) X(440) X(444) X(484) X(488) X(532)
// clang-format on

namespace qen {
namespace aip {

class TextCharFeatures;
class TextTabStopSet;

// The engine form of each kind of attribute: objects as holders.
struct ParaEngineValue {
  using Bool = bool;
  using Int = int32_t;
  using Real = double;
  using Justification = int32_t;
  using Code2 = int32_t;
  using TabStops = TextTabStopSet*;
  using CharFeatures = TextCharFeatures*;
};

class TextParaFeatures {
  QEN_TEXT_HOLDER_FRAME(TextParaFeatures, ParaFeatures)

 public:
  // The holder of a new engine copy, with one count for the caller; null when the engine gives
  // none.
  TextParaFeatures* clone() const;

  // Getters return the assigned flag. Plain values are written whatever the flag; an object only
  // when assigned and not null, as a holder with one count for the caller.
#define QEN_DECLARE_PARA_HOLDER_ACCESS(Kind, Name, getter, setter) \
  bool get##Name(ParaEngineValue::Kind& out) const; \
  void set##Name(const ParaEngineValue::Kind& value) const;
  QEN_PARA_ATTRIBUTES(QEN_DECLARE_PARA_HOLDER_ACCESS)
#undef QEN_DECLARE_PARA_HOLDER_ACCESS
};

}  // namespace aip
}  // namespace qen
