// The in-memory text engine: stories made of runs of text, and reference-counted engine objects
// (ranges, range sets, stories, frames, paragraphs, iterators and the plain objects of the other
// wrapped types) handed out through the "ATE ..." suites.
//
// An object whose last count went stays allocated until the engine has doubled its objects since it
// last swept them, so tests can read its count after the last release and a release below zero
// counts as an invalid call.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "hostsim/Host.h"
#include "hostsim/suites/AttributeMap.h"
#include "platform/host/HostArtColor.h"
#include "platform/host/SuiteList.h"

namespace hostsim {

// The attributes the host sets and reads itself, by the offset of their getter in "ATE CharFeatures
// Suite" (kChar...) and "ATE ParaFeatures Suite" (kPara...): the keys of the features' attributes.
namespace attributeOffset {
constexpr int kCharFont = 20;
constexpr int kCharSize = 24;
constexpr int kCharFillColor = 228;
constexpr int kCharStrokeColor = 232;
constexpr int kCharFillOn = 236;
constexpr int kCharStrokeOn = 240;
constexpr int kCharFillOverprint = 248;
constexpr int kCharStrokeOverprint = 252;
constexpr int kParaJustification = 20;
constexpr int kParaFirstLineIndent = 24;
constexpr int kParaStartIndent = 28;
constexpr int kParaEndIndent = 32;
constexpr int kParaSpaceBefore = 36;
constexpr int kParaSpaceAfter = 40;
constexpr int kParaHyphenate = 44;
constexpr int kParaHyphenatedWordSize = 48;
constexpr int kParaPreHyphen = 52;
constexpr int kParaPostHyphen = 56;
constexpr int kParaConsecutiveHyphens = 60;
constexpr int kParaAutoLeading = 116;
constexpr int kParaLeadingType = 120;
constexpr int kParaTabStops = 124;
constexpr int kParaComposer = 524;
}  // namespace attributeOffset

struct StoryObject;
struct CharFeaturesObject;
struct ParaFeaturesObject;
struct StyleObject;

struct EngineObject {
  explicit EngineObject(const char* suiteName) : suite(suiteName) {}
  virtual ~EngineObject() = default;
  // Gives back the counts this object holds on others, as it goes.
  virtual void dropHeld() {}
  // The suite whose objects this is: its static name, which no object copies.
  std::string_view suite;
  int refs = 1;
};

// A stretch [start, end) of a story: text ranges, paragraphs and frames.
struct SpanObject : EngineObject {
  SpanObject(const char* suiteName, StoryObject* storyObject, int32_t from, int32_t to)
      : EngineObject(suiteName), story(storyObject), start(from), end(to) {}
  StoryObject* story;
  int32_t start;
  int32_t end;
};

// Spans [start, end) of a story, in order, each starting where the one before ends (runs or
// paragraphs), found by binary search.
class SpanList {
 public:
  using Span = std::pair<int32_t, int32_t>;
  void clear() { spans_.clear(); }
  void add(int32_t from, int32_t to) { spans_.emplace_back(from, to); }
  size_t size() const { return spans_.size(); }
  const Span& operator[](size_t index) const { return spans_[index]; }
  std::vector<Span>::const_iterator begin() const { return spans_.begin(); }
  std::vector<Span>::const_iterator end() const { return spans_.end(); }

  // The span `position` is in: the first that ends after it, the last for a position at the end
  // (0 when there is none).
  size_t at(int32_t position) const;
  // Indexes [first, last) of the spans that overlap [start, end): that end after its start and
  // begin before its end (for an empty stretch, the span strictly around it).
  std::pair<size_t, size_t> overlapping(int32_t start, int32_t end) const;
  // The spans a stretch covers: those it overlaps; an empty stretch covers the span it stands in
  // (the last one at the story's end).
  std::pair<size_t, size_t> covering(int32_t start, int32_t end) const;

 private:
  size_t firstEndingAfter(int32_t position) const;

  std::vector<Span> spans_;
};

// Positions and lengths are in UTF-16 units throughout the engine. Beside its text a story keeps
// the spans of its runs and paragraphs, made again whenever its runs are set, so that the runs and
// paragraphs at any position are found without a walk from the start.
struct StoryObject : EngineObject {
  StoryObject() : EngineObject(kHostSuiteName<ATEStorySuite>) {}
  // Spans of the story's frames, in frame order: the frames it is threaded through.
  std::vector<std::pair<int32_t, int32_t>> frames;
  // The character features of each run, in run order (missing or null: none set yet).
  std::vector<CharFeaturesObject*> runFeatures;
  // The paragraph features of each paragraph, in paragraph order (missing or null: none set yet).
  std::vector<ParaFeaturesObject*> paraFeatures;
  // The named style applied to each run and to each paragraph (missing or null: none).
  std::vector<StyleObject*> runStyles;
  std::vector<StyleObject*> paraStyles;
  // The document whose stories the story is among.
  const void* document = nullptr;

