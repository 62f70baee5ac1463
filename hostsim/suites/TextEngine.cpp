// The "ATE ..." suites over the in-memory text engine. Every entry of a declared suite is
// provided: the entries the model gives a meaning are written out below, every other one only
// checks its object, answers an injected failure and clears its outputs.
#include "hostsim/suites/TextEngine.h"

#include <algorithm>
#include <type_traits>

#include "hostsim/suites/EntryLog.h"
#include "hostsim/suites/FontSuites.h"
#include "hostsim/suites/TextEngineEntries.h"
#include "platform/host/AIATEPaintSuite.h"
#include "platform/host/ATEArraySuites.h"
#include "platform/host/ATEFeaturesSuites.h"
#include "platform/host/ATEInspectorSuites.h"
#include "platform/host/ATEIteratorSuites.h"
#include "platform/host/ATEObjectSuites.h"
#include "platform/host/ATEStoriesSuites.h"
#include "platform/host/ATEStorySuite.h"
#include "platform/host/ATETextRangeSuite.h"
#include "platform/host/ATETextRangesSuite.h"
#include "platform/host/SuiteList.h"

namespace hostsim {

// The spans are kept in order with non-decreasing ends, so a binary search finds the first span
// that ends after position. With spans [0,3), [3,5), [5,9), position 3 gives 1 (the span ending at
// 3 does not contain it), and position 9 gives 3, the size, meaning no span.
size_t SpanList::firstEndingAfter(int32_t position) const {
  return static_cast<size_t>(
      std::partition_point(spans_.begin(), spans_.end(), [&](const Span& span) { return span.second <= position; }) -
      spans_.begin());
}

// A position at or past the last span clamps to the last index, so position 9 above gives 2. An
// empty list gives 0, which callers must not use as an index.
size_t SpanList::at(int32_t position) const {
  return spans_.empty() ? 0 : std::min(firstEndingAfter(position), spans_.size() - 1);
}

// Gives the half-open index range of spans meeting [start, end). With the spans above and [3,6),
// first is 1 (it ends at 5, after 3), and the search stops past span 2 (it begins at 5, before 6),
// giving {1, 3}.
std::pair<size_t, size_t> SpanList::overlapping(int32_t start, int32_t end) const {
  const size_t first = firstEndingAfter(start);
  // The spans begin in order too.
  const auto last = std::partition_point(spans_.begin() + static_cast<std::ptrdiff_t>(first), spans_.end(),
                                         [&](const Span& span) { return span.first < end; });
  return {first, static_cast<size_t>(last - spans_.begin())};
}

std::pair<size_t, size_t> SpanList::covering(int32_t start, int32_t end) const {
  if (start != end) return overlapping(start, end);
  if (spans_.empty()) return {0, 0};
  const size_t index = at(start);
  if (spans_[index].first > start) return {0, 0};
  return {index, index + 1};
}

// The runs are laid end to end, so each recorded span starts where the previous one ended and the
// run list stays ordered; an empty run gives an empty span.
void StoryObject::setRuns(const std::vector<std::u16string>& runs) {
  text_.clear();
  runs_.clear();
  for (const std::u16string& run : runs) {
    const int32_t from = size();
    text_ += run;
    runs_.add(from, size());
  }
  // Paragraphs end after a \r, a \n or a \r\n pair, and each paragraph keeps its terminator.
  // "a\r\nb\n" gives [0,3) and [3,5); "\n\r" gives two one-character paragraphs; empty text gives
  // none.
  paragraphs_.clear();
  const int32_t length = size();
  for (int32_t from = 0; from < length;) {
    int32_t to = from;
    while (to < length && text_[static_cast<size_t>(to)] != u'\r' && text_[static_cast<size_t>(to)] != u'\n') ++to;
    if (to < length) {
      const bool pair =
          text_[static_cast<size_t>(to)] == u'\r' && to + 1 < length && text_[static_cast<size_t>(to) + 1] == u'\n';
      to += pair ? 2 : 1;
    }
    paragraphs_.add(from, to);
    from = to;
  }
}

// Only the text, run spans and paragraph spans are copied. Frames, features and styles are not,
// which is why the story Clone sets frames itself.
void StoryObject::copyTextOf(const StoryObject& other) {
  text_ = other.text_;
  runs_ = other.runs_;
  paragraphs_ = other.paragraphs_;
}

const HostArtColor& CharAttribute::color() const {
  // A function-local static gives an attribute without paint a default colour whose reference
  // stays valid after the call.
  static const HostArtColor kNone{};
  return paint ? *paint : kNone;
}

StoryObject* TextEngineState::addStory(const std::vector<std::u16string>& runs,
                                       const std::vector<std::pair<int32_t, int32_t>>& frames) {
  StoryObject* story = make<StoryObject>();
  story->setRuns(runs);
  story->frames = frames;
  // A story given no frames gets one frame covering all of its text.
  if (frames.empty()) story->frames.emplace_back(0, story->size());
  // Every object on the model lists is discounted by one reference in outstanding().
  modelStories.push_back(story);
  return story;
}

ParaFeaturesObject* TextEngineState::paraFeatures(StoryObject& story, size_t paragraph) {
  // Grows the per-paragraph list with nulls, so features are only made for paragraphs that are
  // asked for; later calls for the same index return the same object.
  if (story.paraFeatures.size() <= paragraph) story.paraFeatures.resize(paragraph + 1, nullptr);
  ParaFeaturesObject*& features = story.paraFeatures[paragraph];
  if (!features) {
    features = make<ParaFeaturesObject>();
    modelObjects.push_back(features);
  }
  return features;
}

StyleObject* TextEngineState::addStyle(bool character, const std::u16string& name) {
  // The features object is character or paragraph kind according to `character`. Both it and the
  // style go on modelObjects.
  EngineObject* features =
      character ? static_cast<EngineObject*>(make<CharFeaturesObject>()) : make<ParaFeaturesObject>();
  auto* style = make<StyleObject>(character ? kHostSuiteName<ATECharStyleSuite> : kHostSuiteName<ATEParaStyleSuite>,
                                  name, features);
  modelObjects.push_back(features);
  modelObjects.push_back(style);
  (character ? charStyles : paraStyles).push_back(style);
  return style;
}

// Linear search that returns the first style with the name, or null when there is none; addStyle
// does not reject duplicate names, so later duplicates cannot be found by name.
StyleObject* TextEngineState::style(bool character, const std::u16string& name) const {
  for (StyleObject* style : character ? charStyles : paraStyles)
    if (style->name == name) return style;
  return nullptr;
}

// The dynamic type of the style's features decides how `index` is read: as a run index for a
// character style, as a paragraph index otherwise. Only attributes the style has assigned are
// copied, and they overwrite the target's; attributes the style leaves unassigned keep the
// target's values.
void TextEngineState::applyStyle(StoryObject& story, size_t index, StyleObject& style) {
  if (auto* character = dynamic_cast<CharFeaturesObject*>(style.features)) {
    if (story.runStyles.size() <= index) story.runStyles.resize(index + 1, nullptr);
    story.runStyles[index] = &style;
    for (const auto& attribute : character->attributes)
      if (attribute.second.assigned) runFeatures(story, index)->attributes[attribute.first] = attribute.second;
  } else if (auto* paragraph = dynamic_cast<ParaFeaturesObject*>(style.features)) {
    if (story.paraStyles.size() <= index) story.paraStyles.resize(index + 1, nullptr);
    story.paraStyles[index] = &style;
    ParaFeaturesObject* target = paraFeatures(story, index);
    for (const auto& attribute : paragraph->attributes)
      if (attribute.second.assigned) target->attributes[attribute.first] = attribute.second;
    // Tab stops are shared rather than copied. The target takes a reference to the style's list
    // and drops its old one; the inequality test keeps the counts unchanged when both already
    // share the list.
    if (paragraph->tabStops && paragraph->tabStops != target->tabStops) {
      ++paragraph->tabStops->refs;
      textengine::dropCount(target->tabStops);
      target->tabStops = paragraph->tabStops;
    }
  }
}

namespace {

// Drops one reference per held item; each dropHeld below releases what its container took
// references to.
template <class Items>
void dropEach(const Items& items) {
  for (auto* item : items) textengine::dropCount(item);
}

}  // namespace

void ValuesObject::dropHeld() { dropEach(items); }
void TabStopsObject::dropHeld() { dropEach(stops); }
void StylesObject::dropHeld() { dropEach(styles); }
void StoriesObject::dropHeld() { dropEach(stories); }
void RangesObject::dropHeld() { dropEach(ranges); }
void IteratorObject::dropHeld() { dropEach(items); }
void ParaFeaturesObject::dropHeld() {
  textengine::dropCount(tabStops);
  textengine::dropCount(charFeatures);
}

// Same lazy growth as paraFeatures, but run features are recorded on modelFeatures.
CharFeaturesObject* TextEngineState::runFeatures(StoryObject& story, size_t run) {
  if (story.runFeatures.size() <= run) story.runFeatures.resize(run + 1, nullptr);
  CharFeaturesObject*& features = story.runFeatures[run];
  if (!features) {
    features = make<CharFeaturesObject>();
    modelFeatures.push_back(features);
  }
  return features;
}

// Removes objects whose count has fallen to 0 and forgets their addresses. Until then, find()
// already treats them as unknown.
void TextEngineState::sweep() {
  objects.erase(std::remove_if(objects.begin(), objects.end(),
                               [this](const std::unique_ptr<EngineObject>& object) {
                                 if (object->refs > 0) return false;
                                 byAddress.erase(object.get());
                                 return true;
                               }),
                objects.end());
  // The next threshold is twice the survivors but at least 1024; for example, 700 survivors give
  // 1400, and 100 give 1024.
  sweepAt = std::max<size_t>(1024, 2 * objects.size());
}

// An address that was never handed out, or whose object has no references left, answers null. A
// null suite accepts an object of any suite.
EngineObject* TextEngineState::find(const void* ref, const char* suite) const {
  const auto found = byAddress.find(ref);
  if (found == byAddress.end()) return nullptr;
  EngineObject* object = found->second;
  return object->refs > 0 && (!suite || object->suite == suite) ? object : nullptr;
}

// Counts the recorded calls made to one entry of one suite; the suite is compared by its
// characters.
int TextEngineState::count(const std::string& suite, int entry) const {
  return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const std::pair<const char*, int>& call) {
    return call.second == entry && suite == call.first;
  }));
}

