// "ATE CharFeatures Suite" 102 and "ATE ParaFeatures Suite" 102: character and paragraph
// attributes, each read with its assigned flag, written and cleared, and a copy of the features;
// the character and paragraph style sets.
#pragma once

#include "platform/host/ATEObjectSuites.h"

// Each E row gives the entry's kind, its index in the suite, its name, its method name, its return
// type and then its argument types; each R row reserves an index range so that every later index
// keeps its place. The number in each name is four times the index (5 gives At20, 81 gives At324,
// 192 gives 768), so a renumbered row must be renamed too. A setter sits 76 indices after its
// getter (font 5 and 81, 69 and 145), and each reserved getter gap has a matching setter gap (32
// and 108, 70–80 and 146–156). Getters are flag rows; setters and clears are self rows.
#define QEN_ATE_CHAR_FEATURES_ENTRIES(E, R, ctx) \
  QEN_ATE_CREATE_ENTRY(E, R, ctx) \
  E(ctx, self, 4, Clone, clone, ATE::_CharFeatures*) \
  E(ctx, flag, 5, GetFontAt20, getFontAt20, ATE::_Font*) \
  E(ctx, flag, 6, GetRealAt24, getRealAt24, float) \
  E(ctx, flag, 7, GetRealAt28, getRealAt28, float) \
  E(ctx, flag, 8, GetRealAt32, getRealAt32, float) \
  E(ctx, flag, 9, GetBoolAt36, getBoolAt36, bool) \
  E(ctx, flag, 10, GetRealAt40, getRealAt40, float) \
  E(ctx, flag, 11, GetIntAt44, getIntAt44, int32_t) \
  E(ctx, flag, 12, GetRealAt48, getRealAt48, float) \
  E(ctx, flag, 13, GetRealAt52, getRealAt52, float) \
  E(ctx, flag, 14, GetIntAt56, getIntAt56, int32_t) \
  E(ctx, flag, 15, GetIntAt60, getIntAt60, int32_t) \
  E(ctx, flag, 16, GetIntAt64, getIntAt64, int32_t) \
  E(ctx, flag, 17, GetIntAt68, getIntAt68, int32_t) \
  E(ctx, flag, 18, GetIntAt72, getIntAt72, int32_t) \
  E(ctx, flag, 19, GetIntAt76, getIntAt76, int32_t) \
  E(ctx, flag, 20, GetRealAt80, getRealAt80, float) \
  E(ctx, flag, 21, GetBoolAt84, getBoolAt84, bool) \
  E(ctx, flag, 22, GetBoolAt88, getBoolAt88, bool) \
  E(ctx, flag, 23, GetBoolAt92, getBoolAt92, bool) \
  E(ctx, flag, 24, GetBoolAt96, getBoolAt96, bool) \
  E(ctx, flag, 25, GetBoolAt100, getBoolAt100, bool) \
  E(ctx, flag, 26, GetBoolAt104, getBoolAt104, bool) \
  E(ctx, flag, 27, GetBoolAt108, getBoolAt108, bool) \
  E(ctx, flag, 28, GetBoolAt112, getBoolAt112, bool) \
  E(ctx, flag, 29, GetBoolAt116, getBoolAt116, bool) \
  E(ctx, flag, 30, GetBoolAt120, getBoolAt120, bool) \
  E(ctx, flag, 31, GetBoolAt124, getBoolAt124, bool) \
  R(ctx, 32, 32) \
  E(ctx, flag, 33, GetBoolAt132, getBoolAt132, bool) \
  E(ctx, flag, 34, GetIntAt136, getIntAt136, int32_t) \
  R(ctx, 35, 39) \
  E(ctx, flag, 40, GetIntAt160, getIntAt160, int32_t) \
  R(ctx, 41, 55) \
  E(ctx, flag, 56, GetBoolAt224, getBoolAt224, bool) \
  E(ctx, flag, 57, GetPaintAt228, getPaintAt228, ATE::_ApplicationPaint*) \
  E(ctx, flag, 58, GetPaintAt232, getPaintAt232, ATE::_ApplicationPaint*) \
  E(ctx, flag, 59, GetBoolAt236, getBoolAt236, bool) \
  E(ctx, flag, 60, GetBoolAt240, getBoolAt240, bool) \
  E(ctx, flag, 61, GetBoolAt244, getBoolAt244, bool) \
  E(ctx, flag, 62, GetBoolAt248, getBoolAt248, bool) \
  E(ctx, flag, 63, GetBoolAt252, getBoolAt252, bool) \
  E(ctx, flag, 64, GetIntAt256, getIntAt256, int32_t) \
  E(ctx, flag, 65, GetIntAt260, getIntAt260, int32_t) \
  E(ctx, flag, 66, GetRealAt264, getRealAt264, float) \
  E(ctx, flag, 67, GetRealAt268, getRealAt268, float) \
  E(ctx, flag, 68, GetRealAt272, getRealAt272, float) \
  E(ctx, flag, 69, GetRealArrayAt276, getRealArrayAt276, ATE::_ArrayReal*) \
  R(ctx, 70, 80) \
  E(ctx, self, 81, SetFontAt324, setFontAt324, void, ATEByValue<ATE::_Font*>) \
  E(ctx, self, 82, SetRealAt328, setRealAt328, void, float) \
  E(ctx, self, 83, SetRealAt332, setRealAt332, void, float) \
  E(ctx, self, 84, SetRealAt336, setRealAt336, void, float) \
  E(ctx, self, 85, SetBoolAt340, setBoolAt340, void, bool) \
  E(ctx, self, 86, SetRealAt344, setRealAt344, void, float) \
  E(ctx, self, 87, SetIntAt348, setIntAt348, void, int32_t) \
  E(ctx, self, 88, SetRealAt352, setRealAt352, void, float) \
  E(ctx, self, 89, SetRealAt356, setRealAt356, void, float) \
  E(ctx, self, 90, SetIntAt360, setIntAt360, void, int32_t) \
  E(ctx, self, 91, SetIntAt364, setIntAt364, void, int32_t) \
  E(ctx, self, 92, SetIntAt368, setIntAt368, void, int32_t) \
  E(ctx, self, 93, SetIntAt372, setIntAt372, void, int32_t) \
  E(ctx, self, 94, SetIntAt376, setIntAt376, void, int32_t) \
  E(ctx, self, 95, SetIntAt380, setIntAt380, void, int32_t) \
  E(ctx, self, 96, SetRealAt384, setRealAt384, void, float) \
  E(ctx, self, 97, SetBoolAt388, setBoolAt388, void, bool) \
  E(ctx, self, 98, SetBoolAt392, setBoolAt392, void, bool) \
  E(ctx, self, 99, SetBoolAt396, setBoolAt396, void, bool) \
  E(ctx, self, 100, SetBoolAt400, setBoolAt400, void, bool) \
  E(ctx, self, 101, SetBoolAt404, setBoolAt404, void, bool) \
  E(ctx, self, 102, SetBoolAt408, setBoolAt408, void, bool) \
  E(ctx, self, 103, SetBoolAt412, setBoolAt412, void, bool) \
  E(ctx, self, 104, SetBoolAt416, setBoolAt416, void, bool) \
  E(ctx, self, 105, SetBoolAt420, setBoolAt420, void, bool) \
  E(ctx, self, 106, SetBoolAt424, setBoolAt424, void, bool) \
  E(ctx, self, 107, SetBoolAt428, setBoolAt428, void, bool) \
  R(ctx, 108, 108) \
  E(ctx, self, 109, SetBoolAt436, setBoolAt436, void, bool) \
  E(ctx, self, 110, SetIntAt440, setIntAt440, void, int32_t) \
  R(ctx, 111, 115) \
  E(ctx, self, 116, SetIntAt464, setIntAt464, void, int32_t) \
  R(ctx, 117, 131) \
  E(ctx, self, 132, SetBoolAt528, setBoolAt528, void, bool) \
  E(ctx, self, 133, SetPaintAt532, setPaintAt532, void, ATEByValue<ATE::_ApplicationPaint*>) \
  E(ctx, self, 134, SetPaintAt536, setPaintAt536, void, ATEByValue<ATE::_ApplicationPaint*>) \
  E(ctx, self, 135, SetBoolAt540, setBoolAt540, void, bool) \
  E(ctx, self, 136, SetBoolAt544, setBoolAt544, void, bool) \
  E(ctx, self, 137, SetBoolAt548, setBoolAt548, void, bool) \
  E(ctx, self, 138, SetBoolAt552, setBoolAt552, void, bool) \
  E(ctx, self, 139, SetBoolAt556, setBoolAt556, void, bool) \
  E(ctx, self, 140, SetIntAt560, setIntAt560, void, int32_t) \
  E(ctx, self, 141, SetIntAt564, setIntAt564, void, int32_t) \
  E(ctx, self, 142, SetRealAt568, setRealAt568, void, float) \
  E(ctx, self, 143, SetRealAt572, setRealAt572, void, float) \
  E(ctx, self, 144, SetRealAt576, setRealAt576, void, float) \
  E(ctx, self, 145, SetRealArrayAt580, setRealArrayAt580, void, ATEByValue<ATE::_ArrayReal*>) \
  R(ctx, 146, 156) \
  E(ctx, self, 157, ClearAt628, clearAt628, void) \
  E(ctx, self, 158, ClearAt632, clearAt632, void) \
  E(ctx, self, 159, ClearAt636, clearAt636, void) \
  E(ctx, self, 160, ClearAt640, clearAt640, void) \
  E(ctx, self, 161, ClearAt644, clearAt644, void) \
  E(ctx, self, 162, ClearAt648, clearAt648, void) \
  E(ctx, self, 163, ClearAt652, clearAt652, void) \
  E(ctx, self, 164, ClearAt656, clearAt656, void) \
  E(ctx, self, 165, ClearAt660, clearAt660, void) \
  E(ctx, self, 166, ClearAt664, clearAt664, void) \
  E(ctx, self, 167, ClearAt668, clearAt668, void) \
  E(ctx, self, 168, ClearAt672, clearAt672, void) \
  E(ctx, self, 169, ClearAt676, clearAt676, void) \
  E(ctx, self, 170, ClearAt680, clearAt680, void) \
  E(ctx, self, 171, ClearAt684, clearAt684, void) \
  E(ctx, self, 172, ClearAt688, clearAt688, void) \
  E(ctx, self, 173, ClearAt692, clearAt692, void) \
  E(ctx, self, 174, ClearAt696, clearAt696, void) \
  E(ctx, self, 175, ClearAt700, clearAt700, void) \
  E(ctx, self, 176, ClearAt704, clearAt704, void) \
  E(ctx, self, 177, ClearAt708, clearAt708, void) \
  E(ctx, self, 178, ClearAt712, clearAt712, void) \
  E(ctx, self, 179, ClearAt716, clearAt716, void) \
  E(ctx, self, 180, ClearAt720, clearAt720, void) \
  E(ctx, self, 181, ClearAt724, clearAt724, void) \
  E(ctx, self, 182, ClearAt728, clearAt728, void) \
  E(ctx, self, 183, ClearAt732, clearAt732, void) \
  R(ctx, 184, 184) \
  E(ctx, self, 185, ClearAt740, clearAt740, void) \
  E(ctx, self, 186, ClearAt744, clearAt744, void) \
  R(ctx, 187, 191) \
  E(ctx, self, 192, ClearAttribute768, clearAttribute768, void) \
  R(ctx, 193, 206) \
  E(ctx, self, 207, ClearAt828, clearAt828, void) \
  E(ctx, self, 208, ClearAt832, clearAt832, void) \
  E(ctx, self, 209, ClearAt836, clearAt836, void) \
  E(ctx, self, 210, ClearAt840, clearAt840, void) \
  E(ctx, self, 211, ClearAt844, clearAt844, void) \
  E(ctx, self, 212, ClearAt848, clearAt848, void) \
  E(ctx, self, 213, ClearAt852, clearAt852, void) \
  E(ctx, self, 214, ClearAt856, clearAt856, void) \
  E(ctx, self, 215, ClearAt860, clearAt860, void) \
  E(ctx, self, 216, ClearAt864, clearAt864, void) \
  E(ctx, self, 217, ClearAt868, clearAt868, void) \
  E(ctx, self, 218, ClearAt872, clearAt872, void) \
  E(ctx, self, 219, ClearAt876, clearAt876, void) \
  E(ctx, self, 220, ClearAt880, clearAt880, void) \
  R(ctx, 221, 236) \
  E(ctx, flag, 237, GetBoolAt948, getBoolAt948, bool) \
  E(ctx, flag, 238, GetBoolAt952, getBoolAt952, bool) \
  E(ctx, self, 239, SetBoolAt956, setBoolAt956, void, bool) \
  E(ctx, self, 240, SetBoolAt960, setBoolAt960, void, bool) \
  E(ctx, self, 241, ClearAt964, clearAt964, void) \
  E(ctx, self, 242, ClearAt968, clearAt968, void) \
  E(ctx, flag, 243, GetPaintAt972, getPaintAt972, ATE::_ApplicationPaint*) \
  E(ctx, flag, 244, GetBoolAt976, getBoolAt976, bool) \
  E(ctx, self, 245, SetPaintAt980, setPaintAt980, void, ATEByValue<ATE::_ApplicationPaint*>) \
  E(ctx, self, 246, SetBoolAt984, setBoolAt984, void, bool) \
  E(ctx, self, 247, ClearAt988, clearAt988, void) \
  E(ctx, self, 248, ClearAt992, clearAt992, void)
