// The shared holders behind the public text objects: one per engine object, counted, each owning
// one wrapper (so one engine count) of its object and registered in the framework globals under
// that object's reference while it lives.
#pragma once

#include <cstdint>
#include <new>

#include "core/art/aipHolderScheme.h"
#include "core/geometry/RecycledBlocks.h"
#include "core/host/FrameworkGlobals.h"
#include "core/plugin/Containers.h"
#include "core/plugin/Counted.h"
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

namespace qen {
namespace aip {

// The suites the text model needs, acquired where still missing: `FirstSuite` (unless void), then
// every text-engine suite.
template <class FirstSuite>
void acquireTextSuites();

// What every holder kind opens with: its count, then its wrapper. `Class` is the holder kind
// itself (`class TextRange : public TextHolder<TextRange, ATE::ITextRange>`).
template <class Class, class EngineWrapper>
class TextHolder {
 public:
  using Wrapper = EngineWrapper;
  using EngineRef = typename Wrapper::EngineRef;

  // The holder of the engine object `*ref` names, with one count for the caller; null for a null
  // reference. The caller keeps its own engine count.
  static Class* getOrCreate(const EngineRef* ref);
  void retain() noexcept { count.retain(); }
  // Drops one count; at zero unregisters and deletes the holder.
  void release() {
    if (count.release()) destroy();
  }
  // A copy of the held wrapper, with its own engine count for the caller.
  Wrapper copyWrapper() const { return wrapper; }
  static utils::HandleMap<EngineRef, Class*>& registry();

  utils::RefCount count;
  Wrapper wrapper;

  // Holders come and go with every run a scan reads: they live in recycled blocks.
  QEN_RECYCLED_ALLOCATION

 protected:
  TextHolder() = default;
  ~TextHolder() = default;
  TextHolder(const TextHolder&) = delete;
  TextHolder& operator=(const TextHolder&) = delete;

 private:
  void destroy();
};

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
