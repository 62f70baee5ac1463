// The shared machinery of the in-memory text engine's suites: entering an entry (logged, failure
// injected), references to model objects and their counts, the plain and creating entries, the
// elements of a stretch of story and the iterators over them.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "hostsim/suites/EntryLog.h"
#include "hostsim/suites/TextEngine.h"
#include "platform/host/ATEArraySuites.h"
#include "platform/host/ATEFeaturesSuites.h"
#include "platform/host/ATEInspectorSuites.h"
#include "platform/host/ATEIteratorSuites.h"
#include "platform/host/ATEStoriesSuites.h"
#include "platform/host/ATEStorySuite.h"
#include "platform/host/ATETextRangeSuite.h"
#include "platform/host/ATETextRangesSuite.h"
#include "platform/host/SuiteList.h"

namespace hostsim {
namespace textengine {

inline TextEngineState& engine() { return Host::current().state<TextEngineState>(); }

inline HostErr enter(TextEngineState& state, const char* suite, int entry) {
  appendCapped(state.calls, suite, entry);
  return Host::current().injected(suite, entry);
}

inline HostErr invalid(TextEngineState& state) {
  ++state.invalidCalls;
  return kBadParameter;
}

template <class Ref>
Ref refTo(EngineObject* object) {
  return reinterpret_cast<Ref>(object);
}

// Lets go of one count; an object that goes drops the counts it holds on others.
inline void dropCount(EngineObject* object) {
  if (object && --object->refs <= 0) object->dropHeld();
}

// A creating entry that makes an empty model object.
template <class Suite, class Model, int Entry = 3>
struct Creates {
  template <class Ref>
  static HostErr call(Ref* out) {
    TextEngineState& state = engine();
    if (HostErr error = enter(state, HostSuiteTraits<Suite>::name, Entry)) return error;
    if (!out) return invalid(state);
    *out = refTo<Ref>(state.make<Model>());
    return kHostNoErr;
  }
};

// Whether a reference is the engine font of one of the host's fonts: those carry no count.
bool hostFont(const void* ref);

template <class F>
struct FirstParam;
template <class R, class First, class... Rest>
struct FirstParam<R (*)(First, Rest...)> {
  using type = First;
};

// Entries +0, +4, +8 of every suite; null is accepted and changes nothing.
template <class Suite>
struct Lifecycle {
  using Ref = typename FirstParam<decltype(Suite::AddRef)>::type;
  static constexpr const char* name = HostSuiteTraits<Suite>::name;
  static HostErr count(Ref ref, int entry, int delta) {
    TextEngineState& state = engine();
    appendCapped(state.calls, name, entry);
    if (!ref) return kHostNoErr;
    EngineObject* object = state.find(ref, name);
    if (!object) return hostFont(ref) ? kHostNoErr : invalid(state);
    if (delta > 0)
      ++object->refs;
    else
      dropCount(object);
    return kHostNoErr;
  }
  static HostErr addRef(Ref ref) { return count(ref, 0, 1); }
  static HostErr release(Ref ref) { return count(ref, 1, -1); }
  static ATEBool8 isNull(Ref ref) {
    appendCapped(engine().calls, name, 2);
    return ref ? 0 : 1;
  }
};

inline void clearOut(int32_t* out) {
  if (out) *out = 0;
}
inline void clearOut(ATEBool8* out) {
  if (out) *out = 0;
}
inline void clearOut(float* out) {
  if (out) *out = 0;
}
template <class T>
void clearOut(T** out) {
  if (out) *out = nullptr;
}
template <class T>
void clearOut(T) {}

// An entry the model gives no meaning: checks its own object and clears its outputs.
template <class Suite, int Entry, class F>
struct Opaque;
template <class Suite, int Entry, class Self, class... A>
struct Opaque<Suite, Entry, HostErr (*)(Self, A...)> {
  static HostErr call(Self self, A... args) {
    TextEngineState& state = engine();
    if (HostErr error = enter(state, HostSuiteTraits<Suite>::name, Entry)) return error;
    if (!state.find(self, HostSuiteTraits<Suite>::name)) return invalid(state);
    (clearOut(args), ...);
    return kHostNoErr;
  }
};

// A row of a table the model customises, by the row's kind: a self or flag row gets `Entry`'s call,
// a make row keeps the entry it was filled with.
template <class Entry, class F>
void customiseRow(ATERowKind::self, F& member) {
  member = &Entry::call;
}
template <class Entry, class F>
void customiseRow(ATERowKind::flag, F& member) {
  member = &Entry::call;
}
template <class Entry, class F>
void customiseRow(ATERowKind::make, F&) {}

// A creating entry without a model of its own: a new plain object of the suite, made directly or
// over a set that must be alive.
template <class Suite, int Entry, class F>
struct Maker;
template <class Suite, int Entry, class Ref>
struct Maker<Suite, Entry, HostErr (*)(Ref*)> {
  static HostErr call(Ref* out) {
    TextEngineState& state = engine();
    if (HostErr error = enter(state, HostSuiteTraits<Suite>::name, Entry)) return error;
    if (!out) return invalid(state);
    *out = refTo<Ref>(state.make<EngineObject>(HostSuiteTraits<Suite>::name));
    return kHostNoErr;
  }
};
template <class Suite, int Entry, class Set, class Ref>
struct Maker<Suite, Entry, HostErr (*)(Set, int32_t, Ref*)> {
  static HostErr call(Set set, int32_t, Ref* out) {
    TextEngineState& state = engine();
    if (HostErr error = enter(state, HostSuiteTraits<Suite>::name, Entry)) return error;
    if (!out || !state.find(set, nullptr)) return invalid(state);
    *out = refTo<Ref>(state.make<EngineObject>(HostSuiteTraits<Suite>::name));
    return kHostNoErr;
  }
};

// Runs an entry on a live object of `Model` type named by `ref` in `Suite`.
template <class Suite, class Model, class Ref, class Act>
HostErr onObject(int entry, Ref ref, Act act) {
  TextEngineState& state = engine();
  if (HostErr error = enter(state, HostSuiteTraits<Suite>::name, entry)) return error;
  auto* model = dynamic_cast<Model*>(state.find(ref, HostSuiteTraits<Suite>::name));
  return model ? act(state, *model) : invalid(state);
}

inline bool isWordBreak(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

// The elements of one kind over the spans [start, end) of a story.
enum class Element { Paragraphs, Runs, Words, Frames };

// A stretch [start, end) of one story.
struct Stretch {
  StoryObject* story;
  int32_t start;
  int32_t end;
};

inline void collect(TextEngineState& state, Element kind, const Stretch& span, std::vector<EngineObject*>& items) {
  StoryObject& story = *span.story;
  const std::u16string& text = story.text();
  auto add = [&](const char* suite, int32_t from, int32_t to) {
    items.push_back(state.make<SpanObject>(suite, &story, from, to));
  };
  // The paragraphs or runs the stretch overlaps, each cut to it when `cut`.
  auto addOverlapped = [&](const SpanList& spans, const char* suite, bool cut) {
    const auto [first, last] = spans.overlapping(span.start, span.end);
    for (size_t i = first; i < last; ++i) {
      const int32_t from = cut ? std::max(spans[i].first, span.start) : spans[i].first;
      const int32_t to = cut ? std::min(spans[i].second, span.end) : spans[i].second;
      if (from < to) add(suite, from, to);
    }
  };
  switch (kind) {
    case Element::Paragraphs: addOverlapped(story.paragraphs(), kHostSuiteName<ATEParagraphSuite>, false); break;
    case Element::Runs: addOverlapped(story.runSpans(), kHostSuiteName<ATETextRangeSuite>, true); break;
    case Element::Words:
      for (int32_t at = span.start; at < span.end;) {
        if (isWordBreak(text[static_cast<size_t>(at)])) {
          ++at;
          continue;
        }
        int32_t to = at;
        while (to < span.end && !isWordBreak(text[static_cast<size_t>(to)])) ++to;
        add(kHostSuiteName<ATETextRangeSuite>, at, to);
        at = to;
      }
      break;
    case Element::Frames:
      for (const auto& frame : story.frames)
        if (frame.second > span.start && frame.first < span.end)
          add(kHostSuiteName<ATETextFrameSuite>, frame.first, frame.second);
      break;
  }
}

template <class Ref>
HostErr makeIterator(TextEngineState& state, const char* suite, Element kind, const std::vector<Stretch>& stretches,
                     Ref* out) {
  if (!out) return invalid(state);
  auto* iterator = state.make<IteratorObject>(suite);
  for (const Stretch& stretch : stretches) collect(state, kind, stretch, iterator->items);
  if (state.nullItemAt >= 0 && static_cast<size_t>(state.nullItemAt) < iterator->items.size()) {
    dropCount(iterator->items[static_cast<size_t>(state.nullItemAt)]);
    iterator->items[static_cast<size_t>(state.nullItemAt)] = nullptr;
  }
  *out = refTo<Ref>(iterator);
  return kHostNoErr;
}

// Hands out one more count on an existing object.
template <class Ref>
HostErr handOut(TextEngineState& state, EngineObject* object, Ref* out) {
  if (!out) return invalid(state);
  if (object) ++object->refs;
  *out = refTo<Ref>(object);
  return kHostNoErr;
}

template <class Ref>
HostErr newRange(TextEngineState& state, StoryObject* story, int32_t from, int32_t to, Ref* out) {
  if (!out) return invalid(state);
  *out = refTo<Ref>(state.make<SpanObject>(kHostSuiteName<ATETextRangeSuite>, story, from, to));
  return kHostNoErr;
}

inline HostErr copyText(TextEngineState& state, const std::u16string& text, char16_t* buffer, int32_t size,
                        int32_t* count) {
  if (!count || size < 0 || (size > 0 && !buffer)) return invalid(state);
  const size_t written = std::min(text.size(), static_cast<size_t>(size));
  std::copy_n(text.begin(), written, buffer);
  *count = static_cast<int32_t>(written);
  return kHostNoErr;
}

inline std::u16string spanText(const SpanObject& span) {
  return span.story->text().substr(static_cast<size_t>(span.start), static_cast<size_t>(span.end - span.start));
}

inline std::vector<Stretch> stretches(SpanObject& span) { return {{span.story, span.start, span.end}}; }
inline std::vector<Stretch> stretches(RangesObject& set) {
  std::vector<Stretch> all;
  for (SpanObject* span : set.ranges) all.push_back({span->story, span->start, span->end});
  return all;
}
std::vector<Stretch> stretches(StoriesObject& set);
inline std::vector<Stretch> stretches(StoryObject& story) { return {{&story, 0, story.size()}}; }

// An entry of `S` that makes an iterator of `IteratorSuite` over the elements of its object.
template <class S, class Model, int Entry, class IteratorSuite, Element Kind, class Ref, class IteratorRef>
HostErr iteratorEntry(Ref ref, IteratorRef* out) {
  return onObject<S, Model>(Entry, ref, [&](TextEngineState& state, Model& model) {
    return makeIterator(state, HostSuiteTraits<IteratorSuite>::name, Kind, stretches(model), out);
  });
}

// The walking entries of one iterator suite.
template <class Suite, int NotDone, int Next, int Item>
struct Walk {
  using Ref = typename FirstParam<decltype(Suite::AddRef)>::type;
  static HostErr isNotDone(Ref ref, ATEBool8* notDone) {
    return onObject<Suite, IteratorObject>(NotDone, ref, [&](TextEngineState& state, IteratorObject& it) {
      if (!notDone) return invalid(state);
      *notDone = it.position < it.items.size() ? 1 : 0;
      return kHostNoErr;
    });
  }
  static HostErr next(Ref ref) {
    return onObject<Suite, IteratorObject>(Next, ref, [](TextEngineState&, IteratorObject& it) {
      if (it.position < it.items.size()) ++it.position;
      return kHostNoErr;
    });
  }
  template <class ItemRef>
  static HostErr item(Ref ref, ItemRef* out) {
    return onObject<Suite, IteratorObject>(Item, ref, [&](TextEngineState& state, IteratorObject& it) {
      if (it.position >= it.items.size()) return invalid(state);
      return handOut(state, it.items[it.position], out);
    });
  }
  static void install(Suite& table) {
    table.IsNotDone = &isNotDone;
    table.Next = &next;
    table.Item = &item;
  }
};

template <class T>
struct ArraySuiteOf;
template <class Suite>
inline constexpr bool kArraySuite = false;
#define HOSTSIM_ARRAY_SUITE_OF(Suite, Engine, ENTRIES) \
  template <> \
  struct ArraySuiteOf<ATE::Engine*> { \
    using type = Suite; \
  }; \
  template <> \
  inline constexpr bool kArraySuite<Suite> = true;
QEN_ATE_ARRAY_TYPES(HOSTSIM_ARRAY_SUITE_OF)
#undef HOSTSIM_ARRAY_SUITE_OF

// A size entry: the number of elements in the model object's list `Member`.
template <class Suite, class Model, int Entry, auto Member>
struct SizeOf {
  template <class Ref>
  static HostErr call(Ref ref, int32_t* size) {
    return onObject<Suite, Model>(Entry, ref, [&](TextEngineState& state, Model& model) {
      if (!size) return invalid(state);
      *size = static_cast<int32_t>((model.*Member).size());
      return kHostNoErr;
    });
  }
};

// The entries of the paragraph side (TextEngineParagraphs.cpp); the range, range set and story
// installers add to the tables the text side has filled.
void installParagraph(ATEParagraphSuite& t);
void installParaFeatures(ATEParaFeaturesSuite& t);
void installParaInspector(ATEParaInspectorSuite& t);
void installTabStop(ATETabStopSuite& t);
void installTabStops(ATETabStopsSuite& t);
void installStyles(ATECharStylesSuite& t);
void installStyles(ATEParaStylesSuite& t);
void installStories(ATEStoriesSuite& t);
void installRangeParagraphs(ATETextRangeSuite& t);
void installRangeSetParagraphs(ATETextRangesSuite& t);
void installStoryParagraphs(ATEStorySuite& t);

}  // namespace textengine
}  // namespace hostsim
