/*
 * Reads a described document's character styles, paragraph styles and stories, and each text
 * frame's own text, into a per-build TextPlan. Members are checked while the description is read,
 * but nothing reaches the host's text engine until the build commits. planOf makes the plan on
 * first use and registers two callbacks: a commit callback that drops the map entry and calls
 * commit, and a failure callback that only drops it. commit makes every style first, then builds
 * each story with its run features, paragraph features and frame split. addDirectStory writes runs
 * straight into the engine without a plan, and unitsOfCharacters turns character counts into
 * UTF-16 unit counts for frame boundaries.
 */
#include "hostsim/DocumentText.h"

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "hostsim/DocumentFonts.h"
#include "hostsim/Host.h"
#include "hostsim/Utf16.h"
#include "hostsim/suites/ArtModel.h"
#include "hostsim/suites/DocumentSuites.h"
#include "hostsim/suites/PathStyleSuite.h"
#include "hostsim/suites/TextEngine.h"

namespace hostsim {

namespace {

using json = nlohmann::json;

// Bounds the paragraph reals to -10000..10000 and tab stop positions to 0..10000.
constexpr double kPointLimit = 10000;
// Upper bound for a frame's "characters" share: 2^30 characters.
constexpr int64_t kCharacterLimit = int64_t{1} << 30;

// --- What the description asks for, checked, built in the engine at commit ---------------------------

struct RunPlan {
  // For every paragraph but the last, the last run's text also carries the CR appended by storyOf.
  std::u16string text;
  // The run's whole description, reread at commit to set its character features.
  json source;
  // Name of a declared character style; empty when the run names none.
  std::string style;
};
struct ParagraphPlan {
  json source;
  std::string style;
};
// The plan's runs and paragraphs are matched to the engine's runs and paragraphs by index when the
// story is built.
struct StoryPlan {
  std::vector<RunPlan> runs;
  std::vector<ParagraphPlan> paragraphs;
  // The frames showing the story, in order, each with its share in characters (-1: the rest).
  std::vector<std::pair<HostArt*, int64_t>> frames;
};
// Styles keep declaration order. Named stories are keyed by name, so they are built in name order.
// Frame stories are built in the order their frames were read.
struct TextPlan {
  std::vector<std::pair<std::string, json>> characterStyles;
  std::vector<std::pair<std::string, json>> paragraphStyles;
  std::map<std::string, StoryPlan> namedStories;
  std::vector<StoryPlan> frameStories;
};

// The plan of each document being read.
std::map<const DocumentBuild*, std::shared_ptr<TextPlan>>& plans() {
  // Keyed by the build's address; an entry lives from the first planOf call until that build
  // commits or fails.
  static std::map<const DocumentBuild*, std::shared_ptr<TextPlan>> all;
  return all;
}

TextPlan& planOf(DocumentBuild& build);

// Character features of a run or character style: "fill" and "stroke" as a path's paint (null:
// off), "size", "font".
void checkCharacterFeatures(const DocumentValue& run) {
  if (run.has("fill")) checkPaint(run.member("fill"), false);
  if (run.has("stroke")) checkPaint(run.member("stroke"), true);
  // The size is read only to check that it lies in 0.1..1296; the returned value, default 12
  // included, is discarded here.
  run.number("size", 12, 0.1, 1296);
  checkRunFont(run);
}

// Whether the run's paint (fill or stroke) names its overprint; without it the feature stays unassigned.
bool namesOverprint(const json& run, const char* side) {
  // at() throws when the member is absent, so callers ask only after run.contains(side) holds.
  const json& paint = run.at(side);
  return paint.is_object() && paint.contains("overprint");
}

void setCharacterFeatures(Host& host, CharFeaturesObject& features, const json& run) {
  HostPathStyle style{};
  // The run goes through the path-style reader as JSON text, so its fill and stroke are read the
  // same way as a path's paint.
  pathStyleFromSource(host, run.dump(), style);
  if (run.contains("fill")) {
    // "Fill on" follows whether the parsed paint is set, so a null fill turns it off; a colour is
    // set only when there is paint.
    features.set(attributeOffset::kCharFillOn, style.fillPaint != 0);
    if (namesOverprint(run, "fill")) features.set(attributeOffset::kCharFillOverprint, style.fillOverprint != 0);
    if (style.fillPaint) features.setColor(attributeOffset::kCharFillColor, style.fillColor);
  }
  if (run.contains("stroke")) {
    features.set(attributeOffset::kCharStrokeOn, style.strokePaint != 0);
    if (namesOverprint(run, "stroke")) features.set(attributeOffset::kCharStrokeOverprint, style.strokeOverprint != 0);
    if (style.strokePaint) features.setColor(attributeOffset::kCharStrokeColor, style.strokeColor);
  }
  // A size is set only when given, so a run without one keeps what its style or the engine gave
  // it.
  if (run.contains("size")) features.set(attributeOffset::kCharSize, run.at("size").get<double>());
  setRunFont(host, features, run);
}

// Paragraph features by member: (name, attribute offset in the engine).
const std::pair<const char*, int> kParagraphReals[] = {{"firstLineIndent", attributeOffset::kParaFirstLineIndent},
                                                       {"startIndent", attributeOffset::kParaStartIndent},
                                                       {"endIndent", attributeOffset::kParaEndIndent},
                                                       {"spaceBefore", attributeOffset::kParaSpaceBefore},
                                                       {"spaceAfter", attributeOffset::kParaSpaceAfter},
                                                       {"autoLeading", attributeOffset::kParaAutoLeading}};
// Each integer member is checked to 0..100 and then stored through the same set call as the reals.
const std::pair<const char*, int> kParagraphIntegers[] = {
    {"hyphenatedWordSize", attributeOffset::kParaHyphenatedWordSize},
    {"preHyphen", attributeOffset::kParaPreHyphen},
    {"postHyphen", attributeOffset::kParaPostHyphen},
    {"consecutiveHyphens", attributeOffset::kParaConsecutiveHyphens}};
// The position of a name in these lists is the value stored in the engine; for example, "center"
// is justification 2 and "decimal" is tab kind 3.
const std::initializer_list<const char*> kJustifications = {
    "left", "right", "center", "justifyLastLeft", "justifyLastRight", "justifyLastCenter", "justifyAll"};
const std::initializer_list<const char*> kLeadingTypes = {"roman", "japanese"};
const std::initializer_list<const char*> kComposers = {"single", "every"};
const std::initializer_list<const char*> kTabKinds = {"left", "center", "right", "decimal"};

// The position must be 0..10000, the kind one of kTabKinds, and the leader any text. "char" must
// be exactly one UTF-16 unit, so an empty string or a surrogate pair fails.
void checkTabStop(const DocumentValue& stop) {
  stop.object();
  stop.number("position", 0, 0, kPointLimit);
  stop.choice("kind", 0, kTabKinds);
  stop.text("leader", std::string());
  if (stop.has("char")) {
    const std::u16string unit = utf16Of(stop.member("char").asText());
    if (unit.size() != 1) stop.member("char").fail("must be one character of the Basic Multilingual Plane");
  }
}

void checkParagraphFeatures(const DocumentValue& paragraph) {
  paragraph.choice("justification", 0, kJustifications);
  // Every real may be anywhere from -10000 to 10000, so negative indents pass.
  for (const auto& real : kParagraphReals) paragraph.number(real.first, 0, -kPointLimit, kPointLimit);
  for (const auto& integer : kParagraphIntegers) paragraph.integer(integer.first, 0, 0, 100);
  paragraph.boolean("hyphenate", false);
  paragraph.choice("leadingType", 0, kLeadingTypes);
  paragraph.choice("composer", 0, kComposers);
  for (const DocumentValue& stop : paragraph.list("tabStops")) checkTabStop(stop);
}

// Returns the position of name in names, so "right" gives 1 for justification. An unknown name
// gives 0, the first choice, but the checks run before this only let listed names through.
int32_t indexIn(const std::string& name, std::initializer_list<const char*> names) {
  int32_t index = 0;
  for (const char* known : names) {
    if (name == known) return index;
    ++index;
  }
  return 0;
}

void setParagraphFeatures(TextEngineState& engine, ParaFeaturesObject& features, const json& paragraph) {
  if (paragraph.contains("justification"))
    features.set(attributeOffset::kParaJustification,
                 indexIn(paragraph.at("justification").get<std::string>(), kJustifications));
  for (const auto& real : kParagraphReals)
    if (paragraph.contains(real.first)) features.set(real.second, paragraph.at(real.first).get<double>());
  for (const auto& integer : kParagraphIntegers)
    if (paragraph.contains(integer.first)) features.set(integer.second, paragraph.at(integer.first).get<double>());
  if (paragraph.contains("hyphenate"))
    features.set(attributeOffset::kParaHyphenate, paragraph.at("hyphenate").get<bool>() ? 1 : 0);
  if (paragraph.contains("leadingType"))
    features.set(attributeOffset::kParaLeadingType,
                 indexIn(paragraph.at("leadingType").get<std::string>(), kLeadingTypes));
  if (paragraph.contains("composer"))
    features.set(attributeOffset::kParaComposer, indexIn(paragraph.at("composer").get<std::string>(), kComposers));
  // Without "tabStops" the features' tab stops are left as they are; an empty list installs an
  // empty set.
  if (!paragraph.contains("tabStops")) return;
  auto* stops = engine.make<TabStopsObject>();
  for (const json& described : paragraph.at("tabStops")) {
    auto* stop = engine.make<TabStopObject>();
    // Missing members take defaults: position 0, kind "left", and an empty leader.
    stop->position = static_cast<float>(described.value("position", 0.0));
    stop->kind = indexIn(described.value("kind", std::string("left")), kTabKinds);
    stop->text = utf16Of(described.value("leader", std::string()));
    const std::u16string unit = utf16Of(described.value("char", std::string()));
    // An absent or empty "char" stores NUL.
    stop->unit = unit.empty() ? u'\0' : unit[0];
    stops->stops.push_back(stop);
  }
  // In order of position; of stops at one position the one described last comes first.
  std::reverse(stops->stops.begin(), stops->stops.end());
  // Reversing and then sorting stably puts later-described stops first at equal positions. For
  // example, A@36, B@72, C@36 reverses to C, B, A and sorts to C@36, A@36, B@72.
  std::stable_sort(stops->stops.begin(), stops->stops.end(),
                   [](const TabStopObject* a, const TabStopObject* b) { return a->position < b->position; });
  // The features hold the set's one count.
  features.tabStops = stops;
}

// The named style a member names, which the document must declare.
std::string styleOf(const DocumentBuild& build, const DocumentValue& owner, const char* kind) {
  // No "style" member gives an empty name, which build reads as "no style".
  if (!owner.has("style")) return std::string();
  const DocumentValue name = owner.member("style");
  // build.declared is filled by readStyles, so the styles must be read before any story or frame
  // that names them.
  const auto declared = build.declared.find(kind);
  if (declared == build.declared.end() || !declared->second.count(name.asText()))
    name.fail("names no " + std::string(kind) + " \"" + name.asText() + "\"");
  return name.asText();
}

void addRuns(const DocumentBuild& build, StoryPlan& story, const std::vector<DocumentValue>& runs) {
  for (const DocumentValue& run : runs) {
    run.object();
    checkCharacterFeatures(run);
    // Each run keeps its UTF-16 text, its whole description and its checked style name.
    story.runs.push_back({utf16Of(run.text("text", std::string())), run.json(), styleOf(build, run, "characterStyle")});
  }
}

// A story's "runs" (one paragraph or text with its own line ends), or its "paragraphs", each with
// runs and paragraph features; every paragraph but the last ends in a CR.
StoryPlan storyOf(const DocumentBuild& build, const DocumentValue& description) {
  StoryPlan story;
  // Only one form may be given. Both lists are then read, and the form that is absent contributes
  // nothing.
  if (description.has("runs") && description.has("paragraphs"))
    description.fail("has both \"runs\" and \"paragraphs\"");
  addRuns(build, story, description.list("runs"));
  const std::vector<DocumentValue> paragraphs = description.list("paragraphs");
  for (size_t i = 0; i < paragraphs.size(); ++i) {
    const DocumentValue& paragraph = paragraphs[i];
    paragraph.object();
    checkParagraphFeatures(paragraph);
    story.paragraphs.push_back({paragraph.json(), styleOf(build, paragraph, "paragraphStyle")});
    // first marks where this paragraph's runs begin, to tell whether it added any.
    const size_t first = story.runs.size();
    addRuns(build, story, paragraph.list("runs"));
    // The last paragraph gets no CR, so N paragraphs yield N-1 CRs.
    if (i + 1 == paragraphs.size()) continue;
    // A paragraph without runs still needs its CR, so an empty run with no features carries it.
    // For example, paragraphs [A], [], [B] give the runs "A\r", "\r", "B".
    if (story.runs.size() == first) story.runs.push_back({std::u16string(), json::object(), std::string()});
    story.runs.back().text += u'\r';
  }
  return story;
}

void readStyles(DocumentBuild& build, const DocumentValue& root, const char* member, const char* kind, bool character,
                std::vector<std::pair<std::string, json>>& styles) {
  std::set<std::string>& names = build.declared[kind];
  for (const DocumentValue& style : root.list(member)) {
    style.object();
    const std::string name = style.member("name").asText();
    // insert returns false for a name already declared, so a repeated style name fails at its
    // "name" member.
    if (!names.insert(name).second) style.member("name").fail("repeats the " + std::string(kind) + " \"" + name + "\"");
    if (character)
      checkCharacterFeatures(style);
    else
      checkParagraphFeatures(style);
    styles.emplace_back(name, style.json());
  }
}

// --- Building in the engine --------------------------------------------------------------------------

struct Styles {
  // Style name to the engine style made for it at commit.
  std::map<std::string, StyleObject*> character;
  std::map<std::string, StyleObject*> paragraph;
};

StoryObject* build(Host& host, const StoryPlan& plan, const Styles& styles, const void* document) {
  TextEngineState& engine = host.state<TextEngineState>();
  std::vector<std::u16string> texts;
  for (const RunPlan& run : plan.runs) texts.push_back(run.text);
  // The engine receives the run texts in order; after this, plan run i and plan paragraph i
  // address the engine's run and paragraph i.
  StoryObject* story = engine.addStory(texts);
  story->document = document;
  for (size_t i = 0; i < plan.runs.size(); ++i) {
    // The style is applied before the run's own features, so members given on the run are set
    // after it; the name was checked, so at() finds it.
    if (!plan.runs[i].style.empty()) engine.applyStyle(*story, i, *styles.character.at(plan.runs[i].style));
    setCharacterFeatures(host, *engine.runFeatures(*story, i), plan.runs[i].source);
  }
  // Only paragraphs that both the plan and the engine have are set. A story given as "runs" has no
  // planned paragraphs, so its engine paragraphs keep their defaults.
  const size_t paragraphs = std::min(plan.paragraphs.size(), story->paragraphs().size());
  for (size_t i = 0; i < paragraphs; ++i) {
    if (!plan.paragraphs[i].style.empty()) engine.applyStyle(*story, i, *styles.paragraph.at(plan.paragraphs[i].style));
    setParagraphFeatures(engine, *engine.paraFeatures(*story, i), plan.paragraphs[i].source);
  }
  // The frames share the text in order, each its count of characters; the last takes the rest.
  const std::u16string text = story->text();
  const int32_t length = static_cast<int32_t>(text.size());
  // The story's existing frame ranges are dropped only when the plan lists frames.
  if (!plan.frames.empty()) story->frames.clear();
  int32_t from = 0;
  for (size_t i = 0; i < plan.frames.size(); ++i) {
    const bool last = i + 1 == plan.frames.size();
    // On a 10-unit text with shares 3, 4, 5, the ranges are [0,3), [3,7) and [7,10); the last
    // always takes the rest. A -1 share before the last takes everything, leaving later frames as
    // [10,10).
    const int32_t to =
        last || plan.frames[i].second < 0 ? length : from + unitsOfCharacters(text, from, plan.frames[i].second);
    story->frames.emplace_back(from, to);
    // Each frame's art points back to the story and to its index in story->frames.
    plan.frames[i].first->story = story;
    plan.frames[i].first->frameIndex = i;
    from = to;
  }
  return story;
}

void commit(Host& host, const TextPlan& plan, HostDocument& document) {
  TextEngineState& engine = host.state<TextEngineState>();
  Styles styles;
  for (const auto& style : plan.characterStyles) {
    StyleObject* made = engine.addStyle(true, utf16Of(style.first));
    // Styles are all made before any story, so build can apply them by name.
    setCharacterFeatures(host, *static_cast<CharFeaturesObject*>(made->features), style.second);
    styles.character[style.first] = made;
  }
  for (const auto& style : plan.paragraphStyles) {
    StyleObject* made = engine.addStyle(false, utf16Of(style.first));
    setParagraphFeatures(engine, *static_cast<ParaFeaturesObject*>(made->features), style.second);
    styles.paragraph[style.first] = made;
  }
  // Named stories are built in map (name) order, then frame stories in the order they were read.
  for (const auto& story : plan.namedStories) build(host, story.second, styles, &document);
  for (const StoryPlan& story : plan.frameStories) build(host, story, styles, &document);
}

TextPlan& planOf(DocumentBuild& build) {
  // operator[] inserts a null pointer for a new build; a non-null pointer means the callbacks are
  // already registered.
  std::shared_ptr<TextPlan>& plan = plans()[&build];
  if (plan) return *plan;
  plan = std::make_shared<TextPlan>();
  DocumentBuild* key = &build;
  // The commit callback holds its own shared pointer, because it erases the map entry before using
  // the plan.
  std::shared_ptr<TextPlan> kept = plan;
  Host* host = &build.host;
  build.onCommit([host, kept, key](HostDocument& document) {
    // The entry is erased first, so it is gone even if commit throws.
    plans().erase(key);
    commit(*host, *kept, document);
  });
  build.onFailure([key] { plans().erase(key); });
  return *plan;
}

}  // namespace

// Unlike build, this sets every character feature, both overprints included, and makes the frame
// frame 0 without setting frame ranges. Each run's paint must be set, because it is dereferenced.
void addDirectStory(Host& host, HostArt& frame, const std::vector<DirectRun>& runs, const void* document) {
  TextEngineState& engine = host.state<TextEngineState>();
  std::vector<std::u16string> texts;
  texts.reserve(runs.size());
  for (const DirectRun& run : runs) texts.push_back(run.text);
  StoryObject* story = engine.addStory(texts);
  story->document = document;
  for (size_t i = 0; i < runs.size(); ++i) {
    CharFeaturesObject& features = *engine.runFeatures(*story, i);
    const HostPathStyle& paint = *runs[i].paint;
    features.set(attributeOffset::kCharFillOn, paint.fillPaint != 0);
    features.set(attributeOffset::kCharFillOverprint, paint.fillOverprint != 0);
    if (paint.fillPaint)
      features.setColor(attributeOffset::kCharFillColor,
                        runs[i].fillColor ? runs[i].fillColor : sharedColor(paint.fillColor));
    features.set(attributeOffset::kCharStrokeOn, paint.strokePaint != 0);
    features.set(attributeOffset::kCharStrokeOverprint, paint.strokeOverprint != 0);
    if (paint.strokePaint)
      features.setColor(attributeOffset::kCharStrokeColor,
                        runs[i].strokeColor ? runs[i].strokeColor : sharedColor(paint.strokeColor));
    features.set(attributeOffset::kCharSize, runs[i].size);
    // An empty font name leaves the run's font as the engine made it.
    if (!runs[i].font.empty()) setRunFontNamed(host, features, runs[i].font);
  }
  frame.story = story;
  frame.frameIndex = 0;
}

int32_t unitsOfCharacters(const std::u16string& text, int32_t from, int64_t characters) {
  const size_t length = text.size();
  // from is clamped into [0, length], so a negative start counts from 0 and a start past the end
  // gives 0.
  size_t at = std::min(static_cast<size_t>(std::max(from, 0)), length);
  const size_t start = at;
  // Stops after the requested number of characters or at the end of the text, whichever comes
  // first.
  for (int64_t counted = 0; counted < characters && at < length; ++counted) {
    // A high surrogate followed by a low one is one character of two units; a lone surrogate
    // counts as one. For example, with a, high, low, b, two characters from 0 take 3 units.
    const bool pair =
        text[at] >= 0xD800 && text[at] <= 0xDBFF && at + 1 < length && text[at + 1] >= 0xDC00 && text[at + 1] <= 0xDFFF;
    at += pair ? 2 : 1;
  }
  return static_cast<int32_t>(at - start);
}

void readDocumentText(DocumentBuild& build, const DocumentValue& root) {
  // A document with none of the three members makes no plan here; readTextFrame may still make
  // one.
  if (!root.has("characterStyles") && !root.has("paragraphStyles") && !root.has("stories")) return;
  TextPlan& plan = planOf(build);
  // Styles are read before the stories so that styleOf sees every declared name.
  readStyles(build, root, "characterStyles", "characterStyle", true, plan.characterStyles);
  readStyles(build, root, "paragraphStyles", "paragraphStyle", false, plan.paragraphStyles);
  for (const DocumentValue& story : root.list("stories")) {
    story.object();
    const std::string name = story.member("name").asText();
    // A repeated story name fails at its "name" member.
    if (plan.namedStories.count(name)) story.member("name").fail("repeats the story \"" + name + "\"");
    plan.namedStories[name] = storyOf(build, story);
  }
}

void readTextFrame(DocumentBuild& build, HostArt& art, const DocumentValue& description) {
  // A frame either shows a named story or holds its own runs or paragraphs, never both.
  if (description.has("story")) {
    if (description.has("runs") || description.has("paragraphs")) description.fail("has a story and text of its own");
    const DocumentValue name = description.member("story");
    TextPlan& plan = planOf(build);
    const auto story = plan.namedStories.find(name.asText());
    if (story == plan.namedStories.end()) name.fail("names no story \"" + name.asText() + "\"");
    // "characters" defaults to -1 (the rest); when given it must be 0..2^30. Frames join the story
    // in reading order, which fixes their order in the thread.
    story->second.frames.emplace_back(&art, description.integer("characters", -1, 0, kCharacterLimit));
    return;
  }
  // A frame with no text members adds nothing to the plan.
  if (!description.has("runs") && !description.has("paragraphs")) return;
  StoryPlan story = storyOf(build, description);
  // A frame's own story is shown wholly in that one frame.
  story.frames.emplace_back(&art, -1);
  planOf(build).frameStories.push_back(std::move(story));
}

}  // namespace hostsim
