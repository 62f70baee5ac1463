// The one plug-in-wide record: suite registry, maps from host references to the framework's shared
// wrappers, and the unique-id services' cache.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "core/plugin/Containers.h"
#include "core/plugin/HandleMap.h"
#include "platform/host/HostTypes.h"

struct _AIUIDPool;

namespace qen {
namespace pui {
struct UIPluginData;
}
namespace aip {

class Suite;
class BaseTool;
class MenuItem;
class Font;
class IllustratorArray;
class IllustratorDictionary;
class IllustratorEntry;
class UID;
class TextCharFeatures;
class TextCharInspector;
class TextCharStyle;
class TextCharStyleSet;
class TextGlyphRun;
class TextLine;
class TextPara;
class TextParaFeatures;
class TextParaInspector;
class TextParaStyle;
class TextParaStyleSet;
class TextRange;
class TextRangeSet;
class TextStory;
class TextStorySet;
class TextTabStop;
class TextTabStopSet;
class TextWord;

struct FrameworkGlobals {
  pui::UIPluginData* uiPluginData = nullptr;
  // (suite name, version) -> use count.
  utils::Map<std::pair<std::string, int32_t>, int32_t> suiteUseCounts;

  utils::Map<_t_AIToolOpaque*, BaseTool*> toolsByHandle;
  utils::Map<_t_AIMenuItemOpaque*, MenuItem*> menuItemsByHandle;
  utils::Map<__AIFontKey*, Font*> fontsByKey;
  utils::Map<_AIArray*, IllustratorArray*> arraysByRef;
  utils::Map<_AIDictionary*, IllustratorDictionary*> dictionariesByRef;
  utils::Map<_AIEntry*, IllustratorEntry*> entriesByRef;
  utils::Map<_AIUID*, UID*> uidsByRef;
  // The text holders by engine reference: a scan adds and removes entries at every run it reads.
  utils::HandleMap<ATE::_CharFeatures*, TextCharFeatures*> charFeaturesByRef;
  utils::HandleMap<ATE::_CharInspector*, TextCharInspector*> charInspectorsByRef;
  utils::HandleMap<ATE::_CharStyle*, TextCharStyle*> charStylesByRef;
  utils::HandleMap<ATE::_CharStyles*, TextCharStyleSet*> charStyleSetsByRef;
  utils::HandleMap<ATE::_GlyphRun*, TextGlyphRun*> glyphRunsByRef;
  utils::HandleMap<ATE::_TextLine*, TextLine*> textLinesByRef;
  utils::HandleMap<ATE::_Paragraph*, TextPara*> parasByRef;
  utils::HandleMap<ATE::_ParaFeatures*, TextParaFeatures*> paraFeaturesByRef;
  utils::HandleMap<ATE::_ParaInspector*, TextParaInspector*> paraInspectorsByRef;
  utils::HandleMap<ATE::_ParaStyle*, TextParaStyle*> paraStylesByRef;
  utils::HandleMap<ATE::_ParaStyles*, TextParaStyleSet*> paraStyleSetsByRef;
  utils::HandleMap<ATE::_TextRange*, TextRange*> textRangesByRef;
  utils::HandleMap<ATE::_TextRanges*, TextRangeSet*> textRangeSetsByRef;
  utils::HandleMap<ATE::_Story*, TextStory*> storiesByRef;
  utils::HandleMap<ATE::_Stories*, TextStorySet*> storySetsByRef;
  utils::HandleMap<ATE::_TabStop*, TextTabStop*> tabStopsByRef;
  utils::HandleMap<ATE::_TabStops*, TextTabStopSet*> tabStopSetsByRef;
  utils::HandleMap<ATE::_WordsIterator*, TextWord*> wordsByRef;

  // Suites in order of first acquisition; owns them.
  utils::List<Suite*> suites;
  _AIUIDPool* uidPool = nullptr;
  int32_t uidPoolDepth = 0;
  utils::Map<std::string, std::string>* nameEscapes = nullptr;
  // The text-engine suites were asked for in one batch; those the host refused are not asked again.
  bool textEngineSuitesAsked = false;
};

namespace detail {
extern FrameworkGlobals* gFrameworkGlobals;
// Makes the record on first use.
FrameworkGlobals& makeFrameworkGlobals();
}  // namespace detail
// The record, made on first use; never null. Inline: every text holder reaches its registry here.
inline FrameworkGlobals& frameworkGlobals() {
  return detail::gFrameworkGlobals ? *detail::gFrameworkGlobals : detail::makeFrameworkGlobals();
}
// The record when it exists, without making it.
inline FrameworkGlobals* existingFrameworkGlobals() { return detail::gFrameworkGlobals; }
// Deletes the record (the host base plug-in's destructor does this).
void deleteFrameworkGlobals();

}  // namespace aip
}  // namespace qen
