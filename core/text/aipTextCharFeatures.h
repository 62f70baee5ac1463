// The shared holder of one engine CharFeatures object: reads and writes its attributes in engine
// terms (plain values, engine enumeration values, implementation colours, vectors of reals).
#pragma once

#include <vector>

#include "core/text/aipTextHolder.h"

// X(kind, getter, setter, clear, engine getter, setter, clear) of every attribute; the holder has the
// getter and setter of the same names.
#define QEN_CHAR_ATTRIBUTES(X) \
  X(Font, getFont, setFont, clearFont, getFontAt20, setFontAt324, clearAt628) \
  X(Real, getRealAt24, setRealAt24, clearRealAt24, getRealAt24, setRealAt328, clearAt632) \
  X(Real, getRealAt28, setRealAt28, clearRealAt28, getRealAt28, setRealAt332, clearAt636) \
  X(Real, getRealAt32, setRealAt32, clearRealAt32, getRealAt32, setRealAt336, clearAt640) \
  X(Bool, getBoolAt36, setBoolAt36, clearBoolAt36, getBoolAt36, setBoolAt340, clearAt644) \
  X(Real, getRealAt40, setRealAt40, clearRealAt40, getRealAt40, setRealAt344, clearAt648) \
  X(Int, getIntAt44, setIntAt44, clearIntAt44, getIntAt44, setIntAt348, clearAt652) \
  X(Real, getRealAt48, setRealAt48, clearRealAt48, getRealAt48, setRealAt352, clearAt656) \
  X(Angle, getAngleAt52, setAngleAt52, clearAngleAt52, getRealAt52, setRealAt356, clearAt660) \
  X(Code4, getCode4At56, setCode4At56, clearCode4At56, getIntAt56, setIntAt360, clearAt664) \
  X(Code4, getFontCapsOption, setFontCapsOption, clearFontCapsOption, getIntAt60, setIntAt364, clearAt668) \
  X(Code3, getFontBaselineOption, setFontBaselineOption, clearFontBaselineOption, getIntAt64, setIntAt368, clearAt672) \
  X(Code5, getFontOpenTypePositionOption, setFontOpenTypePositionOption, clearFontOpenTypePositionOption, getIntAt68, \
    setIntAt372, clearAt676) \
  X(Code3, getStrikethroughPosition, setStrikethroughPosition, clearStrikethroughPosition, getIntAt72, setIntAt376, \
    clearAt680) \
  X(Code3, getUnderlinePosition, setUnderlinePosition, clearUnderlinePosition, getIntAt76, setIntAt380, clearAt684) \
  X(Real, getRealAt80, setRealAt80, clearRealAt80, getRealAt80, setRealAt384, clearAt688) \
  X(Bool, getBoolAt84, setBoolAt84, clearBoolAt84, getBoolAt84, setBoolAt388, clearAt692) \
  X(Bool, getBoolAt88, setBoolAt88, clearBoolAt88, getBoolAt88, setBoolAt392, clearAt696) \
  X(Bool, getBoolAt92, setBoolAt92, clearBoolAt92, getBoolAt92, setBoolAt396, clearAt700) \
  X(Bool, getBoolAt96, setBoolAt96, clearBoolAt96, getBoolAt96, setBoolAt400, clearAt704) \
  X(Bool, getBoolAt100, setBoolAt100, clearBoolAt100, getBoolAt100, setBoolAt404, clearAt708) \
  X(Bool, getBoolAt104, setBoolAt104, clearBoolAt104, getBoolAt104, setBoolAt408, clearAt712) \
  X(Bool, getBoolAt108, setBoolAt108, clearBoolAt108, getBoolAt108, setBoolAt412, clearAt716) \
  X(Bool, getBoolAt112, setBoolAt112, clearBoolAt112, getBoolAt112, setBoolAt416, clearAt720) \
  X(Bool, getBoolAt116, setBoolAt116, clearBoolAt116, getBoolAt116, setBoolAt420, clearAt724) \
  X(Bool, getBoolAt120, setBoolAt120, clearBoolAt120, getBoolAt120, setBoolAt424, clearAt728) \
  X(Bool, getBoolAt124, setBoolAt124, clearBoolAt124, getBoolAt124, setBoolAt428, clearAt732) \
  X(Bool, getBoolAt132, setBoolAt132, clearBoolAt132, getBoolAt132, setBoolAt436, clearAt740) \
  X(Code5, getFigureStyle, setFigureStyle, clearFigureStyle, getIntAt136, setIntAt440, clearAt744) \
  X(Table, getTableCodeAt160, setTableCodeAt160, clearTableCodeAt160, getIntAt160, setIntAt464, clearAttribute768) \
  X(Bool, getBoolAt224, setBoolAt224, clearBoolAt224, getBoolAt224, setBoolAt528, clearAt828) \
  X(Paint, getFillColor, setFillColor, clearFillColor, getPaintAt228, setPaintAt532, clearAt832) \
  X(Paint, getStrokeColor, setStrokeColor, clearStrokeColor, getPaintAt232, setPaintAt536, clearAt836) \
  X(Bool, getFillOn, setFillOn, clearFillOn, getBoolAt236, setBoolAt540, clearAt840) \
  X(Bool, getStrokeOn, setStrokeOn, clearStrokeOn, getBoolAt240, setBoolAt544, clearAt844) \
  X(Bool, getBoolAt244, setBoolAt244, clearBoolAt244, getBoolAt244, setBoolAt548, clearAt848) \
  X(Bool, getFillOverprint, setFillOverprint, clearFillOverprint, getBoolAt248, setBoolAt552, clearAt852) \
  X(Bool, getStrokeOverprint, setStrokeOverprint, clearStrokeOverprint, getBoolAt252, setBoolAt556, clearAt856) \
  X(Code1xx, getLineCapType, setLineCapType, clearLineCapType, getIntAt256, setIntAt560, clearAt860) \
  X(Code1xx, getLineJoinType, setLineJoinType, clearLineJoinType, getIntAt260, setIntAt564, clearAt864) \
  X(Real, getRealAt264, setRealAt264, clearRealAt264, getRealAt264, setRealAt568, clearAt868) \
  X(Real, getRealAt268, setRealAt268, clearRealAt268, getRealAt268, setRealAt572, clearAt872) \
  X(Real, getRealAt272, setRealAt272, clearRealAt272, getRealAt272, setRealAt576, clearAt876) \
  X(RealList, getRealArrayAt276, setRealArrayAt276, clearRealArrayAt276, getRealArrayAt276, setRealArrayAt580, \
    clearAt880) \
  X(Bool, getBoolAt948, setBoolAt948, clearBoolAt948, getBoolAt948, setBoolAt956, clearAt964) \
  X(Bool, getBoolAt952, setBoolAt952, clearBoolAt952, getBoolAt952, setBoolAt960, clearAt968) \
  X(Paint, getPaintAt972, setPaintAt972, clearPaintAt972, getPaintAt972, setPaintAt980, clearAt988) \
  X(Bool, getBoolAt976, setBoolAt976, clearBoolAt976, getBoolAt976, setBoolAt984, clearAt992)

