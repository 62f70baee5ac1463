/*
 * Maps each paragraph attribute kind to an access that calls the wrapper's flagged getter and
 * setter, plain values as they are and objects through holders.
 */
#include "core/text/aipTextParaFeatures.h"

#include "core/text/aipTextCharFeatures.h"
#include "core/text/aipTextFeatureAccess.h"
#include "core/text/aipTextLists.h"
#include "core/text/aipTextTabStopSet.h"

namespace qen {
namespace aip {

namespace {

using textfeatures::PlainAccess;

// Objects: a holder for an assigned, non-null engine object; a null argument writes nothing.
template <class Holder>
struct ObjectAccess {
  template <class Get>
  static bool get(Holder*& out, Get get) {
    bool assigned = false;
    const typename Holder::Wrapper object = get(&assigned);
    // An unassigned or null object leaves `out` untouched and reports false, even if the engine
    // flagged it assigned.
    if (!assigned || object.isNull()) return false;
    out = holderFor<Holder>(object);
    // False also when no holder could be made for the object.
    return out != nullptr;
  }
  template <class Set>
  static void set(Holder* value, Set set) {
    // The setter receives a wrapper copy with its own engine count; the holder keeps its own.
    if (value) set(value->copyWrapper());
  }
};

// Chooses, for each ParaEngineValue kind, how its value is passed between holder and wrapper.
struct HolderAccess {
  using Bool = PlainAccess;
  using Int = PlainAccess;
  using Real = PlainAccess;
  using Justification = PlainAccess;
  using Code2 = PlainAccess;
  using TabStops = ObjectAccess<TextTabStopSet>;
  using CharFeatures = ObjectAccess<TextCharFeatures>;
};

}  // namespace

#define QEN_DEFINE_PARA_HOLDER_ACCESS(Kind, getName, setName, getter, setter) \
  bool TextParaFeatures::getName(ParaEngineValue::Kind& out) const { \
    return HolderAccess::Kind::get(out, [this](bool* assigned) { return wrapper.getter(assigned); }); \
  } \
  void TextParaFeatures::setName(const ParaEngineValue::Kind& value) const { \
    HolderAccess::Kind::set(value, [this](const auto& engine) { wrapper.setter(engine); }); \
  }
QEN_PARA_ATTRIBUTES(QEN_DEFINE_PARA_HOLDER_ACCESS)
#undef QEN_DEFINE_PARA_HOLDER_ACCESS

TextParaFeatures* TextParaFeatures::clone() const { return holderFor<TextParaFeatures>(wrapper.clone()); }

}  // namespace aip
}  // namespace qen
