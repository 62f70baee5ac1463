// The shared holder of one engine CharInspector object: reads the values of each character
// attribute found across its text, in engine terms.
#pragma once

#include <vector>

#include "core/text/aipTextHolder.h"

// X(kind, operation, engine getter) of every attribute, in slot order.
#define QEN_CHAR_INSPECTOR_ATTRIBUTES(X) \
  X(Fonts, font, getFontArrayAt16) \
  X(Reals, realAt24, getRealArrayAt20) \
  X(Reals, realAt28, getRealArrayAt24) \
  X(Reals, realAt32, getRealArrayAt28) \
  X(Bools, boolAt36, getBoolArrayAt32) \
  X(Bools, inspectorBoolAt36, getBoolArrayAt36) \
  X(Bools, inspectorBoolAt40, getBoolArrayAt40) \
  X(Reals, realAt40, getRealArrayAt44) \
  X(Ints, intAt44, getIntegerArrayAt48) \
  X(Reals, realAt48, getRealArrayAt52) \
  X(Reals, angleAt52, getRealArrayAt56) \
  X(Code4, fontCapsOption, getFontCapsOptionArrayAt60) \
  X(Code3, fontBaselineOption, getFontBaselineOptionArrayAt64) \
  X(Code5, fontOpenTypePositionOption, getFontOpenTypePositionOptionArrayAt68) \
  X(Code3, strikethroughPosition, getStrikethroughPositionArrayAt72) \
  X(Code3, underlinePosition, getUnderlinePositionArrayAt76) \
  X(Reals, realAt80, getRealArrayAt80) \
  X(Bools, boolAt84, getBoolArrayAt84) \
  X(Bools, boolAt88, getBoolArrayAt88) \
  X(Bools, boolAt92, getBoolArrayAt92) \
  X(Bools, boolAt96, getBoolArrayAt96) \
  X(Bools, boolAt100, getBoolArrayAt100) \
  X(Bools, boolAt104, getBoolArrayAt104) \
  X(Bools, boolAt108, getBoolArrayAt108) \
  X(Bools, boolAt112, getBoolArrayAt112) \
  X(Bools, boolAt116, getBoolArrayAt116) \
  X(Bools, boolAt120, getBoolArrayAt120) \
  X(Bools, boolAt124, getBoolArrayAt124) \
  X(Bools, boolAt132, getBoolArrayAt132) \
  X(Code5, figureStyle, getFigureStyleArrayAt136) \
  X(Bools, boolAt224, getBoolArrayAt220) \
  X(Bools, fillOn, getBoolArrayAt232) \
  X(Bools, boolAt948, getBoolArrayAt320) \
  X(Paints, fillColor, getPaintArrayAt224) \
  X(Bools, boolAt244, getBoolArrayAt240) \
  X(Bools, fillOverprint, getBoolArrayAt244) \
  X(Bools, boolAt976, getBoolArrayAt332) \
  X(Paints, paintAt972, getPaintArrayAt328) \
  X(Bools, strokeOn, getBoolArrayAt236) \
  X(Bools, boolAt952, getBoolArrayAt324) \
  X(Paints, strokeColor, getPaintArrayAt228) \
  X(Bools, strokeOverprint, getBoolArrayAt248) \
  X(Code1xx, lineCapType, getLineCapTypeArrayAt252) \
  X(Code1xx, lineJoinType, getLineJoinTypeArrayAt256) \
  X(Reals, realAt264, getRealArrayAt260) \
  X(Reals, realAt268, getRealArrayAt264) \
  X(Reals, realAt272, getRealArrayAt268) \
  X(RealArrays, realArrayAt276, getArrayRealArrayAt272)

namespace qen {
namespace aip {

class ArtColor;
class Font;

// The engine values of each kind of inspected attribute.
struct CharInspectorValues {
  // Shared fonts, each with one count for the caller; null where a font has no document font.
  using Fonts = std::vector<::qen::aip::Font*>;
  using Bools = std::vector<bool>;
  using Reals = std::vector<double>;
  using Ints = std::vector<int32_t>;
  using Code4 = std::vector<int32_t>;
  using Code3 = std::vector<int32_t>;
  using Code5 = std::vector<int32_t>;
  using Code1xx = std::vector<int32_t>;
  using Paints = std::vector<::qen::aip::ArtColor>;
  using RealArrays = std::vector<std::vector<double>>;
};

class TextCharInspector : public TextHolder<TextCharInspector, ATE::ICharInspector> {
 public:
  // The engine's values in its order; empty for a null array. Paints the paint suite cannot
  // convert, null paints and null inner arrays are left out.
#define QEN_DECLARE_CHAR_INSPECTOR_VALUES(Kind, operation, getter) CharInspectorValues::Kind operation() const;
  QEN_CHAR_INSPECTOR_ATTRIBUTES(QEN_DECLARE_CHAR_INSPECTOR_VALUES)
#undef QEN_DECLARE_CHAR_INSPECTOR_VALUES
};

}  // namespace aip
}  // namespace qen
