/*
 * Implements the paragraph attribute handle, with each getter and setter generated from the
 * attribute list. Every attribute passes through an access policy chosen by its kind: plain values
 * cross unchanged, justification and two-way codes are converted between framework and engine
 * codes, and tab stops and character features cross as holders wrapped in public handles. Clears
 * are forwarded directly, and an empty handle skips the engine throughout.
 */
#include "core/text/TextParaFeatures.h"

#include "core/plugin/EnumConverters.h"
#include "core/text/TextFeatureAccess.h"
#include "core/text/aipTextCharFeatures.h"
#include "core/text/aipTextLists.h"
#include "core/text/aipTextTabStopSet.h"

namespace qen {
namespace core {

namespace {

using textfeatures::Coded;
using textfeatures::Plain;

// Objects: the caller's handle comes to share the holder handed out, which is then given back.
template <class Public>
struct Object {
  template <class Read>
  static bool get(Public& out, Read read) {
    typename Public::Holder* counted = nullptr;
    // A failed read or a null holder returns false and leaves `out` as it was.
    if (!read(counted) || !counted) return false;
    // The holder comes back carrying a count. The scoped pointer gives that count back on return,
    // after the public handle has taken its own count in its constructor.
    const aip::HolderPtr<typename Public::Holder> held = aip::holdCount(counted);
    out = Public(counted);
    return true;
  }
  template <class Write>
  static void set(const Public& value, Write write) {
    // An empty argument has no holder to pass, so nothing is written.
    if (!value.isEmpty()) write(accessImpl(value));
  }
};

struct PublicAccess {
  using Bool = Plain;
  using Int = Plain;
  using Real = Plain;
  using Justification = Coded<paraCodeFromHost, paraCodeToHost>;
  using Code2 = Coded<textCode2FromHost, textCode2ToHost>;
  using TabStops = Object<TextTabStopSet>;
  using CharFeatures = Object<TextCharFeatures>;
};

}  // namespace

// `holder_ &&` short-circuits, so an empty handle returns false before any policy or engine call.
#define QEN_DEFINE_PARA_ATTRIBUTE(Kind, getName, setName, getter, setter) \
  bool TextParaFeatures::getName(ParaValueOut::Kind& out) const { \
    return holder_ && PublicAccess::Kind::get(out, [this](auto& value) { return holder_->getName(value); }); \
  } \
  void TextParaFeatures::setName(ParaValueIn::Kind value) { \
    if (holder_) PublicAccess::Kind::set(value, [this](const auto& engine) { holder_->setName(engine); }); \
  }
QEN_PARA_ATTRIBUTES(QEN_DEFINE_PARA_ATTRIBUTE)
#undef QEN_DEFINE_PARA_ATTRIBUTE

#define QEN_DEFINE_PARA_CLEAR(clearName) QEN_TEXT_FORWARD_DO(TextParaFeatures, clearName(), clearName())
QEN_PARA_CLEARS(QEN_DEFINE_PARA_CLEAR)
#undef QEN_DEFINE_PARA_CLEAR

std::unique_ptr<TextParaFeatures> TextParaFeatures::clone() const {
  return holder_ ? publicObject<TextParaFeatures>(holder_->clone()) : nullptr;
}

void releaseParaFeaturesHolder(aip::TextParaFeatures*& holder) { aip::releaseHolder(holder); }

}  // namespace core
}  // namespace qen