  // Replaces the text with these runs.
  void setRuns(const std::vector<std::u16string>& runs);
  // The text, runs and paragraphs of another story.
  void copyTextOf(const StoryObject& other);
  const std::u16string& text() const { return text_; }
  int32_t size() const { return static_cast<int32_t>(text_.size()); }
  // The spans of the runs, in run order.
  const SpanList& runSpans() const { return runs_; }
  // The spans of the paragraphs, each with its line end: "\r", "\n" or "\r\n".
  const SpanList& paragraphs() const { return paragraphs_; }

 private:
  std::u16string text_;
  SpanList runs_;
  SpanList paragraphs_;
};

inline std::shared_ptr<const HostArtColor> sharedColor(const HostArtColor& color) {
  return std::make_shared<const HostArtColor>(color);
}

// One character attribute: assigned or not, with its number (flags, integers, reals) or colour.
struct CharAttribute {
  bool assigned = false;
  double value = 0;
  // The colour, apart and shared by the attribute's copies: it is 136 bytes, and most attributes
  // are numbers. Null for an attribute that is no colour.
  std::shared_ptr<const HostArtColor> paint;
  // The engine font of a host font (+20).
  const void* font = nullptr;

  // The colour; all zero when the attribute has none.
  const HostArtColor& color() const;
};

// Character features: attributes by the offset of their getter in "ATE CharFeatures Suite" (those
// the host sets are named in attributeOffset); a missing attribute is unassigned.
struct CharFeaturesObject : EngineObject {
  CharFeaturesObject() : EngineObject(kHostSuiteName<ATECharFeaturesSuite>) {}
  AttributeMap<CharAttribute> attributes;
  void set(int offset, double value) { attributes[offset] = CharAttribute{true, value, {}}; }
  void setColor(int offset, const HostArtColor& color) { setColor(offset, sharedColor(color)); }
  void setColor(int offset, std::shared_ptr<const HostArtColor> color) {
    attributes[offset] = CharAttribute{true, 0, std::move(color)};
  }
};

// A character inspector over the features of the runs a range covers (holds no counts on them).
struct CharInspectorObject : EngineObject {
  CharInspectorObject() : EngineObject(kHostSuiteName<ATECharInspectorSuite>) {}
  std::vector<CharFeaturesObject*> runs;
};

// An engine array made by an inspector: numbers, or objects on each of which it holds one count.
struct ValuesObject : EngineObject {
  using EngineObject::EngineObject;
  std::vector<double> numbers;
  std::vector<EngineObject*> items;
  void dropHeld() override;
};

// A paint of the engine: one host colour.
struct PaintObject : EngineObject {
  explicit PaintObject(const HostArtColor& paint)
      : EngineObject(kHostSuiteName<ATEApplicationPaintSuite>), color(paint) {}
  HostArtColor color;
};

// One paragraph attribute: assigned or not, with its number.
struct ParaAttribute {
  bool assigned = false;
  double value = 0;
};

// A tab stop: kind (0 to 3), position, flag, leader text and the character it aligns on.
struct TabStopObject : EngineObject {
  TabStopObject() : EngineObject(kHostSuiteName<ATETabStopSuite>) {}
  int32_t kind = 0;
  float position = 0;
  bool flag = false;
  std::u16string text;
  char16_t unit = 0;
};

// Tab stops in position order, one count on each; a stop set at a position already taken
// replaces the stop there.
struct TabStopsObject : EngineObject {
  TabStopsObject() : EngineObject(kHostSuiteName<ATETabStopsSuite>) {}
  std::vector<TabStopObject*> stops;
  void dropHeld() override;
};

// Paragraph features: attributes by the offset of their getter in "ATE ParaFeatures Suite" (those
// the host sets are named in attributeOffset); the tab stops and character features as objects on
// which it holds one count when set.
struct ParaFeaturesObject : EngineObject {
  ParaFeaturesObject() : EngineObject(kHostSuiteName<ATEParaFeaturesSuite>) {}
  std::map<int, ParaAttribute> attributes;
  TabStopsObject* tabStops = nullptr;
  CharFeaturesObject* charFeatures = nullptr;
  void dropHeld() override;
  void set(int offset, double value) { attributes[offset] = ParaAttribute{true, value}; }
};

// A paragraph inspector over the features of the paragraphs a range covers (holds no counts).
struct ParaInspectorObject : EngineObject {
  ParaInspectorObject() : EngineObject(kHostSuiteName<ATEParaInspectorSuite>) {}
  std::vector<ParaFeaturesObject*> paragraphs;
};

// A named character or paragraph style of the engine, with the features it applies.
struct StyleObject : EngineObject {
  StyleObject(const char* suiteName, std::u16string styleName, EngineObject* styleFeatures)
      : EngineObject(suiteName), name(std::move(styleName)), features(styleFeatures) {}
  std::u16string name;
  EngineObject* features;  // CharFeaturesObject or ParaFeaturesObject, kept by the model
};

// A set of named styles ("ATE CharStyles Suite" or "ATE ParaStyles Suite"), one count on each.
struct StylesObject : EngineObject {
  using EngineObject::EngineObject;
  std::vector<StyleObject*> styles;
  void dropHeld() override;
};

// The stories of one document, one count on each.
struct StoriesObject : EngineObject {
  StoriesObject() : EngineObject(kHostSuiteName<ATEStoriesSuite>) {}
  std::vector<StoryObject*> stories;
  void dropHeld() override;
};

// Holds one count on each range.
struct RangesObject : EngineObject {
  RangesObject() : EngineObject(kHostSuiteName<ATETextRangesSuite>) {}
  std::vector<SpanObject*> ranges;
  void dropHeld() override;
};

// Stands on one of its items at a time; holds one count on each non-null item.
struct IteratorObject : EngineObject {
  using EngineObject::EngineObject;
  std::vector<EngineObject*> items;
  void dropHeld() override;
  size_t position = 0;
};

struct TextEngineState {
  std::vector<std::unique_ptr<EngineObject>> objects;
  // Every object of `objects` by its address, for finding the object a reference names.
  std::unordered_map<const void*, EngineObject*> byAddress;
  // (suite, entry) of every call, in order; the suites' own static names, so that logging a call
  // allocates nothing.
  std::vector<std::pair<const char*, int>> calls;
  int invalidCalls = 0;
  // Iterators made from now on hand out a null element at this position (-1: none).
  int nullItemAt = -1;
  // Stories made by addStory; the model keeps one count on each.
  std::vector<StoryObject*> modelStories;
  // Run features made by runFeatures; the model keeps one count on each.
  std::vector<CharFeaturesObject*> modelFeatures;
  // Paragraph features, styles and their features made by the model, which keeps one count on each.
  std::vector<EngineObject*> modelObjects;
  // The named styles of the engine, in the order they were added.
  std::vector<StyleObject*> charStyles;
  std::vector<StyleObject*> paraStyles;
  // The ranges selected in the document, each as (story, start, end).
  std::vector<std::tuple<StoryObject*, int32_t, int32_t>> selection;
  // The text last searched for in a range, and the ranges it was found at.
  std::u16string searched;
  std::vector<std::tuple<StoryObject*, int32_t, int32_t>> found;

