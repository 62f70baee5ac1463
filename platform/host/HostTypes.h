// Basic types of the host's plug-in interface: result codes, opaque handles, four-character codes.
#pragma once

#include <cstdint>

// Every host call answers a signed 32-bit code; 0 is success.
using HostErr = int32_t;
constexpr HostErr kHostNoErr = 0;

// Four-character codes, as the host spells them ('SPCk', 'PiPL').
constexpr uint32_t hostFourCC(const char (&code)[5]) {
  return (uint32_t(uint8_t(code[0])) << 24) | (uint32_t(uint8_t(code[1])) << 16) | (uint32_t(uint8_t(code[2])) << 8) |
         uint32_t(uint8_t(code[3]));
}

// What the host answers when it has no such thing: a suite of that name and version, or a
// preference, locale code or folder nobody set.
constexpr HostErr kHostSuiteNotFoundErr = static_cast<HostErr>(hostFourCC("S!Fd"));
constexpr HostErr kHostNotFoundErr = static_cast<HostErr>(hostFourCC("NtFd"));

// Opaque host handles: distinct pointers to incomplete structs.
struct _t_SPPluginOpaque;
struct _t_SPAccessOpaque;
struct _t_AIToolOpaque;
struct _t_AIMenuItemOpaque;
struct _t_AIMenuGroupOpaque;
struct _t_AINotifierOpaque;
struct _t_AITimerOpaque;
struct _t_AIAnnotatorOpaque;
struct _t_AILayerOpaque;
struct _t_AIDocumentViewOpaque;
struct _t_AIDocumentOpaque;
struct _t_AIArtOpaque;
struct _t_AIFileFormatOpaque;
struct _t_AIPluginGroupOpaque;
struct _t_AIFilePathOpaque;
struct _t_AIDataFilterOpaque;
struct __AIFontKey;
struct _AIArray;
struct _AIDictionary;
struct _AIEntry;
struct _AIUID;

using HostPluginRef = _t_SPPluginOpaque*;
using HostAccessRef = _t_SPAccessOpaque*;
using HostToolHandle = _t_AIToolOpaque*;
using HostMenuItemHandle = _t_AIMenuItemOpaque*;
using HostMenuGroup = _t_AIMenuGroupOpaque*;
using HostNotifierHandle = _t_AINotifierOpaque*;
using HostTimerHandle = _t_AITimerOpaque*;
using HostAnnotatorHandle = _t_AIAnnotatorOpaque*;
using HostLayerHandle = _t_AILayerOpaque*;
using HostDocumentViewHandle = _t_AIDocumentViewOpaque*;
using HostDocumentHandle = _t_AIDocumentOpaque*;
using HostArtHandle = _t_AIArtOpaque*;
using HostFileFormatHandle = _t_AIFileFormatOpaque*;
using HostPluginGroupHandle = _t_AIPluginGroupOpaque*;
using HostFilePathRef = _t_AIFilePathOpaque*;
using HostDataFilter = _t_AIDataFilterOpaque*;
using HostFontKey = __AIFontKey*;

namespace ATE {
struct _CharFeatures;
struct _CharInspector;
struct _CharStyle;
struct _CharStyles;
struct _GlyphRun;
struct _TextLine;
struct _Paragraph;
struct _ParaFeatures;
struct _ParaInspector;
struct _ParaStyle;
struct _ParaStyles;
struct _TextRange;
struct _TextRanges;
struct _Story;
struct _Stories;
struct _TabStop;
struct _TabStops;
struct _WordsIterator;
}  // namespace ATE
