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

// X(holder and public class, engine wrapper, the public class's wrapper getter, its builder, registry
// member, suite acquired before the text-engine suites or void).
#define QEN_TEXT_HOLDER_KINDS(X) \
  X(TextCharInspector, ICharInspector, ateCharInspector, makeTextCharInspector, charInspectorsByRef, AIATEPaintSuite) \
  QEN_TEXT_HANDLE_KINDS(X)
// The kinds whose public class holds its holder directly (the inspector's keeps a record between).
#define QEN_TEXT_HANDLE_KINDS(X) \
  X(TextCharFeatures, ICharFeatures, ateCharFeatures, makeTextCharFeatures, charFeaturesByRef, AIATEPaintSuite) \
  X(TextCharStyle, ICharStyle, ateCharStyle, makeTextCharStyle, charStylesByRef, void) \
  X(TextCharStyleSet, ICharStyles, ateCharStyles, makeTextCharStyleSet, charStyleSetsByRef, void) \
  X(TextPara, IParagraph, ateParagraph, makeTextPara, parasByRef, void) \
  X(TextParaFeatures, IParaFeatures, ateParaFeatures, makeTextParaFeatures, paraFeaturesByRef, void) \
  X(TextParaInspector, IParaInspector, ateParaInspector, makeTextParaInspector, paraInspectorsByRef, void) \
  X(TextParaStyle, IParaStyle, ateParaStyle, makeTextParaStyle, paraStylesByRef, void) \
  X(TextParaStyleSet, IParaStyles, ateParaStyles, makeTextParaStyleSet, paraStyleSetsByRef, void) \
  X(TextRange, ITextRange, ateTextRange, makeTextRange, textRangesByRef, AITextFrameSuite) \
  X(TextRangeSet, ITextRanges, ateTextRanges, makeTextRangeSet, textRangeSetsByRef, void) \
  X(TextStory, IStory, ateStory, makeTextStory, storiesByRef, AITextFrameSuite) \
  X(TextStorySet, IStories, ateStories, makeTextStorySet, storySetsByRef, void) \
  X(TextTabStop, ITabStop, ateTabStop, makeTextTabStop, tabStopsByRef, void) \
  X(TextTabStopSet, ITabStops, ateTabStops, makeTextTabStopSet, tabStopSetsByRef, void) \
  X(TextWord, IWordsIterator, ateWordsIterator, makeTextWord, wordsByRef, void)

// The members every holder kind opens with: its count, then its wrapper.
#define QEN_TEXT_HOLDER_FRAME(Class, EngineWrapper) \
 public: \
  using Wrapper = ::ATE::EngineWrapper; \
  using EngineRef = Wrapper::EngineRef; \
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
