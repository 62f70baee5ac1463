// "ATE CharFeatures Suite" 102 and "ATE ParaFeatures Suite" 102: character and paragraph
// attributes, each read with its assigned flag, written and cleared, and a copy of the features.
#pragma once

#include "platform/host/ATEObjectSuites.h"

#define QEN_ATE_CHAR_FEATURES_ENTRIES(E, R, ctx)                                              \
  QEN_ATE_CREATE_ENTRY(E, R, ctx)                                                              \
  E(ctx, self, 4, Clone, clone, ATE::_CharFeatures*)                                           \
  E(ctx, flag, 5, GetFontAt20, getFontAt20, ATE::_Font*)                                       \
  E(ctx, flag, 6, GetRealAt24, getRealAt24, float)                                             \
  E(ctx, flag, 7, GetRealAt28, getRealAt28, float)                                             \
  E(ctx, flag, 8, GetRealAt32, getRealAt32, float)                                             \
  E(ctx, flag, 9, GetBoolAt36, getBoolAt36, bool)                                              \
  E(ctx, flag, 10, GetRealAt40, getRealAt40, float)                                            \
  E(ctx, flag, 11, GetIntAt44, getIntAt44, int32_t)                                            \
  E(ctx, flag, 12, GetRealAt48, getRealAt48, float)                                            \
  E(ctx, flag, 13, GetRealAt52, getRealAt52, float)                                            \
  E(ctx, flag, 14, GetIntAt56, getIntAt56, int32_t)                                            \
  E(ctx, flag, 15, GetIntAt60, getIntAt60, int32_t)                                            \
  E(ctx, flag, 16, GetIntAt64, getIntAt64, int32_t)                                            \
  E(ctx, flag, 17, GetIntAt68, getIntAt68, int32_t)                                            \
  E(ctx, flag, 18, GetIntAt72, getIntAt72, int32_t)                                            \
  E(ctx, flag, 19, GetIntAt76, getIntAt76, int32_t)                                            \
  E(ctx, flag, 20, GetRealAt80, getRealAt80, float)                                            \
  E(ctx, flag, 21, GetBoolAt84, getBoolAt84, bool)                                             \
  E(ctx, flag, 22, GetBoolAt88, getBoolAt88, bool)                                             \
  E(ctx, flag, 23, GetBoolAt92, getBoolAt92, bool)                                             \
  E(ctx, flag, 24, GetBoolAt96, getBoolAt96, bool)                                             \
  E(ctx, flag, 25, GetBoolAt100, getBoolAt100, bool)                                           \
  E(ctx, flag, 26, GetBoolAt104, getBoolAt104, bool)                                           \
  E(ctx, flag, 27, GetBoolAt108, getBoolAt108, bool)                                           \
  E(ctx, flag, 28, GetBoolAt112, getBoolAt112, bool)                                           \
  E(ctx, flag, 29, GetBoolAt116, getBoolAt116, bool)                                           \
  E(ctx, flag, 30, GetBoolAt120, getBoolAt120, bool)                                           \
  E(ctx, flag, 31, GetBoolAt124, getBoolAt124, bool)                                           \
  R(ctx, 32, 32)                                                                               \
  E(ctx, flag, 33, GetBoolAt132, getBoolAt132, bool)                                           \
  E(ctx, flag, 34, GetIntAt136, getIntAt136, int32_t)                                          \
  R(ctx, 35, 39)                                                                               \
  E(ctx, flag, 40, GetIntAt160, getIntAt160, int32_t)                                          \
  R(ctx, 41, 55)                                                                               \
  E(ctx, flag, 56, GetBoolAt224, getBoolAt224, bool)                                           \
  E(ctx, flag, 57, GetPaintAt228, getPaintAt228, ATE::_ApplicationPaint*)                      \
  E(ctx, flag, 58, GetPaintAt232, getPaintAt232, ATE::_ApplicationPaint*)                      \
  E(ctx, flag, 59, GetBoolAt236, getBoolAt236, bool)                                           \
  E(ctx, flag, 60, GetBoolAt240, getBoolAt240, bool)                                           \
  E(ctx, flag, 61, GetBoolAt244, getBoolAt244, bool)                                           \
  E(ctx, flag, 62, GetBoolAt248, getBoolAt248, bool)                                           \
  E(ctx, flag, 63, GetBoolAt252, getBoolAt252, bool)                                           \
  E(ctx, flag, 64, GetIntAt256, getIntAt256, int32_t)                                          \
  E(ctx, flag, 65, GetIntAt260, getIntAt260, int32_t)                                          \
  E(ctx, flag, 66, GetRealAt264, getRealAt264, float)                                          \
  E(ctx, flag, 67, GetRealAt268, getRealAt268, float)                                          \
  E(ctx, flag, 68, GetRealAt272, getRealAt272, float)                                          \
  E(ctx, flag, 69, GetRealArrayAt276, getRealArrayAt276, ATE::_ArrayReal*)                     \
  R(ctx, 70, 80)                                                                               \
  E(ctx, self, 81, SetFontAt324, setFontAt324, void, ATEByValue<ATE::_Font*>)                  \
  E(ctx, self, 82, SetRealAt328, setRealAt328, void, float)                                    \
  E(ctx, self, 83, SetRealAt332, setRealAt332, void, float)                                    \
  E(ctx, self, 84, SetRealAt336, setRealAt336, void, float)                                    \
  E(ctx, self, 85, SetBoolAt340, setBoolAt340, void, bool)                                     \
  E(ctx, self, 86, SetRealAt344, setRealAt344, void, float)                                    \
  E(ctx, self, 87, SetIntAt348, setIntAt348, void, int32_t)                                    \
  E(ctx, self, 88, SetRealAt352, setRealAt352, void, float)                                    \
  E(ctx, self, 89, SetRealAt356, setRealAt356, void, float)                                    \
  E(ctx, self, 90, SetIntAt360, setIntAt360, void, int32_t)                                    \
  E(ctx, self, 91, SetIntAt364, setIntAt364, void, int32_t)                                    \
  E(ctx, self, 92, SetIntAt368, setIntAt368, void, int32_t)                                    \
  E(ctx, self, 93, SetIntAt372, setIntAt372, void, int32_t)                                    \
  E(ctx, self, 94, SetIntAt376, setIntAt376, void, int32_t)                                    \
  E(ctx, self, 95, SetIntAt380, setIntAt380, void, int32_t)                                    \
  E(ctx, self, 96, SetRealAt384, setRealAt384, void, float)                                    \
  E(ctx, self, 97, SetBoolAt388, setBoolAt388, void, bool)                                     \
  E(ctx, self, 98, SetBoolAt392, setBoolAt392, void, bool)                                     \
  E(ctx, self, 99, SetBoolAt396, setBoolAt396, void, bool)                                     \
  E(ctx, self, 100, SetBoolAt400, setBoolAt400, void, bool)                                    \
  E(ctx, self, 101, SetBoolAt404, setBoolAt404, void, bool)                                    \
  E(ctx, self, 102, SetBoolAt408, setBoolAt408, void, bool)                                    \
  E(ctx, self, 103, SetBoolAt412, setBoolAt412, void, bool)                                    \
  E(ctx, self, 104, SetBoolAt416, setBoolAt416, void, bool)                                    \
  E(ctx, self, 105, SetBoolAt420, setBoolAt420, void, bool)                                    \
  E(ctx, self, 106, SetBoolAt424, setBoolAt424, void, bool)                                    \
  E(ctx, self, 107, SetBoolAt428, setBoolAt428, void, bool)                                    \
  R(ctx, 108, 108)                                                                             \
  E(ctx, self, 109, SetBoolAt436, setBoolAt436, void, bool)                                    \
  E(ctx, self, 110, SetIntAt440, setIntAt440, void, int32_t)                                   \
  R(ctx, 111, 115)                                                                             \
  E(ctx, self, 116, SetIntAt464, setIntAt464, void, int32_t)                                   \
  R(ctx, 117, 131)                                                                             \
  E(ctx, self, 132, SetBoolAt528, setBoolAt528, void, bool)                                    \
  E(ctx, self, 133, SetPaintAt532, setPaintAt532, void, ATEByValue<ATE::_ApplicationPaint*>)   \
  E(ctx, self, 134, SetPaintAt536, setPaintAt536, void, ATEByValue<ATE::_ApplicationPaint*>)   \
  E(ctx, self, 135, SetBoolAt540, setBoolAt540, void, bool)                                    \
  E(ctx, self, 136, SetBoolAt544, setBoolAt544, void, bool)                                    \
  E(ctx, self, 137, SetBoolAt548, setBoolAt548, void, bool)                                    \
  E(ctx, self, 138, SetBoolAt552, setBoolAt552, void, bool)                                    \
  E(ctx, self, 139, SetBoolAt556, setBoolAt556, void, bool)                                    \
  E(ctx, self, 140, SetIntAt560, setIntAt560, void, int32_t)                                   \
  E(ctx, self, 141, SetIntAt564, setIntAt564, void, int32_t)                                   \
  E(ctx, self, 142, SetRealAt568, setRealAt568, void, float)                                   \
  E(ctx, self, 143, SetRealAt572, setRealAt572, void, float)                                   \
  E(ctx, self, 144, SetRealAt576, setRealAt576, void, float)                                   \
  E(ctx, self, 145, SetRealArrayAt580, setRealArrayAt580, void, ATEByValue<ATE::_ArrayReal*>)  \
  R(ctx, 146, 156)                                                                             \
  E(ctx, self, 157, ClearAt628, clearAt628, void)                                              \
  E(ctx, self, 158, ClearAt632, clearAt632, void)                                              \
  E(ctx, self, 159, ClearAt636, clearAt636, void)                                              \
  E(ctx, self, 160, ClearAt640, clearAt640, void)                                              \
  E(ctx, self, 161, ClearAt644, clearAt644, void)                                              \
  E(ctx, self, 162, ClearAt648, clearAt648, void)                                              \
  E(ctx, self, 163, ClearAt652, clearAt652, void)                                              \
  E(ctx, self, 164, ClearAt656, clearAt656, void)                                              \
  E(ctx, self, 165, ClearAt660, clearAt660, void)                                              \
  E(ctx, self, 166, ClearAt664, clearAt664, void)                                              \
  E(ctx, self, 167, ClearAt668, clearAt668, void)                                              \
  E(ctx, self, 168, ClearAt672, clearAt672, void)                                              \
  E(ctx, self, 169, ClearAt676, clearAt676, void)                                              \
  E(ctx, self, 170, ClearAt680, clearAt680, void)                                              \
  E(ctx, self, 171, ClearAt684, clearAt684, void)                                              \
  E(ctx, self, 172, ClearAt688, clearAt688, void)                                              \
  E(ctx, self, 173, ClearAt692, clearAt692, void)                                              \
  E(ctx, self, 174, ClearAt696, clearAt696, void)                                              \
  E(ctx, self, 175, ClearAt700, clearAt700, void)                                              \
  E(ctx, self, 176, ClearAt704, clearAt704, void)                                              \
  E(ctx, self, 177, ClearAt708, clearAt708, void)                                              \
  E(ctx, self, 178, ClearAt712, clearAt712, void)                                              \
  E(ctx, self, 179, ClearAt716, clearAt716, void)                                              \
  E(ctx, self, 180, ClearAt720, clearAt720, void)                                              \
  E(ctx, self, 181, ClearAt724, clearAt724, void)                                              \
  E(ctx, self, 182, ClearAt728, clearAt728, void)                                              \
  E(ctx, self, 183, ClearAt732, clearAt732, void)                                              \
  R(ctx, 184, 184)                                                                             \
  E(ctx, self, 185, ClearAt740, clearAt740, void)                                              \
  E(ctx, self, 186, ClearAt744, clearAt744, void)                                              \
  R(ctx, 187, 191)                                                                             \
  E(ctx, self, 192, ClearAttribute768, clearAttribute768, void)                                \
  R(ctx, 193, 206)                                                                             \
  E(ctx, self, 207, ClearAt828, clearAt828, void)                                              \
  E(ctx, self, 208, ClearAt832, clearAt832, void)                                              \
  E(ctx, self, 209, ClearAt836, clearAt836, void)                                              \
  E(ctx, self, 210, ClearAt840, clearAt840, void)                                              \
  E(ctx, self, 211, ClearAt844, clearAt844, void)                                              \
  E(ctx, self, 212, ClearAt848, clearAt848, void)                                              \
  E(ctx, self, 213, ClearAt852, clearAt852, void)                                              \
  E(ctx, self, 214, ClearAt856, clearAt856, void)                                              \
  E(ctx, self, 215, ClearAt860, clearAt860, void)                                              \
  E(ctx, self, 216, ClearAt864, clearAt864, void)                                              \
  E(ctx, self, 217, ClearAt868, clearAt868, void)                                              \
  E(ctx, self, 218, ClearAt872, clearAt872, void)                                              \
  E(ctx, self, 219, ClearAt876, clearAt876, void)                                              \
  E(ctx, self, 220, ClearAt880, clearAt880, void)                                              \
  R(ctx, 221, 236)                                                                             \
  E(ctx, flag, 237, GetBoolAt948, getBoolAt948, bool)                                          \
  E(ctx, flag, 238, GetBoolAt952, getBoolAt952, bool)                                          \
  E(ctx, self, 239, SetBoolAt956, setBoolAt956, void, bool)                                    \
  E(ctx, self, 240, SetBoolAt960, setBoolAt960, void, bool)                                    \
  E(ctx, self, 241, ClearAt964, clearAt964, void)                                              \
  E(ctx, self, 242, ClearAt968, clearAt968, void)                                              \
  E(ctx, flag, 243, GetPaintAt972, getPaintAt972, ATE::_ApplicationPaint*)                     \
  E(ctx, flag, 244, GetBoolAt976, getBoolAt976, bool)                                          \
  E(ctx, self, 245, SetPaintAt980, setPaintAt980, void, ATEByValue<ATE::_ApplicationPaint*>)   \
  E(ctx, self, 246, SetBoolAt984, setBoolAt984, void, bool)                                    \
  E(ctx, self, 247, ClearAt988, clearAt988, void)                                              \
  E(ctx, self, 248, ClearAt992, clearAt992, void)
QEN_ATE_SUITE(ATECharFeaturesSuite, ATE::_CharFeatures*, QEN_ATE_CHAR_FEATURES_ENTRIES)
