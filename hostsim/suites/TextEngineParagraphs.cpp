// The paragraph side of the in-memory text engine: paragraphs, paragraph features and inspectors,
// tab stops, named styles and their sets, the stories of a document, the selection and searches.
#include <algorithm>
#include <type_traits>

#include "hostsim/suites/TextEngineEntries.h"
#include "platform/host/ATEFeaturesSuites.h"
#include "platform/host/ATEInspectorSuites.h"
#include "platform/host/ATEStoriesSuites.h"
#include "platform/host/ATEStorySuite.h"
#include "platform/host/ATETextRangeSuite.h"
#include "platform/host/ATETextRangesSuite.h"
#include "platform/host/SuiteList.h"

namespace hostsim {
namespace textengine {

namespace {

// --- Stretches of stories --------------------------------------------------------------------------

std::vector<size_t> indexesOf(std::pair<size_t, size_t> range) {
  // Expands a half-open index pair [first, second) into an explicit list; for example {2, 5} gives
  // 2, 3, 4, and a pair whose first is not below its second gives an empty list.
  std::vector<size_t> indexes;
  for (size_t i = range.first; i < range.second; ++i) indexes.push_back(i);
  return indexes;
}

// Indexes of the paragraphs or runs a stretch covers; an empty stretch covers the one it stands in
// (the last one at the story's end).
std::vector<size_t> paragraphsOf(const Stretch& stretch) {
  return indexesOf(stretch.story->paragraphs().covering(stretch.start, stretch.end));
}
std::vector<size_t> runsOf(const Stretch& stretch) {
  // Same as paragraphsOf but over the story's run spans, so the indexes select run features and
  // run styles rather than paragraph ones.
  return indexesOf(stretch.story->runSpans().covering(stretch.start, stretch.end));
}

template <class Ref>
HostErr newSet(TextEngineState& state, const std::vector<Stretch>& stretches, Ref* out) {
  // The output is checked before anything is made, so a null out creates no set.
  if (!out) return invalid(state);
  // Each stretch becomes a fresh SpanObject in the text range suite, owned by the new set; the
  // spans are never shared with the object whose stretches were passed in.
  auto* set = state.make<RangesObject>();
  for (const Stretch& stretch : stretches)
    set->ranges.push_back(
        state.make<SpanObject>(kHostSuiteName<ATETextRangeSuite>, stretch.story, stretch.start, stretch.end));
  *out = refTo<Ref>(set);
  return kHostNoErr;
}

// --- Paragraph features --------------------------------------------------------------------------

// The getter offset of a setter or clear entry (by index) of "ATE ParaFeatures Suite".
int attributeOfParaSetter(int entry) { return entry == 132 ? attributeOffset::kParaComposer : (entry - 43) * 4; }
// Maps a clear entry to the attribute key it erases: three entries have fixed keys, the rest use
// (entry - 86) * 4. For example entry 88 erases key 8, the key the setter at entry 45 writes ((45
// - 43) * 4) and the getter at entry 2 reads (2 * 4).
int attributeOfParaClear(int entry) {
  switch (entry) {
    case 121: return attributeOffset::kParaLeadingType;
    case 122: return attributeOffset::kParaTabStops;
    case 133: return attributeOffset::kParaComposer;
    // A getter at entry g therefore pairs with the setter at g + 43 and the clear at g + 86, all
    // sharing key g * 4.
    default: return (entry - 86) * 4;
  }
}

// Arithmetic types are the ones stored as a double in an attribute's value; this picks the value
// getter and setter specialisations.
template <class T>
constexpr bool kParaValue = std::is_arithmetic_v<T>;
// Only these two object types get the object setter specialisation; any other pointer argument
// falls through to Opaque.
template <class T>
constexpr bool kParaObject = std::is_same_v<T, ATE::_TabStops> || std::is_same_v<T, ATE::_CharFeatures>;

// Any entry whose signature matches none of the specialisations below still checks its own object
// and zeroes its outputs through Opaque.
template <int Entry, class F, class = void>
struct ParaFeature : Opaque<ATEParaFeaturesSuite, Entry, F> {};

// Value getter: reports whether the attribute was assigned and its value converted to the entry's
// type.
template <int Entry, class Ref, class T>
struct ParaFeature<Entry, HostErr (*)(Ref, ATEBool8*, T*), std::enable_if_t<kParaValue<T>>> {
  static HostErr call(Ref self, ATEBool8* assigned, T* out) {
    return onObject<ATEParaFeaturesSuite, ParaFeaturesObject>(
        Entry, self, [&](TextEngineState& state, ParaFeaturesObject& features) {
          if (!assigned || !out) return invalid(state);
          // The key is the getter's entry index times four, matching what the paired setter
          // writes.
          const auto found = features.attributes.find(Entry * 4);
          // An attribute never set reads as a default ParaAttribute instead of failing.
          const ParaAttribute attribute = found == features.attributes.end() ? ParaAttribute() : found->second;
          *assigned = attribute.assigned ? 1 : 0;
          *out = static_cast<T>(attribute.value);
          return kHostNoErr;
        });
  }
};

// Value setter: takes the value directly, so only its own object needs checking.
template <int Entry, class Ref, class T>
struct ParaFeature<Entry, HostErr (*)(Ref, T), std::enable_if_t<kParaValue<T>>> {
  static HostErr call(Ref self, T value) {
    return onObject<ATEParaFeaturesSuite, ParaFeaturesObject>(
        Entry, self, [&](TextEngineState&, ParaFeaturesObject& features) {
          // The key comes from attributeOfParaSetter, not from Entry * 4, so a setter lands on its
          // getter's key.
          features.set(attributeOfParaSetter(Entry), static_cast<double>(value));
          return kHostNoErr;
        });
  }
};

// The object attributes: the tab stops and the character features.
// Shares `from` in a slot holding one count.
template <class T>
void share(T*& slot, T* from) {
  // A null source leaves the slot untouched, which is how merge keeps an existing object when the
  // other side holds none.
  if (!from) return;
  // The count is taken before the old one is dropped, so sharing an object already in the slot
  // keeps it alive: with X at one count, the count goes to 2 and back to 1.
  ++from->refs;
  dropCount(slot);
  slot = from;
}

// Picks the ParaFeaturesObject member that holds objects of a given model type; only the two
// specialisations below exist.
template <class T>
T*& objectSlot(ParaFeaturesObject& features);
template <>
TabStopsObject*& objectSlot<TabStopsObject>(ParaFeaturesObject& features) {
  return features.tabStops;
}
template <>
CharFeaturesObject*& objectSlot<CharFeaturesObject>(ParaFeaturesObject& features) {
  return features.charFeatures;
}
// Maps an engine reference type to its model type and to the suite name its objects are found
// under.
template <class Ref>
struct ModelOf;
template <>
struct ModelOf<ATE::_TabStops*> {
  using type = TabStopsObject;
  static constexpr const char* suite = kHostSuiteName<ATETabStopsSuite>;
};
template <>
struct ModelOf<ATE::_CharFeatures*> {
  using type = CharFeaturesObject;
  static constexpr const char* suite = kHostSuiteName<ATECharFeaturesSuite>;
};

// Object getter: hands out the object in the slot with a new count, or null with assigned 0.
template <int Entry, class Ref, class T>
struct ParaFeature<Entry, HostErr (*)(Ref, ATEBool8*, T**), void> {
  static HostErr call(Ref self, ATEBool8* assigned, T** out) {
    return onObject<ATEParaFeaturesSuite, ParaFeaturesObject>(
        Entry, self, [&](TextEngineState& state, ParaFeaturesObject& features) {
          // A null out is left to handOut to reject, after assigned has already been written.
          if (!assigned) return invalid(state);
          auto* object = objectSlot<typename ModelOf<T*>::type>(features);
          *assigned = object ? 1 : 0;
          return handOut(state, object, out);
        });
  }
};

// Object setter: the given reference must name a live object of the matching suite.
template <int Entry, class Ref, class T>
struct ParaFeature<Entry, HostErr (*)(Ref, T*), std::enable_if_t<kParaObject<T>>> {
  static HostErr call(Ref self, T* value) {
    return onObject<ATEParaFeaturesSuite, ParaFeaturesObject>(
        Entry, self, [&](TextEngineState& state, ParaFeaturesObject& features) {
          using Model = typename ModelOf<T*>::type;
          // The dynamic_cast rejects a live object that belongs to another model, not just a dead
          // reference.
          auto* object = dynamic_cast<Model*>(state.find(value, ModelOf<T*>::suite));
          if (!object) return invalid(state);
          // The features now hold a count on the object, and any object held before loses one.
          share(objectSlot<Model>(features), object);
          return kHostNoErr;
        });
  }
};

// Clear entry: takes only its own object.
template <int Entry, class Ref>
struct ParaFeature<Entry, HostErr (*)(Ref), void> {
  static HostErr call(Ref self) {
    return onObject<ATEParaFeaturesSuite, ParaFeaturesObject>(Entry, self,
                                                              [](TextEngineState&, ParaFeaturesObject& features) {
                                                                const int offset = attributeOfParaClear(Entry);
                                                                // Erasing the key makes the paired getter report
                                                                // unassigned again.
                                                                features.attributes.erase(offset);
                                                                // Only the tab-stop clear also releases an object
                                                                // slot; no clear entry releases the character
                                                                // features.
                                                                if (offset == attributeOffset::kParaTabStops) {
                                                                  dropCount(features.tabStops);
                                                                  features.tabStops = nullptr;
                                                                }
                                                                return kHostNoErr;
                                                              });
  }
};

// Copies the attribute map by value but shares the two objects, each gaining a count so original
// and copy both hold one.
ParaFeaturesObject* copyOf(TextEngineState& state, const ParaFeaturesObject& features) {
  auto* copy = state.make<ParaFeaturesObject>();
  copy->attributes = features.attributes;
  if ((copy->tabStops = features.tabStops)) ++copy->tabStops->refs;
  if ((copy->charFeatures = features.charFeatures)) ++copy->charFeatures->refs;
  return copy;
}

// Clone: a new features object with the same attributes and objects.
template <class Ref>
struct ParaFeature<4, HostErr (*)(Ref, Ref*), void> {
  // The clone entry has the same shape as the object setter, but its argument type fails
  // kParaObject, so this specialisation is the one chosen.
  static HostErr call(Ref self, Ref* out) {
    return onObject<ATEParaFeaturesSuite, ParaFeaturesObject>(
        4, self, [&](TextEngineState& state, ParaFeaturesObject& features) {
          // Unlike the getters, a clone with a null out fails before anything is made.
          if (!out) return invalid(state);
          *out = refTo<Ref>(copyOf(state, features));
          return kHostNoErr;
        });
  }
};

// Expands one row of the entry list: self and flag rows get the ParaFeature chosen by the row's
// signature, make rows keep the entry the table already holds.
#define HOSTSIM_PARA_FEATURE_ROW(table, kind, n, Member, ...) \
  customiseRow<ParaFeature<n, decltype(table.Member)>>(ATERowKind::kind(), table.Member);
// Rows routed to this macro expand to nothing, leaving those members as they were filled.
#define HOSTSIM_PARA_NO_ROW(...)

// Writes the assigned attributes and objects of `from` into `to`.
void merge(ParaFeaturesObject& to, const ParaFeaturesObject& from) {
  // Only assigned attributes overwrite: if the source has leading assigned to 14 and indent
  // unassigned, the target gets leading 14 and keeps its own indent.
  for (const auto& attribute : from.attributes)
    if (attribute.second.assigned) to.attributes[attribute.first] = attribute.second;
  // Objects are replaced only when the source holds one, each with its own count.
  share(to.tabStops, from.tabStops);
  share(to.charFeatures, from.charFeatures);
}

// --- Paragraph inspectors ---------------------------------------------------------------------------

int featureOfParaInspector(int offset) { return offset == 184 ? 524 : offset + 4; }

// Inspector entries whose signature is not an array getter fall back to Opaque.
template <int Entry, class F>
struct ParaInspected : Opaque<ATEParaInspectorSuite, Entry, F> {};
template <int Entry, class Ref, class ArrayRef>
struct ParaInspected<Entry, HostErr (*)(Ref, ArrayRef*)> {
  static HostErr call(Ref self, ArrayRef* out) {
    TextEngineState& state = engine();
    // The inspector is looked up before entering, so a dead or foreign reference goes to Opaque,
    // which enters and logs the call itself; either path logs the call once.
    auto* inspector =
        dynamic_cast<ParaInspectorObject*>(state.find(self, HostSuiteTraits<ATEParaInspectorSuite>::name));
    if (!inspector) return Opaque<ATEParaInspectorSuite, Entry, HostErr (*)(Ref, ArrayRef*)>::call(self, out);
    if (HostErr error = enter(state, HostSuiteTraits<ATEParaInspectorSuite>::name, Entry)) return error;
    if (!out) return invalid(state);
    // The array's suite name comes from the ArraySuiteOf mapping from the out reference type to
    // its array suite.
    auto* array = state.make<ValuesObject>(HostSuiteTraits<typename ArraySuiteOf<ArrayRef>::type>::name);
    // The inspector reads the feature key of its offset: entry 10 gives offset 40 and key 44,
    // while offset 184 maps to key 524.
    const int offset = featureOfParaInspector(Entry * 4);
    // Only paragraphs with the attribute assigned contribute, and duplicates are kept: paragraphs
    // at 12, unassigned and 12 yield [12, 12].
    for (ParaFeaturesObject* paragraph : inspector->paragraphs) {
      const auto found = paragraph->attributes.find(offset);
      if (found != paragraph->attributes.end() && found->second.assigned) array->numbers.push_back(found->second.value);
    }
    *out = refTo<ArrayRef>(array);
    return kHostNoErr;
  }
};
#define HOSTSIM_PARA_INSPECTOR_ROW(table, kind, n, Member, ...) \
  customiseRow<ParaInspected<n, decltype(table.Member)>>(ATERowKind::kind(), table.Member);

// Lists the features object of every paragraph each stretch covers, in stretch order; a paragraph
// covered by two stretches appears twice.
ParaInspectorObject* paraInspectorOver(TextEngineState& state, const std::vector<Stretch>& stretches) {
  auto* inspector = state.make<ParaInspectorObject>();
  for (const Stretch& stretch : stretches)
    for (size_t paragraph : paragraphsOf(stretch))
      inspector->paragraphs.push_back(state.paraFeatures(*stretch.story, paragraph));
  return inspector;
}

// Same as paraInspectorOver, but over the runs of each stretch and their run features.
CharInspectorObject* charInspectorOver(TextEngineState& state, const std::vector<Stretch>& stretches) {
  auto* inspector = state.make<CharInspectorObject>();
  for (const Stretch& stretch : stretches)
    for (size_t run : runsOf(stretch)) inspector->runs.push_back(state.runFeatures(*stretch.story, run));
  return inspector;
}

// --- Getting and setting features over stretches -----------------------------------------------------

// The features of the paragraph (or run) the first stretch begins in; null when there is none.
template <class Ref>
HostErr firstParaFeatures(TextEngineState& state, const std::vector<Stretch>& stretches, Ref* out) {
  // A null out fails before any paragraph is looked up.
  if (!out) return invalid(state);
  // No stretches gives a null result and success, with no count taken.
  if (stretches.empty()) return handOut(state, nullptr, out);
  // Only the first stretch is consulted; later stretches never affect the result.
  const std::vector<size_t> paragraphs = paragraphsOf(stretches.front());
  // The caller gets the paragraph's own features object with a new count, not a copy, so setters
  // called on it change the paragraph itself.
  return handOut(state, paragraphs.empty() ? nullptr : state.paraFeatures(*stretches.front().story, paragraphs.front()),
                 out);
}
template <class Ref>
HostErr firstCharFeatures(TextEngineState& state, const std::vector<Stretch>& stretches, Ref* out) {
  if (!out) return invalid(state);
  if (stretches.empty()) return handOut(state, nullptr, out);
  const std::vector<size_t> runs = runsOf(stretches.front());
  return handOut(state, runs.empty() ? nullptr : state.runFeatures(*stretches.front().story, runs.front()), out);
}

// Paragraph features are merged into every paragraph a stretch covers; character features into
// every run.
HostErr setParaFeatures(TextEngineState& state, const std::vector<Stretch>& stretches, ATE::_ParaFeatures* features) {
  // The argument is validated before any paragraph is touched, so a bad reference changes nothing.
  auto* given = dynamic_cast<ParaFeaturesObject*>(state.find(features, kHostSuiteName<ATEParaFeaturesSuite>));
  if (!given) return invalid(state);
  for (const Stretch& stretch : stretches)
    for (size_t paragraph : paragraphsOf(stretch)) merge(*state.paraFeatures(*stretch.story, paragraph), *given);
  return kHostNoErr;
}
HostErr setCharFeatures(TextEngineState& state, const std::vector<Stretch>& stretches, ATE::_CharFeatures* features) {
  // Same validation as setParaFeatures, but against the character features suite.
  auto* given = dynamic_cast<CharFeaturesObject*>(state.find(features, kHostSuiteName<ATECharFeaturesSuite>));
  if (!given) return invalid(state);
  // Only assigned attributes are copied into each covered run; unassigned ones leave the run's
  // values as they were.
  for (const Stretch& stretch : stretches)
    for (size_t run : runsOf(stretch))
      for (const auto& attribute : given->attributes)
        if (attribute.second.assigned)
          state.runFeatures(*stretch.story, run)->attributes[attribute.first] = attribute.second;
  return kHostNoErr;
}

// Entries of `S` over the stretches of its `Model` object.
template <class S, class Model, int Entry>
struct Over {
  // Each static entry logs under Entry, and the stretches overload is chosen by Model: one stretch
  // for a span, one per range for a range set, whole stories for a story set.
  template <class Ref, class Out>
  static HostErr paraFeatures(Ref self, Out* out) {
    return onObject<S, Model>(Entry, self, [&](TextEngineState& state, Model& model) {
      return firstParaFeatures(state, stretches(model), out);
    });
  }
  template <class Ref, class Out>
  static HostErr charFeatures(Ref self, Out* out) {
    return onObject<S, Model>(Entry, self, [&](TextEngineState& state, Model& model) {
      return firstCharFeatures(state, stretches(model), out);
    });
  }
  template <class Ref>
  static HostErr setPara(Ref self, ATE::_ParaFeatures* features) {
    return onObject<S, Model>(Entry, self, [&](TextEngineState& state, Model& model) {
      return setParaFeatures(state, stretches(model), features);
    });
  }
  template <class Ref>
  static HostErr setChar(Ref self, ATE::_CharFeatures* features) {
    return onObject<S, Model>(Entry, self, [&](TextEngineState& state, Model& model) {
      return setCharFeatures(state, stretches(model), features);
    });
  }
  template <class Ref>
  static HostErr paraInspector(Ref self, ATE::_ParaInspector** out) {
    return onObject<S, Model>(Entry, self, [&](TextEngineState& state, Model& model) {
      if (!out) return invalid(state);
      *out = refTo<ATE::_ParaInspector*>(paraInspectorOver(state, stretches(model)));
      return kHostNoErr;
    });
  }
  template <class Ref>
  static HostErr charInspector(Ref self, ATE::_CharInspector** out) {
    return onObject<S, Model>(Entry, self, [&](TextEngineState& state, Model& model) {
      if (!out) return invalid(state);
      *out = refTo<ATE::_CharInspector*>(charInspectorOver(state, stretches(model)));
      return kHostNoErr;
    });
  }
};

// --- Named styles -----------------------------------------------------------------------------------------

// The set of the distinct styles the runs (character) or paragraphs of the stretches carry, in
// order of appearance.
template <class Ref>
HostErr styleSet(TextEngineState& state, bool character, const std::vector<Stretch>& stretches, Ref* out) {
  // A null out fails before the set is made.
  if (!out) return invalid(state);
  auto* set =
      state.make<StylesObject>(character ? kHostSuiteName<ATECharStylesSuite> : kHostSuiteName<ATEParaStylesSuite>);
  for (const Stretch& stretch : stretches) {
    // The style lists are indexed by run or paragraph index; an index past the list's end counts
    // as no style and is skipped.
    const std::vector<StyleObject*>& applied = character ? stretch.story->runStyles : stretch.story->paraStyles;
    for (size_t index : character ? runsOf(stretch) : paragraphsOf(stretch)) {
      StyleObject* style = index < applied.size() ? applied[index] : nullptr;
      // A linear search drops styles already in the set and keeps first appearance order:
      // paragraphs styled A, B, A give [A, B].
      if (!style || std::find(set->styles.begin(), set->styles.end(), style) != set->styles.end()) continue;
      // The set holds a count on each style it lists.
      ++style->refs;
      set->styles.push_back(style);
    }
  }
  *out = refTo<Ref>(set);
  return kHostNoErr;
}

template <class Suite, class Ref, class StyleRef>
void installStyleSuite(Suite& t) {
  // Captureless lambdas convert to the table's plain function pointers; both style suites log this
  // entry as 4.
  t.GetSize = [](Ref self, int32_t* size) {
    return onObject<Suite, StylesObject>(4, self, [&](TextEngineState& state, StylesObject& set) {
      if (!size) return invalid(state);
      *size = static_cast<int32_t>(set.styles.size());
      return kHostNoErr;
    });
  };
  // Applies the set's first style to the runs or paragraphs the range covers.
  t.InvokeWithTextRangeAt28 = [](Ref self, ATE::_TextRange* range) {
    // Logged as entry 7 in either style suite.
    return onObject<Suite, StylesObject>(7, self, [&](TextEngineState& state, StylesObject& set) {
      auto* span = dynamic_cast<SpanObject*>(state.find(range, kHostSuiteName<ATETextRangeSuite>));
      // The range is checked before the empty-set shortcut, so a bad range fails even on an empty
      // set.
      if (!span) return invalid(state);
      // An empty set succeeds and changes nothing.
      if (set.styles.empty()) return kHostNoErr;
      StyleObject& style = *set.styles.front();
      const Stretch stretch{span->story, span->start, span->end};
      // Whether the style goes on runs or paragraphs depends on the first style's features type,
      // not on which style suite the set belongs to.
      const bool character = dynamic_cast<CharFeaturesObject*>(style.features) != nullptr;
      for (size_t index : character ? runsOf(stretch) : paragraphsOf(stretch))
        state.applyStyle(*span->story, index, style);
      return kHostNoErr;
    });
  };
}

// --- Tab stops -----------------------------------------------------------------------------------------------

template <class Value, class Act>
HostErr onTabStop(int entry, ATE::_TabStop* self, Value* out, Act act) {
  // Shared body of the tab stop getters: the output must be non-null, and act writes the field
  // through the reference.
  return onObject<ATETabStopSuite, TabStopObject>(entry, self, [&](TextEngineState& state, TabStopObject& stop) {
    if (!out) return invalid(state);
    act(stop, *out);
    return kHostNoErr;
  });
}
template <class Act>
HostErr changeTabStop(int entry, ATE::_TabStop* self, Act act) {
  // Shared body of the setters that take a plain value, so there is no pointer to check.
  return onObject<ATETabStopSuite, TabStopObject>(entry, self, [&](TextEngineState&, TabStopObject& stop) {
    act(stop);
    return kHostNoErr;
  });
}

// --- Stories -------------------------------------------------------------------------------------------------

std::vector<Stretch> wholeStories(const std::vector<StoryObject*>& stories) {
  // One stretch per story from 0 to its size, in the list's order.
  std::vector<Stretch> all;
  for (StoryObject* story : stories) all.push_back({story, 0, story->size()});
  return all;
}

// Filters the engine's selection tuples (story, start, end) to the given stories, keeping
// selection order and giving one stretch per selected range.
std::vector<Stretch> selectedIn(const TextEngineState& state, const std::vector<StoryObject*>& stories) {
  std::vector<Stretch> selected;
  for (const auto& range : state.selection)
    if (std::find(stories.begin(), stories.end(), std::get<0>(range)) != stories.end())
      selected.push_back({std::get<0>(range), std::get<1>(range), std::get<2>(range)});
  return selected;
}

}  // namespace

// Lets Over and iteratorEntry treat a story set as the whole of each of its stories.
std::vector<Stretch> stretches(StoriesObject& set) { return wholeStories(set.stories); }

void installParagraph(ATEParagraphSuite& t) {
  using Ref = ATE::_Paragraph*;
  using S = ATEParagraphSuite;
  // The size is the number of UTF-16 code units the paragraph spans: a paragraph over [4, 9) gives
  // 5.
  t.GetSize = [](Ref r, int32_t* size) {
    return onObject<S, SpanObject>(3, r, [&](TextEngineState& state, SpanObject& span) {
      if (!size) return invalid(state);
      *size = span.end - span.start;
      return kHostNoErr;
    });
  };
  // The story is handed out with a new count.
  t.GetStory = [](Ref r, ATE::_Story** out) {
    return onObject<S, SpanObject>(
        4, r, [&](TextEngineState& state, SpanObject& span) { return handOut(state, span.story, out); });
  };
  t.GetTextRange = [](Ref r, ATE::_TextRange** out) {
    return onObject<S, SpanObject>(5, r, [&](TextEngineState& state, SpanObject& span) {
      // Each call makes a new range object over the same span.
      return newRange(state, span.story, span.start, span.end, out);
    });
  };
  // A set of one range covering the whole paragraph.
  t.GetTextRangesAt24 = [](Ref r, ATE::_TextRanges** out) {
    return onObject<S, SpanObject>(
        6, r, [&](TextEngineState& state, SpanObject& span) { return newSet(state, stretches(span), out); });
  };
  // The paragraph's words, each a range of its own.
  t.GetTextRangesAt28 = [](Ref r, ATE::_TextRanges** out) {
    return onObject<S, SpanObject>(7, r, [&](TextEngineState& state, SpanObject& span) {
      // collect makes a fresh SpanObject for each word between whitespace; for "ab cd" those are
      // [0, 2) and [3, 5).
      std::vector<EngineObject*> words;
      collect(state, Element::Words, {span.story, span.start, span.end}, words);
      std::vector<Stretch> found;
      for (EngineObject* word : words) {
        auto* range = static_cast<SpanObject*>(word);
        found.push_back({range->story, range->start, range->end});
        // Only the word's bounds are kept, so the temporary word loses its count; newSet makes its
        // own spans.
        dropCount(word);
      }
      return newSet(state, found, out);
    });
  };
  // The iterator walks the paragraph's words, computed when the iterator is made.
  t.GetWordsIterator = &iteratorEntry<S, SpanObject, 8, ATEWordsIteratorSuite, Element::Words>;
  // copyText copies at most size units and reports the count written; size 0 with a null buffer is
  // accepted and writes 0.
  t.GetTextAt44 = [](Ref r, char16_t* buffer, int32_t size, int32_t* count) {
    return onObject<S, SpanObject>(11, r, [&](TextEngineState& state, SpanObject& span) {
      return copyText(state, spanText(span), buffer, size, count);
    });
  };
}

// The rows are installed first, then Create is set explicitly so the features suite makes
// ParaFeaturesObject models.
void installParaFeatures(ATEParaFeaturesSuite& t) {
  QEN_ATE_PARA_FEATURES_ENTRIES(HOSTSIM_PARA_FEATURE_ROW, HOSTSIM_PARA_NO_ROW, t)
  t.Create = &Creates<ATEParaFeaturesSuite, ParaFeaturesObject>::call;
}

// Only rows whose signature is an array getter get the inspector behaviour; the rest act as Opaque
// entries.
void installParaInspector(ATEParaInspectorSuite& t) {
  QEN_ATE_PARA_INSPECTOR_ENTRIES(HOSTSIM_PARA_INSPECTOR_ROW, HOSTSIM_PARA_NO_ROW, t)
}

void installTabStop(ATETabStopSuite& t) {
  using Ref = ATE::_TabStop*;
  // Create makes an empty TabStopObject through Creates.
  t.Create = &Creates<ATETabStopSuite, TabStopObject>::call;
  t.GetKindAt16 = [](Ref r, int32_t* out) {
    return onTabStop(4, r, out, [](TabStopObject& s, int32_t& v) { v = s.kind; });
  };
  t.SetKindAt20 = [](Ref r, int32_t kind) { return changeTabStop(5, r, [&](TabStopObject& s) { s.kind = kind; }); };
  t.GetRealAt24 = [](Ref r, float* out) {
    return onTabStop(6, r, out, [](TabStopObject& s, float& v) { v = s.position; });
  };
  t.SetRealAt28 = [](Ref r, float position) {
    return changeTabStop(7, r, [&](TabStopObject& s) { s.position = position; });
  };
  t.GetBoolAt32 = [](Ref r, ATEBool8* out) {
    return onTabStop(8, r, out, [](TabStopObject& s, ATEBool8& v) { v = s.flag ? 1 : 0; });
  };
  // Copies at most size units with no terminator and reports no count; size 0 copies nothing.
  t.GetTextAt36 = [](Ref r, char16_t* buffer, int32_t size) {
    return onObject<ATETabStopSuite, TabStopObject>(9, r, [&](TextEngineState& state, TabStopObject& stop) {
      if (size < 0 || (size > 0 && !buffer)) return invalid(state);
      std::copy_n(stop.text.begin(), std::min(stop.text.size(), static_cast<size_t>(size)), buffer);
      return kHostNoErr;
    });
  };
  // The text must be null-terminated; the string takes everything up to the terminator.
  t.SetTextAt40 = [](Ref r, const char16_t* text) {
    return onObject<ATETabStopSuite, TabStopObject>(10, r, [&](TextEngineState& state, TabStopObject& stop) {
      if (!text) return invalid(state);
      stop.text = text;
      return kHostNoErr;
    });
  };
  t.GetCharAt44 = [](Ref r, char16_t* out) {
    return onTabStop(11, r, out, [](TabStopObject& s, char16_t& v) { v = s.unit; });
  };
  // Values above 0xFFFF cannot fit the char16_t field and are rejected: 0x41 is stored, 0x1F600
  // fails.
  t.SetCharAt48 = [](Ref r, uint32_t unit) {
    return onObject<ATETabStopSuite, TabStopObject>(12, r, [&](TextEngineState& state, TabStopObject& stop) {
      if (unit > 0xFFFF) return invalid(state);
      stop.unit = static_cast<char16_t>(unit);
      return kHostNoErr;
    });
  };
}

void installTabStops(ATETabStopsSuite& t) {
  using Ref = ATE::_TabStops*;
  using S = ATETabStopsSuite;
  t.Create = &Creates<S, TabStopsObject>::call;
  // The size is the number of stops currently held.
  t.GetSize = &SizeOf<S, TabStopsObject, 4, &TabStopsObject::stops>::call;
  // Inserted in position order; a stop at a position already taken replaces the one there.
  t.SetTabStopAt28 = [](Ref r, ATE::_TabStop* stop) {
    // Logged as entry 7 of the tab stops suite; the stop must be a live TabStopObject.
    return onObject<S, TabStopsObject>(7, r, [&](TextEngineState& state, TabStopsObject& set) {
      auto* given = dynamic_cast<TabStopObject*>(state.find(stop, HostSuiteTraits<ATETabStopSuite>::name));
      if (!given) return invalid(state);
      // The count is taken before the stop is placed, so re-inserting a stop into its own slot
      // keeps it alive through the drop below.
      ++given->refs;
      // The first stop at or after the new position is where it goes, keeping stops ascending:
      // with stops at 36 and 72, one at 50 goes between them, and one at 72 replaces the old one.
      auto at = std::find_if(set.stops.begin(), set.stops.end(),
                             [&](TabStopObject* s) { return s->position >= given->position; });
      // Positions are compared exactly as floats, so 72.0 and 72.0001 are two different stops.
      if (at != set.stops.end() && (*at)->position == given->position) {
        dropCount(*at);
        *at = given;
      } else {
        set.stops.insert(at, given);
      }
      return kHostNoErr;
    });
  };
  t.Item = [](Ref r, int32_t index, ATE::_TabStop** out) {
    return onObject<S, TabStopsObject>(8, r, [&](TextEngineState& state, TabStopsObject& set) {
      // An index outside [0, size) fails; a valid one hands out the stop with a new count.
      if (index < 0 || static_cast<size_t>(index) >= set.stops.size()) return invalid(state);
      return handOut(state, set.stops[static_cast<size_t>(index)], out);
    });
  };
  // Removes the stop at an index.
  t.CallAt36 = [](Ref r, int32_t index) {
    return onObject<S, TabStopsObject>(9, r, [&](TextEngineState& state, TabStopsObject& set) {
      // The removed stop loses the set's count before it leaves the list.
      if (index < 0 || static_cast<size_t>(index) >= set.stops.size()) return invalid(state);
      dropCount(set.stops[static_cast<size_t>(index)]);
      set.stops.erase(set.stops.begin() + index);
      return kHostNoErr;
    });
  };
  // Removes every stop.
  t.CallAt40 = [](Ref r) {
    return onObject<S, TabStopsObject>(10, r, [&](TextEngineState&, TabStopsObject& set) {
      // Each stop loses the set's count before the list is emptied.
      for (TabStopObject* s : set.stops) dropCount(s);
      set.stops.clear();
      return kHostNoErr;
    });
  };
}

// Both style suites share one implementation and differ only in their reference types.
void installStyles(ATECharStylesSuite& t) {
  installStyleSuite<ATECharStylesSuite, ATE::_CharStyles*, ATE::_CharStyle*>(t);
}
void installStyles(ATEParaStylesSuite& t) {
  installStyleSuite<ATEParaStylesSuite, ATE::_ParaStyles*, ATE::_ParaStyle*>(t);
}

void installStories(ATEStoriesSuite& t) {
  using Ref = ATE::_Stories*;
  using S = ATEStoriesSuite;
  // The size is the number of stories in the set.
  t.GetSize = &SizeOf<S, StoriesObject, 3, &StoriesObject::stories>::call;
  // Whether any of the stories has text selected.
  t.GetBoolAt24 = [](Ref r, ATEBool8* out) {
    // True when any selection range lies in one of the set's stories.
    return onObject<S, StoriesObject>(6, r, [&](TextEngineState& state, StoriesObject& set) {
      if (!out) return invalid(state);
      *out = selectedIn(state, set.stories).empty() ? 0 : 1;
      return kHostNoErr;
    });
  };
  // The story the selection begins in; null without a selection.
  t.GetStoryAt28 = [](Ref r, ATE::_Story** out) {
    return onObject<S, StoriesObject>(7, r, [&](TextEngineState& state, StoriesObject& set) {
      // The first selection range in one of the set's stories, in selection order rather than
      // story order; the story is handed out with a new count.
      const std::vector<Stretch> selected = selectedIn(state, set.stories);
      return handOut(state, selected.empty() ? nullptr : selected.front().story, out);
    });
  };
  // Selects the whole story.
  t.SetStoryAt32 = [](Ref r, ATE::_Story* story) {
    // The set itself is not consulted: the given story is selected even when it is not a member.
    return onObject<S, StoriesObject>(8, r, [&](TextEngineState& state, StoriesObject&) {
      auto* given = dynamic_cast<StoryObject*>(state.find(story, kHostSuiteName<ATEStorySuite>));
      if (!given) return invalid(state);
      // The whole selection is replaced by one range from 0 to the story's size.
      state.selection = {std::make_tuple(given, 0, given->size())};
      return kHostNoErr;
    });
  };
  t.GetTextRangesAt40 = [](Ref r, ATE::_TextRanges** out) {
    // One range per selection range that lies in the set's stories.
    return onObject<S, StoriesObject>(10, r, [&](TextEngineState& state, StoriesObject& set) {
      return newSet(state, selectedIn(state, set.stories), out);
    });
  };
  t.GetTextRangesAt44 = [](Ref r, ATE::_TextRanges** out) {
    return onObject<S, StoriesObject>(11, r, [&](TextEngineState& state, StoriesObject& set) {
      // One range per story, each covering the whole story.
      return newSet(state, wholeStories(set.stories), out);
    });
  };
  // The three iterators walk the whole of every story in the set: paragraphs, words and runs
  // respectively.
  t.GetParagraphsIterator = &iteratorEntry<S, StoriesObject, 12, ATEParagraphsIteratorSuite, Element::Paragraphs>;
  t.GetWordsIterator = &iteratorEntry<S, StoriesObject, 13, ATEWordsIteratorSuite, Element::Words>;
  t.GetTextRunsIterator = &iteratorEntry<S, StoriesObject, 14, ATETextRunsIteratorSuite, Element::Runs>;
  t.Item = [](Ref r, int32_t index, ATE::_Story** out) {
    return onObject<S, StoriesObject>(16, r, [&](TextEngineState& state, StoriesObject& set) {
      // An index outside [0, size) fails; a valid one hands out the story with a new count.
      if (index < 0 || static_cast<size_t>(index) >= set.stories.size()) return invalid(state);
      return handOut(state, set.stories[static_cast<size_t>(index)], out);
    });
  };
}

// Adds to the range table the text side has filled; only these members are changed.
void installRangeParagraphs(ATETextRangeSuite& t) {
  using Ref = ATE::_TextRange*;
  using S = ATETextRangeSuite;
  t.GetParaInspector = &Over<S, SpanObject, 15>::paraInspector<Ref>;
  t.GetCharStyles = [](Ref r, ATE::_CharStyles** out) {
    // The distinct character styles of the runs the range covers.
    return onObject<S, SpanObject>(
        16, r, [&](TextEngineState& state, SpanObject& span) { return styleSet(state, true, stretches(span), out); });
  };
  t.GetParaStyles = [](Ref r, ATE::_ParaStyles** out) {
    // The distinct paragraph styles of the paragraphs the range covers.
    return onObject<S, SpanObject>(
        17, r, [&](TextEngineState& state, SpanObject& span) { return styleSet(state, false, stretches(span), out); });
  };
  // A search: whether the text occurs in the range; the places it was found become the engine's
  // last search results.
  t.GetBoolAt72 = [](Ref r, const char16_t* text, ATEBool8* out) {
    return onObject<S, SpanObject>(18, r, [&](TextEngineState& state, SpanObject& span) {
      if (!text || !out) return invalid(state);
      // The searched text is kept and old results cleared before searching, so a search that finds
      // nothing leaves no results.
      state.searched = text;
      state.found.clear();
      const std::u16string within = spanText(span);
      // Empty search text finds nothing; each next search starts after the last match, so matches
      // never overlap: "aa" in "aaaa" is found at 0 and 2.
      for (size_t at = state.searched.empty() ? std::u16string::npos : within.find(state.searched);
           at != std::u16string::npos; at = within.find(state.searched, at + state.searched.size())) {
        // Matches are stored in story coordinates: in a range starting at 10, a match at 3 becomes
        // [13, 13 + length).
        const int32_t start = span.start + static_cast<int32_t>(at);
        state.found.emplace_back(span.story, start, start + static_cast<int32_t>(state.searched.size()));
      }
      *out = state.found.empty() ? 0 : 1;
      return kHostNoErr;
    });
  };
  // Both feature getters give the features of the first paragraph the range covers; the setters
  // below merge into every covered run or paragraph.
  t.GetParaFeaturesAt92 = &Over<S, SpanObject, 23>::paraFeatures<Ref, ATE::_ParaFeatures*>;
  t.GetParaFeaturesAt108 = &Over<S, SpanObject, 27>::paraFeatures<Ref, ATE::_ParaFeatures*>;
  t.SetCharFeaturesAt112 = &Over<S, SpanObject, 28>::setChar<Ref>;
  t.SetCharFeaturesAt116 = &Over<S, SpanObject, 29>::setChar<Ref>;
  t.SetParaFeaturesAt124 = &Over<S, SpanObject, 31>::setPara<Ref>;
  t.SetParaFeaturesAt128 = &Over<S, SpanObject, 32>::setPara<Ref>;
}

void installRangeSetParagraphs(ATETextRangesSuite& t) {
  using Ref = ATE::_TextRanges*;
  using S = ATETextRangesSuite;
  // The last search's results within the set's ranges.
  t.GetTextRangesAt28 = [](Ref r, ATE::_TextRanges** out) {
    // Logged as entry 7 of the range set suite.
    return onObject<S, RangesObject>(7, r, [&](TextEngineState& state, RangesObject& set) {
      std::vector<Stretch> within;
      // Each search result is kept when it lies wholly inside a range of the same story, in result
      // order: a result at [13, 15) is kept for a range [10, 20).
      for (const auto& found : state.found)
        for (const SpanObject* range : set.ranges)
          if (range->story == std::get<0>(found) && range->start <= std::get<1>(found) &&
              std::get<2>(found) <= range->end) {
            within.push_back({std::get<0>(found), std::get<1>(found), std::get<2>(found)});
            // Stopping at the first containing range keeps a result once even when the set's
            // ranges overlap.
            break;
          }
      return newSet(state, within, out);
    });
  };
  // Inspectors and feature getters over a range set use every range, while the getters report only
  // the first range's first run or paragraph.
  t.GetCharInspector = &Over<S, RangesObject, 11>::charInspector<Ref>;
  t.GetParaInspector = &Over<S, RangesObject, 12>::paraInspector<Ref>;
  t.GetCharFeaturesAt60 = &Over<S, RangesObject, 15>::charFeatures<Ref, ATE::_CharFeatures*>;
  t.GetParaFeaturesAt64 = &Over<S, RangesObject, 16>::paraFeatures<Ref, ATE::_ParaFeatures*>;
  t.GetCharFeaturesAt76 = &Over<S, RangesObject, 19>::charFeatures<Ref, ATE::_CharFeatures*>;
  t.GetParaFeaturesAt80 = &Over<S, RangesObject, 20>::paraFeatures<Ref, ATE::_ParaFeatures*>;
  t.SetCharFeaturesAt84 = &Over<S, RangesObject, 21>::setChar<Ref>;
  t.SetCharFeaturesAt88 = &Over<S, RangesObject, 22>::setChar<Ref>;
  t.SetParaFeaturesAt96 = &Over<S, RangesObject, 24>::setPara<Ref>;
  t.SetParaFeaturesAt100 = &Over<S, RangesObject, 25>::setPara<Ref>;
}

void installStoryParagraphs(ATEStorySuite& t) {
  // The stories of the story's document, in the order they were made.
  t.GetStories = [](ATE::_Story* r, ATE::_Stories** out) {
    // Logged as entry 5 of the story suite.
    return onObject<ATEStorySuite, StoryObject>(5, r, [&](TextEngineState& state, StoryObject& story) {
      if (!out) return invalid(state);
      auto* set = state.make<StoriesObject>();
      // Stories are listed in the engine's model order, filtered to the same document.
      for (StoryObject* member : state.modelStories)
        if (member->document == story.document && member->refs > 0) {
          // The set holds a count on each story it lists.
          ++member->refs;
          set->stories.push_back(member);
        }
      *out = refTo<ATE::_Stories*>(set);
      return kHostNoErr;
    });
  };
}

#undef HOSTSIM_PARA_FEATURE_ROW
#undef HOSTSIM_PARA_NO_ROW
#undef HOSTSIM_PARA_INSPECTOR_ROW

}  // namespace textengine
}  // namespace hostsim
