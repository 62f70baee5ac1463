// The host suites the plug-in acquires: one entry per (name, version), each with its own
// plug-in-wide pointer variable (qen::aip::SuitePointer). Suite structs not yet declared in detail
// stay incomplete types until a caller needs their entries.
#pragma once

#include "platform/host/HostSuite.h"

// X(type, name, version)
// Acquired by the host base plug-in at construction, in this order.
#define QEN_HOST_STARTUP_SUITES(X) \
  X(SPAccessSuite, "SP Access Suite", 3) \
  X(SPBlocksSuite, "SP Blocks Suite", 2) \
  X(SPPluginsSuite, "SP Plug-ins Suite", 6) \
  X(SPSuitesSuite, "SP Suites Suite", 2) \
  X(AICursorSnapSuite, "AI Cursor Snap Suite", 16) \
  X(AIDataFilterSuite, "AI Data Filter Suite", 10) \
  X(AIDocumentViewSuite, "AI Document View Suite", 16) \
  X(AIFoldersSuite, "AI Folders Suite", 5) \
  X(AIMenuSuite, "AI Menu Suite", 11) \
  X(AIPluginSuite, "AI Plugin Suite", 5) \
  X(AIUndoSuite, "AI Undo Suite", 12) \
  X(AIUserSuite, "AI User Suite", 21) \
  X(AIUnicodeStringSuite, "AI Unicode String Suite", 9) \
  X(AIFilePathSuite, "AI File Path Suite", 8)

// Acquired at their first use.
#define QEN_HOST_OTHER_SUITES(X) \
  X(AIAnnotatorDrawerSuite, "AI Annotator Drawer Suite", 8) \
  X(AIAnnotatorSuite, "AI Annotator Suite", 6) \
  X(AIArraySuite, "AI Array Suite", 6) \
  X(AIArtStyleParserSuite, "AI Art Style Parser Suite", 9) \
  X(AIArtStyleSuite, "AI Art Style Suite", 8) \
  X(AIArtSuite, "AI Art Suite", 21) \
  X(AIArtboardRangeSuite, "AI Artboard Range Suite", 4) \
  X(AIArtboardSuite, "AI Artboard Suite", 6) \
  X(AIATETextUtilSuite, "AI ATE Text Util Suite", 4) \
  X(AIBlendStyleSuite, "AI Blend Style Suite", 5) \
  X(AIColorConversionSuite, "AI Color Conversion Suite", 10) \
  X(AIContextSuite, "AI Context Suite", 10) \
  X(AICustomColorSuite, "AI Custom Color Suite", 8) \
  X(AIDictionaryIteratorSuite, "AI Dictionary Iterator Suite", 5) \
  X(AIDictionarySuite, "AI Dictionary Suite", 10) \
  X(AIDimensionObjectSuite, "AI Dimension Object Suite", 1) \
  X(AIDocumentListSuite, "AI Document List Suite", 11) \
  X(AIDocumentSuite, "AI Document Suite", 21) \
  X(AIDockedPanelMenuSuite, "AI Docked Panel Menu Suite", 1) \
  X(AIDockedPanelSuite, "AI Docked Panel Suite", 1) \
  X(AIEntrySuite, "AI Entry Suite", 7) \
  X(AIExpandSuite, "AI Expand Suite", 4) \
  X(AIFileFormatSuite, "AI File Format Suite", 16) \
  X(AIFontSuite, "AI Font Suite", 6) \
  X(AIGradientSuite, "AI Gradient Suite", 9) \
  X(AIGroupSuite, "AI Group Suite", 5) \
  X(AIIsolationModeSuite, "AI Isolation Mode", 6) \
  X(AILayerSuite, "AI Layer Suite", 13) \
  X(AILiveEffectSuite, "AI Live Effect Suite", 7) \
  X(AIMaskSuite, "AI Mask Suite", 5) \
  X(AIMatchingArtSuite, "AI Matching Art Suite", 7) \
  X(AIMdMemorySuite, "AI MdMemory Suite", 3) \
  X(AIMeshSuite, "AI Mesh Suite", 6) \
  X(AIModalParentSuite, "AI Modal Parent Suite", 2) \
  X(AINotifierSuite, "AI Notifier Suite", 4) \
  X(AIPaintStyleSuite, "AI Paint Style Suite", 10) \
  X(AIPathStyleSuite, "AI Path Style Suite", 14) \
  X(AIPathSuite, "AI Path Suite", 13) \
  X(AIPathConstructionSuite, "AI PathConstruction Suite", 5) \
  X(AIPatternSuite, "AI Pattern Suite", 10) \
  X(AIPlacedSuite, "AI Placed Suite", 10) \
  X(AIPluginGroupSuite, "AI Plugin Group Suite", 6) \
  X(AIPreferenceSuite, "AI Preference Suite", 7) \
  X(AIRasterSuite, "AI Raster Suite", 10) \
  X(AIRealBezierSuite, "AI Real Bezier Suite", 4) \
  X(AIRuntimeSuite, "AI Runtime Suite", 14) \
  X(AIStringFormatUtilsSuite, "AI String Format Utils Suite", 3) \
  X(AISymbolSuite, "AI Symbol Suite", 8) \
  X(AITextFrameSuite, "AI Text Frame Suite", 4) \
  X(AITimerSuite, "AI Timer Suite", 5) \
  X(AIToolboxSuite, "AI Toolbox Suite", 7) \
  X(AITransformArtSuite, "AI Transform Art Suite", 3) \
  X(AIUIDPoolSuite, "AI UID Pool Suite", 7) \
  X(AIUIDSuite, "AI UID Suite", 8) \
  X(AIUIDUtilsSuite, "AI UID Utils Suite", 9) \
  X(AIUIDREFSuite, "AI UIDREF Suite", 8) \
  X(AIURLSuite, "AI URL Suite", 3) \
  X(AIUserInterfaceThemeSuite, "AI User Interface Theme Suite", 2) \
  X(AIUUIDSuite, "AI UUID Suite", 3) \
  X(AIATEPaintSuite, "AIATE Paint Suite", 3)