// The paragraph table below is built the same way and keeps the same name rule (131 gives At524),
// but its setters sit 43 indices after their getters (5 and 48, 44 and 87). Clone answers a new
// _CharFeatures*, and the paint, font, array and tab-stop setters take their handle wrapped in
// ATEByValue. The last twelve rows (237–248) set their reads, writes and clears apart from the
// blocks above, so the +76 rule does not hold for them.
QEN_ATE_SUITE(ATECharFeaturesSuite, ATE::_CharFeatures*, QEN_ATE_CHAR_FEATURES_ENTRIES)

#define QEN_ATE_PARA_FEATURES_ENTRIES(E, R, ctx) \
  QEN_ATE_CREATE_ENTRY(E, R, ctx) \
  E(ctx, self, 4, Clone, clone, ATE::_ParaFeatures*) \
  E(ctx, flag, 5, GetIntAt20, getIntAt20, int32_t) \
  E(ctx, flag, 6, GetRealAt24, getRealAt24, float) \
  E(ctx, flag, 7, GetRealAt28, getRealAt28, float) \
  E(ctx, flag, 8, GetRealAt32, getRealAt32, float) \
  E(ctx, flag, 9, GetRealAt36, getRealAt36, float) \
  E(ctx, flag, 10, GetRealAt40, getRealAt40, float) \
  E(ctx, flag, 11, GetBoolAt44, getBoolAt44, bool) \
  E(ctx, flag, 12, GetIntAt48, getIntAt48, int32_t) \
  E(ctx, flag, 13, GetIntAt52, getIntAt52, int32_t) \
  E(ctx, flag, 14, GetIntAt56, getIntAt56, int32_t) \
  E(ctx, flag, 15, GetIntAt60, getIntAt60, int32_t) \
  E(ctx, flag, 16, GetRealAt64, getRealAt64, float) \
  E(ctx, flag, 17, GetBoolAt68, getBoolAt68, bool) \
  E(ctx, flag, 18, GetRealAt72, getRealAt72, float) \
  E(ctx, flag, 19, GetRealAt76, getRealAt76, float) \
  E(ctx, flag, 20, GetRealAt80, getRealAt80, float) \
  E(ctx, flag, 21, GetRealAt84, getRealAt84, float) \
  E(ctx, flag, 22, GetRealAt88, getRealAt88, float) \
  E(ctx, flag, 23, GetRealAt92, getRealAt92, float) \
  E(ctx, flag, 24, GetRealAt96, getRealAt96, float) \
  E(ctx, flag, 25, GetRealAt100, getRealAt100, float) \
  E(ctx, flag, 26, GetRealAt104, getRealAt104, float) \
  E(ctx, flag, 27, GetRealAt108, getRealAt108, float) \
  E(ctx, flag, 28, GetIntAt112, getIntAt112, int32_t) \
  E(ctx, flag, 29, GetRealAt116, getRealAt116, float) \
  E(ctx, flag, 30, GetIntAt120, getIntAt120, int32_t) \
  E(ctx, flag, 31, GetTabStopsAt124, getTabStopsAt124, ATE::_TabStops*) \
  E(ctx, flag, 32, GetRealAt128, getRealAt128, float) \
  R(ctx, 33, 42) \
  E(ctx, flag, 43, GetBoolAt172, getBoolAt172, bool) \
  E(ctx, flag, 44, GetCharFeaturesAt176, getCharFeaturesAt176, ATE::_CharFeatures*) \
  R(ctx, 45, 47) \
  E(ctx, self, 48, SetIntAt192, setIntAt192, void, int32_t) \
  E(ctx, self, 49, SetRealAt196, setRealAt196, void, float) \
  E(ctx, self, 50, SetRealAt200, setRealAt200, void, float) \
  E(ctx, self, 51, SetRealAt204, setRealAt204, void, float) \
  E(ctx, self, 52, SetRealAt208, setRealAt208, void, float) \
  E(ctx, self, 53, SetRealAt212, setRealAt212, void, float) \
  E(ctx, self, 54, SetBoolAt216, setBoolAt216, void, bool) \
  E(ctx, self, 55, SetIntAt220, setIntAt220, void, int32_t) \
  E(ctx, self, 56, SetIntAt224, setIntAt224, void, int32_t) \
  E(ctx, self, 57, SetIntAt228, setIntAt228, void, int32_t) \
  E(ctx, self, 58, SetIntAt232, setIntAt232, void, int32_t) \
  E(ctx, self, 59, SetRealAt236, setRealAt236, void, float) \
  E(ctx, self, 60, SetBoolAt240, setBoolAt240, void, bool) \
  E(ctx, self, 61, SetRealAt244, setRealAt244, void, float) \
  E(ctx, self, 62, SetRealAt248, setRealAt248, void, float) \
  E(ctx, self, 63, SetRealAt252, setRealAt252, void, float) \
  E(ctx, self, 64, SetRealAt256, setRealAt256, void, float) \
  E(ctx, self, 65, SetRealAt260, setRealAt260, void, float) \
  E(ctx, self, 66, SetRealAt264, setRealAt264, void, float) \
  E(ctx, self, 67, SetRealAt268, setRealAt268, void, float) \
  E(ctx, self, 68, SetRealAt272, setRealAt272, void, float) \
  E(ctx, self, 69, SetRealAt276, setRealAt276, void, float) \
  E(ctx, self, 70, SetRealAt280, setRealAt280, void, float) \
  E(ctx, self, 71, SetIntAt284, setIntAt284, void, int32_t) \
  E(ctx, self, 72, SetRealAt288, setRealAt288, void, float) \
  E(ctx, self, 73, SetIntAt292, setIntAt292, void, int32_t) \
  E(ctx, self, 74, SetTabStopsAt296, setTabStopsAt296, void, ATEByValue<ATE::_TabStops*>) \
  E(ctx, self, 75, SetRealAt300, setRealAt300, void, float) \
  R(ctx, 76, 85) \
  E(ctx, self, 86, SetBoolAt344, setBoolAt344, void, bool) \
  E(ctx, self, 87, SetCharFeaturesAt348, setCharFeaturesAt348, void, ATEByValue<ATE::_CharFeatures*>) \
  R(ctx, 88, 90) \
  E(ctx, self, 91, ClearAt364, clearAt364, void) \
  E(ctx, self, 92, ClearAt368, clearAt368, void) \
  E(ctx, self, 93, ClearAt372, clearAt372, void) \
  E(ctx, self, 94, ClearAt376, clearAt376, void) \
  E(ctx, self, 95, ClearAt380, clearAt380, void) \
  E(ctx, self, 96, ClearAt384, clearAt384, void) \
  E(ctx, self, 97, ClearAt388, clearAt388, void) \
  E(ctx, self, 98, ClearAt392, clearAt392, void) \
  E(ctx, self, 99, ClearAt396, clearAt396, void) \
  E(ctx, self, 100, ClearAt400, clearAt400, void) \
  E(ctx, self, 101, ClearAt404, clearAt404, void) \
  E(ctx, self, 102, ClearAt408, clearAt408, void) \
  E(ctx, self, 103, ClearAt412, clearAt412, void) \
  E(ctx, self, 104, ClearAt416, clearAt416, void) \
  E(ctx, self, 105, ClearAt420, clearAt420, void) \
  E(ctx, self, 106, ClearAt424, clearAt424, void) \
  E(ctx, self, 107, ClearAt428, clearAt428, void) \
  E(ctx, self, 108, ClearAt432, clearAt432, void) \
  E(ctx, self, 109, ClearAt436, clearAt436, void) \
  E(ctx, self, 110, ClearAt440, clearAt440, void) \
  E(ctx, self, 111, ClearAt444, clearAt444, void) \
  R(ctx, 112, 120) \
  E(ctx, self, 121, ClearAt484, clearAt484, void) \
  E(ctx, self, 122, ClearAt488, clearAt488, void) \
  R(ctx, 123, 130) \
  E(ctx, flag, 131, GetIntAt524, getIntAt524, int32_t) \
  E(ctx, self, 132, SetIntAt528, setIntAt528, void, int32_t) \
  E(ctx, self, 133, ClearAt532, clearAt532, void)