namespace qen {
namespace aip {

class ArtColor;
class Font;

// The engine form of each kind of attribute.
struct CharEngineValue {
  using Bool = bool;
  using Int = int32_t;
  using Real = double;
  using Angle = double;
  using Code4 = int32_t;
  using Code3 = int32_t;
  using Code5 = int32_t;
  using Code1xx = int32_t;
  using Table = int32_t;
  using Paint = ::qen::aip::ArtColor;
  using RealList = std::vector<double>;
  // A shared font with one count for the caller of a getter (null when the engine's font has no
  // document font).
  using Font = ::qen::aip::Font*;
};

class TextCharFeatures : public TextHolder<TextCharFeatures, ATE::ICharFeatures> {
 public:
  // The holder of a new engine copy, with one count for the caller; null when the engine gives
  // none.
  TextCharFeatures* clone() const;

  // Getters return the assigned flag. Plain values are written whatever the flag; a colour or a
  // real list only when assigned and converted (false otherwise).
#define QEN_DECLARE_CHAR_HOLDER_ACCESS(Kind, getName, setName, clearName, getter, setter, clearEntry) \
  bool getName(CharEngineValue::Kind& out) const; \
  void setName(const CharEngineValue::Kind& value) const;
  QEN_CHAR_ATTRIBUTES(QEN_DECLARE_CHAR_HOLDER_ACCESS)
#undef QEN_DECLARE_CHAR_HOLDER_ACCESS
};

}  // namespace aip
}  // namespace qen