// The text engine's suites, always acquired together as one batch.
#define QEN_TEXT_ENGINE_SUITES(X) \
  X(ATEApplicationPaintSuite, "ATE ApplicationPaint Suite", 1) \
  X(ATEApplicationTextResourcesSuite, "ATE ApplicationTextResources Suite", 2) \
  X(ATEArrayApplicationPaintRefSuite, "ATE ArrayApplicationPaintRef Suite", 1) \
  X(ATEArrayArrayRealSuite, "ATE ArrayArrayReal Suite", 1) \
  X(ATEArrayAutoKernTypeSuite, "ATE ArrayAutoKernType Suite", 1) \
  X(ATEArrayBaselineDirectionSuite, "ATE ArrayBaselineDirection Suite", 1) \
  X(ATEArrayBoolSuite, "ATE ArrayBool Suite", 1) \
  X(ATEArrayBurasagariTypeSuite, "ATE ArrayBurasagariType Suite", 1) \
  X(ATEArrayComposerEngineSuite, "ATE ArrayComposerEngine Suite", 1) \
  X(ATEArrayDiacVPosSuite, "ATE ArrayDiacVPos Suite", 1) \
  X(ATEArrayDigitSetSuite, "ATE ArrayDigitSet Suite", 1) \
  X(ATEArrayDirOverrideSuite, "ATE ArrayDirOverride Suite", 1) \
  X(ATEArrayFigureStyleSuite, "ATE ArrayFigureStyle Suite", 1) \
  X(ATEArrayFontBaselineOptionSuite, "ATE ArrayFontBaselineOption Suite", 1) \
  X(ATEArrayFontCapsOptionSuite, "ATE ArrayFontCapsOption Suite", 1) \
  X(ATEArrayFontOpenTypePositionOptionSuite, "ATE ArrayFontOpenTypePositionOption Suite", 1) \
  X(ATEArrayFontRefSuite, "ATE ArrayFontRef Suite", 1) \
  X(ATEArrayGlyphIDSuite, "ATE ArrayGlyphID Suite", 1) \
  X(ATEArrayIntegerSuite, "ATE ArrayInteger Suite", 1) \
  X(ATEArrayJustificationMethodSuite, "ATE ArrayJustificationMethod Suite", 1) \
  X(ATEArrayKashidaWidthSuite, "ATE ArrayKashidaWidth Suite", 1) \
  X(ATEArrayKashidasSuite, "ATE ArrayKashidas Suite", 1) \
  X(ATEArrayKinsokuRefSuite, "ATE ArrayKinsokuRef Suite", 1) \
  X(ATEArrayLanguageSuite, "ATE ArrayLanguage Suite", 1) \
  X(ATEArrayLeadingTypeSuite, "ATE ArrayLeadingType Suite", 1) \
  X(ATEArrayLineSuite, "ATE ArrayLine Suite", 1) \
  X(ATEArrayLineCapTypeSuite, "ATE ArrayLineCapType Suite", 1) \
  X(ATEArrayLineJoinTypeSuite, "ATE ArrayLineJoinType Suite", 1) \
  X(ATEArrayListStyleRefSuite, "ATE ArrayListStyleRef Suite", 1) \
  X(ATEArrayListStyleSetRefSuite, "ATE ArrayListStyleSetRef Suite", 1) \
  X(ATEArrayMojiKumiRefSuite, "ATE ArrayMojiKumiRef Suite", 1) \
  X(ATEArrayMojiKumiSetRefSuite, "ATE ArrayMojiKumiSetRef Suite", 1) \
  X(ATEArrayParagraphDirectionSuite, "ATE ArrayParagraphDirection Suite", 1) \
  X(ATEArrayParagraphJustificationSuite, "ATE ArrayParagraphJustification Suite", 1) \
  X(ATEArrayPreferredKinsokuOrderSuite, "ATE ArrayPreferredKinsokuOrder Suite", 1) \
  X(ATEArrayRealSuite, "ATE ArrayReal Suite", 1) \
  X(ATEArrayRealMatrixSuite, "ATE ArrayRealMatrix Suite", 1) \
  X(ATEArrayRealPointSuite, "ATE ArrayRealPoint Suite", 1) \
  X(ATEArrayStrikethroughPositionSuite, "ATE ArrayStrikethroughPosition Suite", 1) \
  X(ATEArrayStyleRunAlignmentSuite, "ATE ArrayStyleRunAlignment Suite", 1) \
  X(ATEArrayTabStopsRefSuite, "ATE ArrayTabStopsRef Suite", 1) \
  X(ATEArrayUnderlinePositionSuite, "ATE ArrayUnderlinePosition Suite", 1) \
  X(ATEArrayWariChuJustificationSuite, "ATE ArrayWariChuJustification Suite", 1) \
  X(ATECharFeaturesSuite, "ATE CharFeatures Suite", 102) \
  X(ATECharInspectorSuite, "ATE CharInspector Suite", 102) \
  X(ATECharStyleSuite, "ATE CharStyle Suite", 1) \
  X(ATECharStylesSuite, "ATE CharStyles Suite", 1) \
  X(ATECharStylesIteratorSuite, "ATE CharStylesIterator Suite", 1) \
  X(ATECompFontSuite, "ATE CompFont Suite", 1) \
  X(ATECompFontClassSuite, "ATE CompFontClass Suite", 1) \
  X(ATECompFontClassSetSuite, "ATE CompFontClassSet Suite", 1) \
  X(ATECompFontComponentSuite, "ATE CompFontComponent Suite", 1) \
  X(ATECompFontSetSuite, "ATE CompFontSet Suite", 1) \
  X(ATEDocumentTextResourcesSuite, "ATE DocumentTextResources Suite", 102) \
  X(ATEFindSuite, "ATE Find Suite", 101) \
  X(ATEFontSuite, "ATE Font Suite", 1) \
  X(ATEGlyphSuite, "ATE Glyph Suite", 1) \
  X(ATEGlyphRunSuite, "ATE GlyphRun Suite", 2) \
  X(ATEGlyphRunsIteratorSuite, "ATE GlyphRunsIterator Suite", 1) \
  X(ATEGlyphsSuite, "ATE Glyphs Suite", 1) \
  X(ATEGlyphsIteratorSuite, "ATE GlyphsIterator Suite", 1) \
  X(ATEKinsokuSuite, "ATE Kinsoku Suite", 1) \
  X(ATEKinsokuSetSuite, "ATE KinsokuSet Suite", 1) \
  X(ATEListStyleSuite, "ATE ListStyle Suite", 1) \
  X(ATEListStyleSetSuite, "ATE ListStyleSet Suite", 1) \
  X(ATEMojiKumiSuite, "ATE MojiKumi Suite", 1) \
  X(ATEMojiKumiSetSuite, "ATE MojiKumiSet Suite", 1) \
  X(ATEParaFeaturesSuite, "ATE ParaFeatures Suite", 102) \
  X(ATEParaInspectorSuite, "ATE ParaInspector Suite", 102) \
  X(ATEParaStyleSuite, "ATE ParaStyle Suite", 1) \
  X(ATEParaStylesSuite, "ATE ParaStyles Suite", 1) \
  X(ATEParaStylesIteratorSuite, "ATE ParaStylesIterator Suite", 1) \
  X(ATEParagraphSuite, "ATE Paragraph Suite", 1) \
  X(ATEParagraphsIteratorSuite, "ATE ParagraphsIterator Suite", 1) \
  X(ATESpellSuite, "ATE Spell Suite", 102) \
  X(ATEStoriesSuite, "ATE Stories Suite", 1) \
  X(ATEStorySuite, "ATE Story Suite", 1) \
  X(ATETabStopSuite, "ATE TabStop Suite", 1) \
  X(ATETabStopsSuite, "ATE TabStops Suite", 1) \
  X(ATETabStopsIteratorSuite, "ATE TabStopsIterator Suite", 1) \
  X(ATETextFrameSuite, "ATE TextFrame Suite", 101) \
  X(ATETextFramesIteratorSuite, "ATE TextFramesIterator Suite", 1) \
  X(ATETextLineSuite, "ATE TextLine Suite", 2) \
  X(ATETextLinesIteratorSuite, "ATE TextLinesIterator Suite", 1) \
  X(ATETextRangeSuite, "ATE TextRange Suite", 2) \
  X(ATETextRangesSuite, "ATE TextRanges Suite", 2) \
  X(ATETextRangesIteratorSuite, "ATE TextRangesIterator Suite", 1) \
  X(ATETextResourcesSuite, "ATE TextResources Suite", 1) \
  X(ATETextRunsIteratorSuite, "ATE TextRunsIterator Suite", 1) \
  X(ATEVersionInfoSuite, "ATE VersionInfo Suite", 1) \
  X(ATEWordsIteratorSuite, "ATE WordsIterator Suite", 1)