QEN_ATE_SUITE(ATEParaFeaturesSuite, ATE::_ParaFeatures*, QEN_ATE_PARA_FEATURES_ENTRIES)

// "ATE CharStyles Suite" 1 and "ATE ParaStyles Suite" 1: a set of named styles; a range or a style
// handed to an entry is the caller's copy.
#define QEN_ATE_STYLES_ROWS(E, R, ctx) \
  R(ctx, 3, 3) \
  E(ctx, self, 4, GetSize, size, int32_t) \
  E(ctx, self, 5, InvokeAt20, invokeAt20, void) \
  E(ctx, self, 6, InvokeAt24, invokeAt24, void) \
  E(ctx, self, 7, InvokeWithTextRangeAt28, invokeWithTextRangeAt28, void, ATEByValue<ATE::_TextRange*>)
#define QEN_ATE_CHAR_STYLES_ENTRIES(E, R, ctx) \
  QEN_ATE_STYLES_ROWS(E, R, ctx) \
  E(ctx, self, 8, InvokeWithCharStyleAt32, invokeWithCharStyleAt32, void, ATEByValue<ATE::_CharStyle*>, int32_t)
#define QEN_ATE_PARA_STYLES_ENTRIES(E, R, ctx) \
  QEN_ATE_STYLES_ROWS(E, R, ctx) \
  E(ctx, self, 8, InvokeWithParaStyleAt32, invokeWithParaStyleAt32, void, ATEByValue<ATE::_ParaStyle*>, int32_t)
QEN_ATE_SUITE(ATECharStylesSuite, ATE::_CharStyles*, QEN_ATE_CHAR_STYLES_ENTRIES)
QEN_ATE_SUITE(ATEParaStylesSuite, ATE::_ParaStyles*, QEN_ATE_PARA_STYLES_ENTRIES)
