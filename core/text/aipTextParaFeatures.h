// The shared holder of one engine ParaFeatures object: each paragraph attribute read with its
// assigned flag and written, in engine values.
#pragma once

#include <cstdint>

#include "core/text/aipTextHolder.h"

// X(kind, getter, setter, wrapper getter, wrapper setter): the attributes in the public class's order;
// the holder has the getter and setter of the same names.
// clang-format off
#define QEN_PARA_ATTRIBUTES(X)                                                \
  X(Justification, getJustificationAt20, setJustificationAt20, getIntAt20, setIntAt192)                \
  X(Real, getRealAt24, setRealAt24, getRealAt24, setRealAt196)                                \
  X(Real, getRealAt28, setRealAt28, getRealAt28, setRealAt200)                                \
  X(Real, getRealAt32, setRealAt32, getRealAt32, setRealAt204)                                \
  X(Real, getRealAt36, setRealAt36, getRealAt36, setRealAt208)                                \
  X(Real, getRealAt40, setRealAt40, getRealAt40, setRealAt212)                                \
  X(Bool, getBoolAt44, setBoolAt44, getBoolAt44, setBoolAt216)                                \
  X(Int, getIntAt48, setIntAt48, getIntAt48, setIntAt220)                                    \
  X(Int, getIntAt52, setIntAt52, getIntAt52, setIntAt224)                                    \
  X(Int, getIntAt56, setIntAt56, getIntAt56, setIntAt228)                                    \
  X(Int, getIntAt60, setIntAt60, getIntAt60, setIntAt232)                                    \
  X(Real, getRealAt64, setRealAt64, getRealAt64, setRealAt236)                                \
  X(Bool, getBoolAt68, setBoolAt68, getBoolAt68, setBoolAt240)                                \
  X(Real, getRealAt72, setRealAt72, getRealAt72, setRealAt244)                                \
  X(Real, getRealAt76, setRealAt76, getRealAt76, setRealAt248)                                \
  X(Real, getRealAt84, setRealAt84, getRealAt84, setRealAt256)                                \
  X(Real, getRealAt80, setRealAt80, getRealAt80, setRealAt252)                                \
  X(Real, getRealAt88, setRealAt88, getRealAt88, setRealAt260)                                \
  X(Real, getRealAt96, setRealAt96, getRealAt96, setRealAt268)                                \
  X(Real, getRealAt92, setRealAt92, getRealAt92, setRealAt264)                                \
  X(Real, getRealAt100, setRealAt100, getRealAt100, setRealAt272)                              \
  X(Real, getRealAt108, setRealAt108, getRealAt108, setRealAt280)                              \
  X(Real, getRealAt104, setRealAt104, getRealAt104, setRealAt276)                              \
  X(Justification, getJustificationAt112, setJustificationAt112, getIntAt112, setIntAt284)              \
  X(Real, getRealAt116, setRealAt116, getRealAt116, setRealAt288)                              \
  X(Code2, getLeadingType, setLeadingType, getIntAt120, setIntAt292)                             \
  X(TabStops, getTabStops, setTabStops, getTabStopsAt124, setTabStopsAt296)                   \
  X(Real, getRealAt128, setRealAt128, getRealAt128, setRealAt300)                              \
  X(Bool, getBoolAt172, setBoolAt172, getBoolAt172, setBoolAt344)                              \
  X(CharFeatures, getCharFeatures, setCharFeatures, getCharFeaturesAt176, setCharFeaturesAt348)   \
  X(Code2, getComposerEngine, setComposerEngine, getIntAt524, setIntAt528)
// clang-format on

// X(clear): the clears, each named after its entry and forwarded to the wrapper's clear of that name.
// clang-format off
#define QEN_PARA_CLEARS(X)                                                                           \
  X(clearAt364) X(clearAt368) X(clearAt372) X(clearAt376) X(clearAt380) X(clearAt384) X(clearAt388) X(clearAt392) X(clearAt396) X(clearAt400) X(clearAt404) X(clearAt408) X(clearAt412) X(clearAt416) \
  X(clearAt420) X(clearAt424) X(clearAt428) X(clearAt432) X(clearAt436) X(clearAt440) X(clearAt444) X(clearAt484) X(clearAt488) X(clearAt532)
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

class TextParaFeatures : public TextHolder<TextParaFeatures, ATE::IParaFeatures> {
 public:
  // The holder of a new engine copy, with one count for the caller; null when the engine gives
  // none.
  TextParaFeatures* clone() const;

  // Getters return the assigned flag. Plain values are written whatever the flag; an object only
  // when assigned and not null, as a holder with one count for the caller.
#define QEN_DECLARE_PARA_HOLDER_ACCESS(Kind, getName, setName, getter, setter) \
  bool getName(ParaEngineValue::Kind& out) const; \
  void setName(const ParaEngineValue::Kind& value) const;
  QEN_PARA_ATTRIBUTES(QEN_DECLARE_PARA_HOLDER_ACCESS)
#undef QEN_DECLARE_PARA_HOLDER_ACCESS
};

}  // namespace aip
}  // namespace qen
