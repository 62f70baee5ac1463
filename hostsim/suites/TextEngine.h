// The in-memory text engine: stories made of runs of text, and reference-counted engine objects
// (ranges, range sets, stories, frames, paragraphs, iterators and the plain objects of the other
// wrapped types) handed out through the "ATE ..." suites.
//
// Objects stay allocated until the host goes, so tests can read their counts after the last
// release; a release below zero counts as an invalid call.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "hostsim/Host.h"
#include "platform/host/HostArtColor.h"
#include "platform/host/SuiteList.h"

namespace hostsim {

struct StoryObject;
struct CharFeaturesObject;

struct EngineObject {
  explicit EngineObject(std::string suiteName) : suite(std::move(suiteName)) {}
  virtual ~EngineObject() = default;
  std::string suite;  // the suite whose objects this is
  int refs = 1;
};

// A stretch [start, end) of a story: text ranges, paragraphs and frames.
struct SpanObject : EngineObject {
  SpanObject(std::string suiteName, StoryObject* storyObject, int32_t from, int32_t to)
      : EngineObject(std::move(suiteName)), story(storyObject), start(from), end(to) {}
  StoryObject* story;
  int32_t start;
  int32_t end;
};

struct StoryObject : EngineObject {
  StoryObject() : EngineObject(kHostSuiteName<ATEStorySuite>) {}
  std::vector<std::u16string> runs;
  // Character spans of the story's frames, in frame order.
  std::vector<std::pair<int32_t, int32_t>> frames;
  // The character features of each run, in run order (missing or null: none set yet).
  std::vector<CharFeaturesObject*> runFeatures;
  std::u16string text() const;
};

// One character attribute: assigned or not, with its number (flags, integers, reals) or colour.
struct CharAttribute {
  bool assigned = false;
  double value = 0;
  HostArtColor color{};
};

// Character features: attributes by the offset of their getter in "ATE CharFeatures Suite" (+228
// fill colour, +232 stroke colour, +236 fill on, +240 stroke on, +248 and +252 the overprints,
// +24 font size); a missing attribute is unassigned.
struct CharFeaturesObject : EngineObject {
  CharFeaturesObject() : EngineObject(kHostSuiteName<ATECharFeaturesSuite>) {}
  std::map<int, CharAttribute> attributes;
  void set(int offset, double value) { attributes[offset] = CharAttribute{true, value, {}}; }
  void setColor(int offset, const HostArtColor& color) { attributes[offset] = CharAttribute{true, 0, color}; }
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
};

// A paint of the engine: one host colour.
struct PaintObject : EngineObject {
  explicit PaintObject(const HostArtColor& paint) : EngineObject(kHostSuiteName<ATEApplicationPaintSuite>), color(paint) {}
  HostArtColor color;
};

// Holds one count on each range.
struct RangesObject : EngineObject {
  RangesObject() : EngineObject(kHostSuiteName<ATETextRangesSuite>) {}
  std::vector<SpanObject*> ranges;
};

// Stands on one of its items at a time; holds one count on each non-null item.
struct IteratorObject : EngineObject {
  using EngineObject::EngineObject;
  std::vector<EngineObject*> items;
  size_t position = 0;
};

struct TextEngineState {
  std::vector<std::unique_ptr<EngineObject>> objects;
  // (suite, entry) of every call, in order.
  std::vector<std::pair<std::string, int>> calls;
  int invalidCalls = 0;
  // Iterators made from now on hand out a null element at this position (-1: none).
  int nullItemAt = -1;
  // Stories made by addStory; the model keeps one count on each.
  std::vector<StoryObject*> modelStories;
  // Run features made by runFeatures; the model keeps one count on each.
  std::vector<CharFeaturesObject*> modelFeatures;

  // A story of the given runs, shown in one frame unless frames are given; the model keeps its
  // count.
  StoryObject* addStory(const std::vector<std::u16string>& runs,
                        const std::vector<std::pair<int32_t, int32_t>>& frames = {});
  // The features of run `run` of a story, made (empty) on first request.
  CharFeaturesObject* runFeatures(StoryObject& story, size_t run);
  template <class T, class... A>
  T* make(A&&... args) {
    objects.push_back(std::make_unique<T>(std::forward<A>(args)...));
    return static_cast<T*>(objects.back().get());
  }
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
