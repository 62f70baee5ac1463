// The shared holder of one engine CharFeatures object: reads and writes its attributes in engine
// terms (plain values, engine enumeration values, implementation colours, vectors of reals).
#pragma once

#include <vector>

#include "core/text/aipTextHolder.h"

// X(kind, name, engine getter, setter, clear) of every attribute.
#define QEN_CHAR_ATTRIBUTES(X) \
  X(Font, Font, getFontAt20, setFontAt324, clearAt628) \
  X(Real, RealAt24, getRealAt24, setRealAt328, clearAt632) \
  X(Real, RealAt28, getRealAt28, setRealAt332, clearAt636) \
  X(Real, RealAt32, getRealAt32, setRealAt336, clearAt640) \
  X(Bool, BoolAt36, getBoolAt36, setBoolAt340, clearAt644) \
  X(Real, RealAt40, getRealAt40, setRealAt344, clearAt648) \
  X(Int, IntAt44, getIntAt44, setIntAt348, clearAt652) \
  X(Real, RealAt48, getRealAt48, setRealAt352, clearAt656) \
  X(Angle, AngleAt52, getRealAt52, setRealAt356, clearAt660) \
  X(Code4, Code4At56, getIntAt56, setIntAt360, clearAt664) \
  X(Code4, FontCapsOption, getIntAt60, setIntAt364, clearAt668) \
  X(Code3, FontBaselineOption, getIntAt64, setIntAt368, clearAt672) \
  X(Code5, FontOpenTypePositionOption, getIntAt68, setIntAt372, clearAt676) \
  X(Code3, StrikethroughPosition, getIntAt72, setIntAt376, clearAt680) \
  X(Code3, UnderlinePosition, getIntAt76, setIntAt380, clearAt684) \
  X(Real, RealAt80, getRealAt80, setRealAt384, clearAt688) \
  X(Bool, BoolAt84, getBoolAt84, setBoolAt388, clearAt692) \
  X(Bool, BoolAt88, getBoolAt88, setBoolAt392, clearAt696) \
  X(Bool, BoolAt92, getBoolAt92, setBoolAt396, clearAt700) \
  X(Bool, BoolAt96, getBoolAt96, setBoolAt400, clearAt704) \
  X(Bool, BoolAt100, getBoolAt100, setBoolAt404, clearAt708) \
  X(Bool, BoolAt104, getBoolAt104, setBoolAt408, clearAt712) \
  X(Bool, BoolAt108, getBoolAt108, setBoolAt412, clearAt716) \
  X(Bool, BoolAt112, getBoolAt112, setBoolAt416, clearAt720) \
  X(Bool, BoolAt116, getBoolAt116, setBoolAt420, clearAt724) \
  X(Bool, BoolAt120, getBoolAt120, setBoolAt424, clearAt728) \
  X(Bool, BoolAt124, getBoolAt124, setBoolAt428, clearAt732) \
  X(Bool, BoolAt132, getBoolAt132, setBoolAt436, clearAt740) \
  X(Code5, FigureStyle, getIntAt136, setIntAt440, clearAt744) \
  X(Table, TableCodeAt160, getIntAt160, setIntAt464, clearAttribute768) \
  X(Bool, BoolAt224, getBoolAt224, setBoolAt528, clearAt828) \
  X(Paint, FillColor, getPaintAt228, setPaintAt532, clearAt832) \
  X(Paint, StrokeColor, getPaintAt232, setPaintAt536, clearAt836) \
  X(Bool, FillOn, getBoolAt236, setBoolAt540, clearAt840) \
  X(Bool, StrokeOn, getBoolAt240, setBoolAt544, clearAt844) \
  X(Bool, BoolAt244, getBoolAt244, setBoolAt548, clearAt848) \
  X(Bool, FillOverprint, getBoolAt248, setBoolAt552, clearAt852) \
  X(Bool, StrokeOverprint, getBoolAt252, setBoolAt556, clearAt856) \
  X(Code1xx, LineCapType, getIntAt256, setIntAt560, clearAt860) \
  X(Code1xx, LineJoinType, getIntAt260, setIntAt564, clearAt864) \
  X(Real, RealAt264, getRealAt264, setRealAt568, clearAt868) \
  X(Real, RealAt268, getRealAt268, setRealAt572, clearAt872) \
  X(Real, RealAt272, getRealAt272, setRealAt576, clearAt876) \
  X(RealList, RealArrayAt276, getRealArrayAt276, setRealArrayAt580, clearAt880) \
  X(Bool, BoolAt948, getBoolAt948, setBoolAt956, clearAt964) \
  X(Bool, BoolAt952, getBoolAt952, setBoolAt960, clearAt968) \
  X(Paint, PaintAt972, getPaintAt972, setPaintAt980, clearAt988) \
  X(Bool, BoolAt976, getBoolAt976, setBoolAt984, clearAt992)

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

class TextCharFeatures {
  QEN_TEXT_HOLDER_FRAME(TextCharFeatures, CharFeatures)

 public:
  // The holder of a new engine copy, with one count for the caller; null when the engine gives
  // none.
  TextCharFeatures* clone() const;

  // Getters return the assigned flag. Plain values are written whatever the flag; a colour or a
  // real list only when assigned and converted (false otherwise).
#define QEN_DECLARE_CHAR_HOLDER_ACCESS(Kind, Name, getter, setter, clearEntry) \
  bool get##Name(CharEngineValue::Kind& out) const; \
  void set##Name(const CharEngineValue::Kind& value) const;
  QEN_CHAR_ATTRIBUTES(QEN_DECLARE_CHAR_HOLDER_ACCESS)
#undef QEN_DECLARE_CHAR_HOLDER_ACCESS
};

}  // namespace aip
}  // namespace qen