// Every host suite the plug-in knows, as one X-list: the startup suites first, then those acquired
// at first use, then the text engine's batch. Each (type, name, version) triple goes to X once, so
// a macro applied here reaches all three groups. A type named in two groups would make the
// declaration at the expansion below specialise HostSuiteTraits twice for it, which does not
// compile. The suite a host hands over is picked by the name string, not by the C++ type name. For
// example, AIIsolationModeSuite carries "AI Isolation Mode", which has no trailing "Suite".
#define QEN_HOST_SUITES(X) QEN_HOST_STARTUP_SUITES(X) QEN_HOST_OTHER_SUITES(X) QEN_TEXT_ENGINE_SUITES(X)

// For one list entry, declares the suite struct without a body, so it stays an incomplete type
// until its own header defines it at global scope. It then specialises HostSuiteTraits with the
// host's name and version for that type. The expansion ends in "};", so the X-lists need no
// separators, and the single uses below need no trailing semicolon. A suite type with no
// specialisation has an incomplete HostSuiteTraits, so kHostSuiteName of that type fails to
// compile rather than yielding a wrong name.
#define QEN_DECLARE_HOST_SUITE(Type, Name, Version) \
  struct Type; \
  template <> \
  struct HostSuiteTraits<Type> { \
    static constexpr const char* name = Name; \
    static constexpr int32_t version = Version; \
  };
// Gives each of the listed suites its traits. The pair it records, for example "ATE CharFeatures
// Suite" with version 102, is the (name, version) by which the host's table is asked for. A
// different version number asks the host for a different table, and the host answers
// kHostSuiteNotFoundErr when it has none of that name and version.
QEN_HOST_SUITES(QEN_DECLARE_HOST_SUITE)
QEN_DECLARE_HOST_SUITE(SPBasicSuite, "SP Basic Suite", 4)
// Acquired by the product itself, outside the framework's lists.
QEN_DECLARE_HOST_SUITE(AIRealMathSuite, "AI Real Math Suite", 5)
#undef QEN_DECLARE_HOST_SUITE

// The host's name of a suite type.
template <class Suite>
constexpr const char* kHostSuiteName = HostSuiteTraits<Suite>::name;
