// The shared holders behind the public text objects: one per engine object, counted, each owning
// one wrapper (so one engine count) of its object and registered in the framework globals under
// that object's reference while it lives.
#pragma once

#include <cstdint>
#include <memory>
#include <new>

#include "core/geometry/RecycledBlocks.h"
#include "core/host/FrameworkGlobals.h"
#include "core/plugin/Containers.h"
#include "core/text/engine/ATEWrappers.h"

// X(holder and public class, engine type without its underscore, registry member, suite acquired
// before the text-engine suites or void).
#define QEN_TEXT_HOLDER_KINDS(X) \
  X(TextCharInspector, CharInspector, charInspectorsByRef, AIATEPaintSuite) QEN_TEXT_HANDLE_KINDS(X)
// The kinds whose public class holds its holder directly (the inspector's keeps a record between).
#define QEN_TEXT_HANDLE_KINDS(X) \
  X(TextCharFeatures, CharFeatures, charFeaturesByRef, AIATEPaintSuite) \
  X(TextCharStyle, CharStyle, charStylesByRef, void) \
  X(TextCharStyleSet, CharStyles, charStyleSetsByRef, void) \
  X(TextPara, Paragraph, parasByRef, void) \
  X(TextParaFeatures, ParaFeatures, paraFeaturesByRef, void) \
  X(TextParaInspector, ParaInspector, paraInspectorsByRef, void) \
  X(TextParaStyle, ParaStyle, paraStylesByRef, void) \
  X(TextParaStyleSet, ParaStyles, paraStyleSetsByRef, void) \
  X(TextRange, TextRange, textRangesByRef, AITextFrameSuite) \
  X(TextRangeSet, TextRanges, textRangeSetsByRef, void) \
  X(TextStory, Story, storiesByRef, AITextFrameSuite) \
  X(TextStorySet, Stories, storySetsByRef, void) \
  X(TextTabStop, TabStop, tabStopsByRef, void) \
  X(TextTabStopSet, TabStops, tabStopSetsByRef, void) \
  X(TextWord, WordsIterator, wordsByRef, void)

// The members every holder kind opens with: its count, then its wrapper.
#define QEN_TEXT_HOLDER_FRAME(Class, Engine) \
 public: \
  using Wrapper = ::ATE::I##Engine; \
  using EngineRef = ::ATE::_##Engine*; \
  /* The holder of the engine object `*ref` names, with one count for the caller; null for a \
     null reference. The caller keeps its own engine count. */ \
  static Class* getOrCreate(const EngineRef* ref); \
  /* Drops one count; at zero unregisters and deletes the holder. */ \
  void release(); \
  /* A copy of the held wrapper, with its own engine count for the caller. */ \
  Wrapper copyWrapper() const { return wrapper; } \
  static ::qen::utils::HandleMap<EngineRef, Class*>& registry(); \
\
  int32_t count = 0; \
  Wrapper wrapper; \
\
  /* Holders come and go with every run a scan reads: they live in recycled blocks. */ \
  QEN_RECYCLED_ALLOCATION \
  Class() = default; \
  Class(const Class&) = delete; \
  Class& operator=(const Class&) = delete;

namespace qen {
namespace aip {

// The suites the text model needs, acquired where still missing: `FirstSuite` (unless void), then
// every text-engine suite.
template <class FirstSuite>
void acquireTextSuites();

template <class Holder, class FirstSuite>
Holder* getOrCreateHolder(typename Holder::EngineRef ref);

// One more count on any holder; null stays null.
template <class Holder>
Holder* retainShared(Holder* holder) {
  if (holder) ++holder->count;
  return holder;
}

// Releases a holder kept in a local variable, when set, and clears the variable.
template <class Holder>
void releaseHolder(Holder*& holder) {
  if (holder) holder->release();
  holder = nullptr;
}

// A holder count that is given back when it goes out of scope, also while an exception passes.
struct HolderRelease {
  template <class Holder>
  void operator()(Holder* holder) const {
    releaseHolder(holder);
  }
};
template <class Holder>
using HeldCount = std::unique_ptr<Holder, HolderRelease>;

namespace detail {
// Assigns the engine object `ref` names to `target` without taking over the caller's count: the
// target adds its own.
template <class W>
void assignBorrowed(W& target, typename W::EngineRef ref) {
  alignas(W) unsigned char storage[sizeof(W)];
  // Never destroyed: it stands for the caller's reference and must not release its count.
  const W* borrowed = new (storage) W(ref);
  target = *borrowed;
}
}  // namespace detail

}  // namespace aip
}  // namespace qen