// Gives the entry numbers called on the suite, in call order and with repeats kept.
std::vector<int> TextEngineState::entries(const std::string& suite) const {
  std::vector<int> found;
  for (const auto& call : calls)
    if (call.first == suite) found.push_back(call.second);
  return found;
}

// Linear scan that answers 0 for an address that is not, or is no longer, a live object.
int TextEngineState::refsOf(const void* ref) const {
  for (const auto& object : objects)
    if (object.get() == ref) return object->refs;
  return 0;
}

// Sums all counts and discounts one per model-held object. For example, counts totalling 5 with
// one model story and two model objects leave 2 held by callers.
int TextEngineState::outstanding() const {
  int total = 0;
  for (const auto& object : objects) total += object->refs;
  return total - static_cast<int>(modelStories.size() + modelFeatures.size() + modelObjects.size());
}

namespace textengine {
// Only a font the font state knows for text counts; null is rejected without a lookup.
bool hostFont(const void* ref) {
  return ref && Host::current().state<FontState>().findText(static_cast<ATE::_Font*>(const_cast<void*>(ref)));
}
}  // namespace textengine

namespace {

using namespace textengine;

// A table's entry by its row's kind: opaque on an object, or making one.
template <class Table, int n, class F>
void fillRow(ATERowKind::self, F& member) {
  // The row kind selects the overload at compile time: self and flag rows both become opaque
  // entries, make rows become makers.
  member = &Opaque<Table, n, F>::call;
}
template <class Table, int n, class F>
void fillRow(ATERowKind::flag, F& member) {
  member = &Opaque<Table, n, F>::call;
}
template <class Table, int n, class F>
void fillRow(ATERowKind::make, F& member) {
  member = &Maker<Table, n, F>::call;
}
// Expands once per row of an entry table, filling that row's member of the table being built.
#define HOSTSIM_ATE_FILL(table, kind, n, Member, ...) \
  fillRow<std::remove_reference_t<decltype(table)>, n>(ATERowKind::kind(), table.Member);
#define HOSTSIM_ATE_NO_ROW(...)

// X(suite, entry table)
#define HOSTSIM_ATE_SUITES(X) \
  X(ATEApplicationPaintSuite, QEN_ATE_NO_ENTRIES) \
  X(ATEFontSuite, QEN_ATE_NO_ENTRIES) \
  X(ATECharFeaturesSuite, QEN_ATE_CHAR_FEATURES_ENTRIES) \
  X(ATECharInspectorSuite, QEN_ATE_CHAR_INSPECTOR_ENTRIES) \
  X(ATEParaFeaturesSuite, QEN_ATE_PARA_FEATURES_ENTRIES) \
  X(ATEParaInspectorSuite, QEN_ATE_PARA_INSPECTOR_ENTRIES) \
  X(ATECharStyleSuite, QEN_ATE_NO_ENTRIES) \
  X(ATECharStylesSuite, QEN_ATE_CHAR_STYLES_ENTRIES) \
  X(ATEParaStyleSuite, QEN_ATE_NO_ENTRIES) \
  X(ATEParaStylesSuite, QEN_ATE_PARA_STYLES_ENTRIES) \
  X(ATEParagraphSuite, QEN_ATE_PARAGRAPH_ENTRIES) \
  X(ATEStoriesSuite, QEN_ATE_STORIES_ENTRIES) \
  X(ATETabStopSuite, QEN_ATE_TAB_STOP_ENTRIES) \
  X(ATETabStopsSuite, QEN_ATE_TAB_STOPS_ENTRIES) \
  X(ATECharStylesIteratorSuite, QEN_ATE_CHAR_STYLES_ITERATOR_ENTRIES) \
  X(ATEParaStylesIteratorSuite, QEN_ATE_PARA_STYLES_ITERATOR_ENTRIES) \
  X(ATETabStopsIteratorSuite, QEN_ATE_TAB_STOPS_ITERATOR_ENTRIES) \
  X(ATEParagraphsIteratorSuite, QEN_ATE_PARAGRAPHS_ITERATOR_ENTRIES) \
  X(ATETextRunsIteratorSuite, QEN_ATE_TEXT_RUNS_ITERATOR_ENTRIES) \
  X(ATETextFramesIteratorSuite, QEN_ATE_TEXT_FRAMES_ITERATOR_ENTRIES) \
  X(ATEWordsIteratorSuite, QEN_ATE_WORDS_ITERATOR_ENTRIES) \
  X(ATETextRangeSuite, QEN_ATE_TEXT_RANGE_ENTRIES) \
  X(ATETextRangesSuite, QEN_ATE_TEXT_RANGES_ENTRIES) \
  X(ATEStorySuite, QEN_ATE_STORY_ENTRIES) \
  X(ATETextFrameSuite, QEN_ATE_TEXT_FRAME_ENTRIES)

// A suite with every entry filled: the common three and the table's rows.
template <class Suite>
Suite& baseSuite(Suite& table) {
  // Every suite gets these three entries before its rows and customisations are filled, so later
  // steps can override them but never leave them unset.
  table.AddRef = &Lifecycle<Suite>::addRef;
  table.Release = &Lifecycle<Suite>::release;
  table.IsNull = &Lifecycle<Suite>::isNull;
  return table;
}

// Declared here because the range entries below use them before their definitions.
HostErr rangeFeatures(int entry, ATE::_TextRange* range, ATE::_CharFeatures** out);
HostErr rangeInspector(int entry, ATE::_TextRange* range, ATE::_CharInspector** out);

void installTextRange(ATETextRangeSuite& t) {
  using Ref = ATE::_TextRange*;
  using S = ATETextRangeSuite;
  // Both entries answer the features of the same run, each under its own entry number.
  t.GetCharFeaturesAt88 = [](Ref r, ATE::_CharFeatures** out) { return rangeFeatures(22, r, out); };
  t.GetCharFeaturesAt104 = [](Ref r, ATE::_CharFeatures** out) { return rangeFeatures(26, r, out); };
  t.GetCharInspector = [](Ref r, ATE::_CharInspector** out) { return rangeInspector(14, r, out); };
  t.GetSize = [](Ref r, int32_t* size) {
    return onObject<S, SpanObject>(7, r, [&](TextEngineState& state, SpanObject& span) {
      if (!size) return invalid(state);
      *size = span.end - span.start;
      return kHostNoErr;
    });
  };
  t.GetStory = [](Ref r, ATE::_Story** out) {
    return onObject<S, SpanObject>(
        8, r, [&](TextEngineState& state, SpanObject& span) { return handOut(state, span.story, out); });
  };
  // The new set holds this same span object, so the span takes one more reference, which the set's
  // dropHeld later gives back.
  t.GetTextRanges = [](Ref r, ATE::_TextRanges** out) {
    return onObject<S, SpanObject>(9, r, [&](TextEngineState& state, SpanObject& span) {
      if (!out) return invalid(state);
      auto* set = state.make<RangesObject>();
      ++span.refs;
      set->ranges.push_back(&span);
      *out = refTo<ATE::_TextRanges*>(set);
      return kHostNoErr;
    });
  };
  t.GetTextFramesIterator = &iteratorEntry<S, SpanObject, 10, ATETextFramesIteratorSuite, Element::Frames>;
  t.GetParagraphsIterator = &iteratorEntry<S, SpanObject, 11, ATEParagraphsIteratorSuite, Element::Paragraphs>;
  t.GetWordsIterator = &iteratorEntry<S, SpanObject, 12, ATEWordsIteratorSuite, Element::Words>;
  t.GetTextRunsIterator = &iteratorEntry<S, SpanObject, 13, ATETextRunsIteratorSuite, Element::Runs>;
  // The clone is a separate range over the same story and bounds, so narrowing one leaves the
  // other as it was.
  t.Clone = [](Ref r, Ref* out) {
    return onObject<S, SpanObject>(38, r, [&](TextEngineState& state, SpanObject& span) {
      return newRange(state, span.story, span.start, span.end, out);
    });
  };
  // Narrows the range to [start, end) of its story.
  t.CallAt140 = [](Ref r, int32_t start, int32_t end) {
    return onObject<S, SpanObject>(35, r, [&](TextEngineState& state, SpanObject& span) {
      // Requires 0 <= start <= end <= story size. For a 10-character story, (3,3) is accepted and
      // (5,11) is refused; a refused call leaves the range unchanged.
      if (start < 0 || end < start || end > span.story->size()) return invalid(state);
      span.start = start;
      span.end = end;
      return kHostNoErr;
    });
  };
  t.GetTextAt172 = [](Ref r, char16_t* buffer, int32_t size, int32_t* count) {
    return onObject<S, SpanObject>(43, r, [&](TextEngineState& state, SpanObject& span) {
      return copyText(state, spanText(span), buffer, size, count);
    });
  };
}

void installTextRanges(ATETextRangesSuite& t) {
  using Ref = ATE::_TextRanges*;
  using S = ATETextRangesSuite;
  t.Create = &Creates<S, RangesObject>::call;
  t.GetSize = &SizeOf<S, RangesObject, 4, &RangesObject::ranges>::call;
  t.GetParagraphsIterator = &iteratorEntry<S, RangesObject, 8, ATEParagraphsIteratorSuite, Element::Paragraphs>;
  t.GetWordsIterator = &iteratorEntry<S, RangesObject, 9, ATEWordsIteratorSuite, Element::Words>;
  t.GetTextRunsIterator = &iteratorEntry<S, RangesObject, 10, ATETextRunsIteratorSuite, Element::Runs>;
  // The texts of the ranges are joined in set order, so overlapping ranges repeat their shared
  // characters.
  t.GetTextAt116 = [](Ref r, char16_t* buffer, int32_t size, int32_t* count) {
    return onObject<S, RangesObject>(29, r, [&](TextEngineState& state, RangesObject& set) {
      std::u16string text;
      for (const SpanObject* span : set.ranges) text += spanText(*span);
      return copyText(state, text, buffer, size, count);
    });
  };
  t.Add = [](Ref r, ATE::_TextRange* range) {
    return onObject<S, RangesObject>(33, r, [&](TextEngineState& state, RangesObject& set) {
      // Only a live object of the range suite can be added; the set then shares it and takes a
      // reference.
      auto* span = dynamic_cast<SpanObject*>(state.find(range, HostSuiteTraits<ATETextRangeSuite>::name));
      if (!span) return invalid(state);
      ++span->refs;
      set.ranges.push_back(span);
      return kHostNoErr;
    });
  };
  t.Item = [](Ref r, int32_t index, ATE::_TextRange** out) {
    return onObject<S, RangesObject>(34, r, [&](TextEngineState& state, RangesObject& set) {
      // The index must lie in [0, size); a failing index answers an invalid call.
      if (index < 0 || static_cast<size_t>(index) >= set.ranges.size()) return invalid(state);
      return handOut(state, set.ranges[static_cast<size_t>(index)], out);
    });
  };
}

void installStory(ATEStorySuite& t) {
  using Ref = ATE::_Story*;
  using S = ATEStorySuite;
  t.GetSize = [](Ref r, int32_t* size) {
    return onObject<S, StoryObject>(4, r, [&](TextEngineState& state, StoryObject& story) {
      if (!size) return invalid(state);
      *size = story.size();
      return kHostNoErr;
    });
  };
  t.GetStories = [](Ref r, ATE::_Stories** out) {
    return onObject<S, StoryObject>(5, r, [&](TextEngineState& state, StoryObject&) {
      if (!out) return invalid(state);
      *out = refTo<ATE::_Stories*>(state.make<EngineObject>(HostSuiteTraits<ATEStoriesSuite>::name));
      return kHostNoErr;
    });
  };
  t.GetTextRange = [](Ref r, ATE::_TextRange** out) {
    return onObject<S, StoryObject>(6, r, [&](TextEngineState& state, StoryObject& story) {
      return newRange(state, &story, 0, story.size(), out);
    });
  };
  t.GetTextRanges = [](Ref r, ATE::_TextRanges** out) {
    return onObject<S, StoryObject>(7, r, [&](TextEngineState& state, StoryObject& story) {
      if (!out) return invalid(state);
      auto* set = state.make<RangesObject>();
      // The fresh span goes into the set with only the reference make gives it, unlike a range's
      // GetTextRanges, which shares an existing span and adds one.
      set->ranges.push_back(state.make<SpanObject>(kHostSuiteName<ATETextRangeSuite>, &story, 0, story.size()));
      *out = refTo<ATE::_TextRanges*>(set);
      return kHostNoErr;
    });
  };
  t.GetParagraphsIterator = &iteratorEntry<S, StoryObject, 8, ATEParagraphsIteratorSuite, Element::Paragraphs>;
  t.GetWordsIterator = &iteratorEntry<S, StoryObject, 9, ATEWordsIteratorSuite, Element::Words>;
  t.GetTextRunsIterator = &iteratorEntry<S, StoryObject, 10, ATETextRunsIteratorSuite, Element::Runs>;
  t.GetTextFramesIterator = &iteratorEntry<S, StoryObject, 11, ATETextFramesIteratorSuite, Element::Frames>;
  t.GetFrame = [](Ref r, int32_t index, ATE::_TextFrame** out) {
    return onObject<S, StoryObject>(12, r, [&](TextEngineState& state, StoryObject& story) {
      // A null output pointer or an index outside the frame list answers an invalid call.
      if (!out || index < 0 || static_cast<size_t>(index) >= story.frames.size()) return invalid(state);
      const auto& frame = story.frames[static_cast<size_t>(index)];
      *out = refTo<ATE::_TextFrame*>(
          state.make<SpanObject>(kHostSuiteName<ATETextFrameSuite>, &story, frame.first, frame.second));
      return kHostNoErr;
    });
  };
  t.GetTextRangeAt68 = [](Ref r, int32_t first, int32_t second, ATE::_TextRange** out) {
    return onObject<S, StoryObject>(17, r, [&](TextEngineState& state, StoryObject& story) {
      // The same bounds rule as narrowing a range: 0 <= first <= second <= size.
      if (first < 0 || first > second || second > story.size()) return invalid(state);
      return newRange(state, &story, first, second, out);
    });
  };
  t.Clone = [](Ref r, ATE::_Story** out) {
    return onObject<S, StoryObject>(19, r, [&](TextEngineState& state, StoryObject& story) {
      if (!out) return invalid(state);
      // The copy gets text, spans and frames but no features or styles. It is not put on
      // modelStories, so outstanding() counts its reference.
      auto* copy = state.make<StoryObject>();
      copy->copyTextOf(story);
      copy->frames = story.frames;
      *out = refTo<ATE::_Story*>(copy);
      return kHostNoErr;
    });
  };
}

void installTextFrame(ATETextFrameSuite& t) {
  // The integer argument is ignored; the range always covers the frame's whole span.
  t.GetTextRange = [](ATE::_TextFrame* r, int32_t, ATE::_TextRange** out) {
    return onObject<ATETextFrameSuite, SpanObject>(4, r, [&](TextEngineState& state, SpanObject& frame) {
      return newRange(state, frame.story, frame.start, frame.end, out);
    });
  };
}

void installWordsIterator(ATEWordsIteratorSuite& t) {
  // Only a live ranges set is accepted. The iterator walks the words of the stretches the set's
  // ranges cover.
  t.Create = [](ATE::_TextRanges* set, int32_t, ATE::_WordsIterator** out) {
    TextEngineState& state = engine();
    if (HostErr error = enter(state, HostSuiteTraits<ATEWordsIteratorSuite>::name, 3)) return error;
    auto* ranges = dynamic_cast<RangesObject*>(state.find(set, HostSuiteTraits<ATETextRangesSuite>::name));
    if (!ranges) return invalid(state);
    return makeIterator(state, HostSuiteTraits<ATEWordsIteratorSuite>::name, Element::Words, stretches(*ranges), out);
  };
}

// --- Character features and paints ---------------------------------------------------------------

// The getter offset of a setter or clear entry (by index) of "ATE CharFeatures Suite".
int attributeOfSetter(int entry) {
  // Maps a setter entry to its getter's offset at four bytes per entry. For example, entry 100
  // gives (100-76)*4 = 96; the four listed entries do not follow that rule.
  switch (entry) {
    case 239: return 948;
    case 240: return 952;
    case 245: return 972;
    case 246: return 976;
    default: return (entry - 76) * 4;
  }
}
int attributeOfClear(int entry) {
  // Entries from 241 up reuse the setter mapping two entries earlier, so 241 gives the same offset
  // as 239, 948. Below that, 200 gives (200-152)*4 = 192, and 210 gives (210-151)*4 = 236.
  if (entry == 192) return 160;
  if (entry >= 241) return attributeOfSetter(entry - 2);
  return (entry - (entry >= 207 ? 151 : 152)) * 4;
}

// Values the model stores: numbers, paints and fonts. Any other getter or setter type falls back
// to the opaque entry.
template <class T>
constexpr bool kModelledValue =
    std::is_arithmetic_v<T> || std::is_same_v<T, ATE::_ApplicationPaint*> || std::is_same_v<T, ATE::_Font*>;

// Entries of the features suite; fonts and real lists are not modelled and stay opaque.
template <int Entry, class F, class = void>
struct Feature : Opaque<ATECharFeaturesSuite, Entry, F> {};

template <int Entry, class Ref, class T>
struct Feature<Entry, HostErr (*)(Ref, ATEBool8*, T*), std::enable_if_t<kModelledValue<T>>> {
  // An attribute that was never set reads as a default CharAttribute, so it is reported unassigned
  // with its default value.
  static HostErr call(Ref self, ATEBool8* assigned, T* out) {
    return onObject<ATECharFeaturesSuite, CharFeaturesObject>(
        Entry, self, [&](TextEngineState& state, CharFeaturesObject& features) {
          if (!assigned || !out) return invalid(state);
          const auto found = features.attributes.find(Entry * 4);
          const CharAttribute attribute = found == features.attributes.end() ? CharAttribute() : found->second;
          *assigned = attribute.assigned ? 1 : 0;
          // Each paint read makes a new paint object; a font is handed back as the stored pointer.
          if constexpr (std::is_arithmetic_v<T>)
            *out = static_cast<T>(attribute.value);
          else if constexpr (std::is_same_v<T, ATE::_Font*>)
            *out = attribute.assigned ? static_cast<T>(const_cast<void*>(attribute.font)) : nullptr;
          else
            *out = attribute.assigned ? refTo<T>(state.make<PaintObject>(attribute.color())) : nullptr;
          return kHostNoErr;
        });
  }
};

template <int Entry, class Ref, class T>
struct Feature<Entry, HostErr (*)(Ref, T), std::enable_if_t<kModelledValue<T>>> {
  // Numbers are stored as double, whatever the entry's type. A font must be known to the font
  // state, and a paint must be a live object of the paint suite, otherwise the call is invalid and
  // nothing is stored.
  static HostErr call(Ref self, T value) {
    return onObject<ATECharFeaturesSuite, CharFeaturesObject>(
        Entry, self, [&](TextEngineState& state, CharFeaturesObject& features) {
          const int offset = attributeOfSetter(Entry);
          if constexpr (std::is_arithmetic_v<T>) {
            features.set(offset, static_cast<double>(value));
          } else if constexpr (std::is_same_v<T, ATE::_Font*>) {
            if (!hostFont(value)) return invalid(state);
            CharAttribute font;
            font.assigned = true;
            font.font = value;
            features.attributes[offset] = font;
          } else {
            // A paint made other than by the paint suite carries no colour.
            EngineObject* paint = state.find(value, HostSuiteTraits<ATEApplicationPaintSuite>::name);
            if (!paint) return invalid(state);
            auto* colored = dynamic_cast<PaintObject*>(paint);
            HostArtColor none{};
            none.kind = kHostNoneColor;
            features.setColor(offset, colored ? colored->color : none);
          }
          return kHostNoErr;
        });
  }
};

template <int Entry, class Ref>
struct Feature<Entry, HostErr (*)(Ref), void> {
  // Erasing an attribute that was never set does nothing, so a clear always succeeds on a live
  // object.
  static HostErr call(Ref self) {
    return onObject<ATECharFeaturesSuite, CharFeaturesObject>(Entry, self,
                                                              [](TextEngineState&, CharFeaturesObject& features) {
                                                                features.attributes.erase(attributeOfClear(Entry));
                                                                return kHostNoErr;
                                                              });
  }
};

// Clone: a new features object with the same attributes.
template <class Ref>
struct Feature<4, HostErr (*)(Ref, Ref*), void> {
  // Only the attribute map is copied; the copy is a new object and shares nothing with the source.
  static HostErr call(Ref self, Ref* out) {
    return onObject<ATECharFeaturesSuite, CharFeaturesObject>(
        4, self, [&](TextEngineState& state, CharFeaturesObject& features) {
          if (!out) return invalid(state);
          auto* copy = state.make<CharFeaturesObject>();
          copy->attributes = features.attributes;
          *out = refTo<Ref>(copy);
          return kHostNoErr;
        });
  }
};

// Routes each row of the features table through Feature, which picks the modelled or opaque form
// from the member's type.
#define HOSTSIM_FEATURE_ROW(table, kind, n, Member, ...) \
  customiseRow<Feature<n, decltype(table.Member)>>(ATERowKind::kind(), table.Member);

// A range's features are those of the run its first character is in (the last run for a range at
// the story's end).
HostErr rangeFeatures(int entry, ATE::_TextRange* range, ATE::_CharFeatures** out) {
  // at() clamps, so a range starting at the story's end reads the last run. A story with no runs
  // falls to index 0, which runFeatures makes on demand.
  return onObject<ATETextRangeSuite, SpanObject>(entry, range, [&](TextEngineState& state, SpanObject& span) {
    if (!out) return invalid(state);
    const size_t run = span.story->runSpans().at(span.start);
    return handOut(state, state.runFeatures(*span.story, run), out);
  });
}

void customise(ATECharFeaturesSuite& t) {
  // The table's rows are routed first and Create is set afterwards, so this last assignment
  // decides Create.
  QEN_ATE_CHAR_FEATURES_ENTRIES(HOSTSIM_FEATURE_ROW, HOSTSIM_ATE_NO_ROW, t)
  t.Create = &Creates<ATECharFeaturesSuite, CharFeaturesObject>::call;
}

// "AIATE Paint Suite": paints carry their host colour; real lists are not modelled.
void installPaintSuite(Host& host) {
  // Each paint made here keeps a copy of its host colour. GetAIColor refuses anything that is not
  // such a paint.
  static constexpr const char* kName = HostSuiteTraits<AIATEPaintSuite>::name;
  AIATEPaintSuite table{};
  table.GetAIColor = [](ATE::_ApplicationPaint* paint, HostArtColor* color) {
    TextEngineState& state = engine();
    if (HostErr error = enter(state, kName, 0)) return error;
    auto* model = dynamic_cast<PaintObject*>(state.find(paint, HostSuiteTraits<ATEApplicationPaintSuite>::name));
    if (!model || !color) return invalid(state);
    *color = model->color;
    return kHostNoErr;
  };
  table.GetPaintFromAIColor = [](const HostArtColor* color, ATE::_ApplicationPaint** paint) {
    TextEngineState& state = engine();
    if (HostErr error = enter(state, kName, 4)) return error;
    if (!color || !paint) return invalid(state);
    *paint = refTo<ATE::_ApplicationPaint*>(state.make<PaintObject>(*color));
    return kHostNoErr;
  };
  table.GetRealArrayFromRealList = [](const HostRealList*, ATE::_ArrayReal** array) {
    TextEngineState& state = engine();
    // Real lists are not converted: the array output is set to null and the call succeeds.
    if (HostErr error = enter(state, kName, 7)) return error;
    if (array) *array = nullptr;
    return kHostNoErr;
  };
  host.provide(table);
}

// --- Character inspectors and their arrays ----------------------------------------------------------

// The features getter offset of an inspector getter offset; 0 for the inspector's own attributes.
int featureOfInspector(int offset) {
  // Turns an inspector getter offset into the features getter offset. For example, 20 gives 24, 32
  // gives 36, 36 and 40 give 0, 48 gives 44, 100 stays 100, 200 gives 204, 320 gives 948, and any
  // other offset above 272 gives 976.
  if (offset <= 28) return offset + 4;
  if (offset == 32) return 36;
  if (offset < 44) return 0;
  if (offset <= 56) return offset - 4;
  if (offset <= 136) return offset;
  if (offset <= 272) return offset + 4;
  return offset == 320 ? 948 : offset == 324 ? 952 : offset == 328 ? 972 : 976;
}

// An inspector getter: the assigned values of the runs, one per run in run order (fonts and
// arrays of real lists are not modelled: null); a plain inspector object gives null arrays.
template <int Entry, class F>
struct Inspected : Opaque<ATECharInspectorSuite, Entry, F> {};
template <int Entry, class Ref, class ArrayRef>
struct Inspected<Entry, HostErr (*)(Ref, ArrayRef*)> {
  static HostErr call(Ref self, ArrayRef* out) {
    TextEngineState& state = engine();
    auto* inspector =
        dynamic_cast<CharInspectorObject*>(state.find(self, HostSuiteTraits<ATECharInspectorSuite>::name));
    constexpr bool modelled =
        !std::is_same_v<ArrayRef, ATE::_ArrayFontRef*> && !std::is_same_v<ArrayRef, ATE::_ArrayArrayReal*>;
    // Anything that is not a character inspector, and any font or real-list array, takes the
    // opaque path, which does its own checks before enter is reached.
    if (!inspector || !modelled)
      return Opaque<ATECharInspectorSuite, Entry, HostErr (*)(Ref, ArrayRef*)>::call(self, out);
    if (HostErr error = enter(state, HostSuiteTraits<ATECharInspectorSuite>::name, Entry)) return error;
    if (!out) return invalid(state);
    auto* array = state.make<ValuesObject>(HostSuiteTraits<typename ArraySuiteOf<ArrayRef>::type>::name);
    const int offset = featureOfInspector(Entry * 4);
    // Runs that do not assign the attribute contribute nothing, so array indices need not match
    // run indices. An offset of 0 matches no stored attribute here, which leaves the array empty.
    for (CharFeaturesObject* run : inspector->runs) {
      const auto found = run->attributes.find(offset);
      if (found == run->attributes.end() || !found->second.assigned) continue;
      if constexpr (std::is_same_v<ArrayRef, ATE::_ArrayApplicationPaintRef*>)
        array->items.push_back(state.make<PaintObject>(found->second.color()));
      else
        array->numbers.push_back(found->second.value);
    }
    *out = refTo<ArrayRef>(array);
    return kHostNoErr;
  }
};
#define HOSTSIM_INSPECTOR_ROW(table, kind, n, Member, ...) \
  customiseRow<Inspected<n, decltype(table.Member)>>(ATERowKind::kind(), table.Member);

void customise(ATECharInspectorSuite& t){QEN_ATE_CHAR_INSPECTOR_ENTRIES(HOSTSIM_INSPECTOR_ROW, HOSTSIM_ATE_NO_ROW, t)}

// An inspector over the runs [start, end) covers (the run at start for an empty range).
HostErr rangeInspector(int entry, ATE::_TextRange* range, ATE::_CharInspector** out) {
  // Takes the runs that covering() selects and skips the end-of-story case. With runs [0,3) and
  // [3,5), an empty range at 3 gets run 1, while an empty range at 5 gets no run because 5 is not
  // before run 1's end.
  return onObject<ATETextRangeSuite, SpanObject>(entry, range, [&](TextEngineState& state, SpanObject& span) {
    if (!out) return invalid(state);
    auto* inspector = state.make<CharInspectorObject>();
    const auto [first, last] = span.story->runSpans().covering(span.start, span.end);
    for (size_t run = first; run < last; ++run)
      // An empty range at the story's end is in no run.
      if (span.start < span.end || span.start < span.story->runSpans()[run].second)
        inspector->runs.push_back(state.runFeatures(*span.story, run));
    *out = refTo<ATE::_CharInspector*>(inspector);
    return kHostNoErr;
  });
}

// Size and items of the arrays inspectors make; any other array object is empty.
template <class Suite, class F>
struct ArrayItem;
template <class Suite, class Ref, class T>
struct ArrayItem<Suite, HostErr (*)(Ref, int32_t, T*)> {
  // An array object that is not a values array counts as empty, so every index on it is invalid.
  // Numeric item types read the number list; reference types hand out the item objects.
  static HostErr call(Ref self, int32_t index, T* out) {
    TextEngineState& state = engine();
    if (HostErr error = enter(state, HostSuiteTraits<Suite>::name, 6)) return error;
    EngineObject* object = state.find(self, HostSuiteTraits<Suite>::name);
    if (!object || !out) return invalid(state);
    auto* values = dynamic_cast<ValuesObject*>(object);
    const size_t count = !values ? 0 : std::is_arithmetic_v<T> ? values->numbers.size() : values->items.size();
    if (index < 0 || static_cast<size_t>(index) >= count) return invalid(state);
    if constexpr (std::is_arithmetic_v<T>)
      *out = static_cast<T>(values->numbers[static_cast<size_t>(index)]);
    else
      return handOut(state, values->items[static_cast<size_t>(index)], out);
    return kHostNoErr;
  }
};
template <class Suite>
void customiseArray(Suite& t) {
  using Ref = typename FirstParam<decltype(Suite::AddRef)>::type;
  t.GetSize = [](Ref self, int32_t* size) {
    TextEngineState& state = engine();
    if (HostErr error = enter(state, HostSuiteTraits<Suite>::name, 3)) return error;
    EngineObject* object = state.find(self, HostSuiteTraits<Suite>::name);
    if (!object || !size) return invalid(state);
    auto* values = dynamic_cast<ValuesObject*>(object);
    *size = static_cast<int32_t>(!values ? 0 : values->numbers.size() + values->items.size());
    return kHostNoErr;
  };
  t.Item = &ArrayItem<Suite, decltype(t.Item)>::call;
}

void customise(ATEParagraphsIteratorSuite& t) { Walk<ATEParagraphsIteratorSuite, 5, 9, 10>::install(t); }
void customise(ATETextRunsIteratorSuite& t) { Walk<ATETextRunsIteratorSuite, 4, 9, 10>::install(t); }
void customise(ATETextFramesIteratorSuite& t) { Walk<ATETextFramesIteratorSuite, 4, 7, 9>::install(t); }
void customise(ATEWordsIteratorSuite& t) {
  // Install order matters here: installWordsIterator assigns Create after Walk, so its Create is
  // the one kept.
  Walk<ATEWordsIteratorSuite, 4, 9, 10>::install(t);
  installWordsIterator(t);
}
void customise(ATETextRangeSuite& t) {
  installTextRange(t);
  installRangeParagraphs(t);
}
void customise(ATETextRangesSuite& t) {
  installTextRanges(t);
  installRangeSetParagraphs(t);
}
void customise(ATEStorySuite& t) {
  installStory(t);
  installStoryParagraphs(t);
}
void customise(ATEParagraphSuite& t) { installParagraph(t); }
void customise(ATEParaFeaturesSuite& t) { installParaFeatures(t); }
void customise(ATEParaInspectorSuite& t) { installParaInspector(t); }
void customise(ATETabStopSuite& t) { installTabStop(t); }
void customise(ATETabStopsSuite& t) { installTabStops(t); }
void customise(ATECharStylesSuite& t) { installStyles(t); }
void customise(ATEParaStylesSuite& t) { installStyles(t); }
void customise(ATEStoriesSuite& t) { installStories(t); }
void customise(ATETextFrameSuite& t) { installTextFrame(t); }
// Suites without their own overload get array handling if they are array suites, and otherwise
// keep only the filled rows.
template <class Suite>
void customise(Suite& t) {
  if constexpr (kArraySuite<Suite>) customiseArray(t);
}

void install(Host& host) {
// For every suite, the order is: common entries, then table rows, then customisations that
// overwrite rows, and only then hand the table to the host.
#define HOSTSIM_ATE_PROVIDE(Suite, TABLE) \
  { \
    Suite table{}; \
    baseSuite(table); \
    TABLE(HOSTSIM_ATE_FILL, HOSTSIM_ATE_NO_ROW, table) \
    customise(table); \
    host.provide(table); \
  }
#define HOSTSIM_ATE_PROVIDE_ARRAY(Suite, Engine, ENTRIES) HOSTSIM_ATE_PROVIDE(Suite, ENTRIES)
  HOSTSIM_ATE_SUITES(HOSTSIM_ATE_PROVIDE)
  QEN_ATE_ARRAY_TYPES(HOSTSIM_ATE_PROVIDE_ARRAY)
  installPaintSuite(host);
#undef HOSTSIM_ATE_PROVIDE_ARRAY
#undef HOSTSIM_ATE_PROVIDE
}

HOSTSIM_SUITES(install);

}  // namespace

}  // namespace hostsim