  // A story of the given runs, shown in one frame unless frames are given; the model keeps its
  // count.
  StoryObject* addStory(const std::vector<std::u16string>& runs,
                        const std::vector<std::pair<int32_t, int32_t>>& frames = {});
  // The features of run `run` of a story, made (empty) on first request.
  CharFeaturesObject* runFeatures(StoryObject& story, size_t run);
  // The features of paragraph `paragraph` of a story, made (empty) on first request.
  ParaFeaturesObject* paraFeatures(StoryObject& story, size_t paragraph);
  // A new named style with empty features ("char" or paragraph); the model keeps it.
  StyleObject* addStyle(bool character, const std::u16string& name);
  // The style of that kind and name; null when there is none.
  StyleObject* style(bool character, const std::u16string& name) const;
  // Applies a style to runs (character) or paragraphs: records it and merges its assigned
  // attributes into their features.
  void applyStyle(StoryObject& story, size_t index, StyleObject& style);
  template <class T, class... A>
  T* make(A&&... args) {
    if (objects.size() >= sweepAt) sweep();
    objects.push_back(std::make_unique<T>(std::forward<A>(args)...));
    byAddress[objects.back().get()] = objects.back().get();
    return static_cast<T*>(objects.back().get());
  }
  // Frees the objects no count holds.
  void sweep();
  size_t sweepAt = 1024;
  // The live object a reference names when it is one of `suite`, else null.
  EngineObject* find(const void* ref, const char* suite) const;
  int count(const std::string& suite, int entry) const;
  // Entries called in order, of one suite.
  std::vector<int> entries(const std::string& suite) const;
  // Count of the object a reference names (0 for an unknown reference).
  int refsOf(const void* ref) const;
  // Sum of the counts of every object, less the one the model keeps on each story and run features
  // object it made.
  int outstanding() const;
};

}  // namespace hostsim
