// The public handle of the character attributes of text: for each attribute a getter that returns
// its assigned flag, a setter and a clear.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/art/ArtColor.h"
#include "core/art/Font.h"
#include "core/geometry/Angle.h"
#include "core/text/TextHandle.h"
#include "core/text/aipTextCharFeatures.h"

// Declares a getter that fills out and returns false without an engine holder, otherwise the
// result of the kind's converter. Angles are read as degrees. A table code maps engine values 0 to
// 62 through kTableCodes, so engine 8 reads as 50; a value outside that range leaves out untouched
// and still returns true. A font gives false unless the engine handed one out and reported it
// assigned. A colour is read into the caller's implementation colour; a colour without one is read
// into a throwaway, so out keeps its value.
#define QEN_CHAR_GETTER(Kind, getName) virtual bool getName(CharValueOut::Kind& out) const;
// Declares a setter that converts its argument for the engine and does nothing without a holder.
// An angle writes its degrees. A colour or font with no implementation object writes nothing. A
// table code writes the engine value of its row in kTableWrites, so 50 writes 8, while a code
// without a row, such as 55, writes nothing.
#define QEN_CHAR_SETTER(Kind, setName) virtual void setName(CharValueIn::Kind value);
// Declares a clear, which calls the clearEntry named for the attribute on the holder's wrapper and
// does nothing without a holder; the Kind argument goes unused and only keeps the three macros'
// arguments in step.
#define QEN_CHAR_CLEAR(Kind, clearName) virtual void clearName();

namespace qen {
namespace core {

// The output of each kind of attribute.
struct CharValueOut {
  using Font = ::qen::core::Font;
  using Bool = bool;
  using Int = int32_t;
  using Real = double;
  using Angle = ::qen::core::Angle;
  using Code4 = int32_t;
  using Code3 = int32_t;
  using Code5 = int32_t;
  using Code1xx = int32_t;
  using Table = int32_t;
  using Paint = ::qen::core::ArtColor;
  using RealList = std::vector<double>;
};

// The argument of each kind of attribute.
struct CharValueIn {
  using Font = const ::qen::core::Font&;
  using Bool = bool;
  using Int = int32_t;
  using Real = double;
  using Angle = const ::qen::core::Angle&;
  using Code4 = int32_t;
  using Code3 = int32_t;
  using Code5 = int32_t;
  using Code1xx = int32_t;
  using Table = int32_t;
  using Paint = const ::qen::core::ArtColor&;
  using RealList = const std::vector<double>&;
};

// Each attribute is a getter, a setter and a clear, declared through the macros above. The Kind
// argument picks the value type from CharValueOut or CharValueIn, and PublicAccess in
// TextCharFeatures.cpp picks how that kind converts. The bodies come from
// QEN_DEFINE_CHAR_ATTRIBUTE expanded over QEN_CHAR_ATTRIBUTES, so a member added here needs an
// entry there with the same names and kind, or it has no definition. The members are virtual, so
// their order fixes the virtual table: getters, setters and clears are not listed in the same
// order, and moving one changes the layout that compiled callers rely on.
class TextCharFeatures {
  // Supplies holder_, the engine features every member reads. A handle whose holder_ is null
  // returns false from each getter, ignores setters and clears, and gives null from clone.
  QEN_TEXT_HANDLE_FRAME(TextCharFeatures, ICharFeatures, ateCharFeatures)

 public:
  // A handle over a new engine copy of these features; null when empty or when the engine gives
  // no copy.
  virtual std::unique_ptr<TextCharFeatures> clone() const;

  // Getters write bool, integer and real values whatever the flag, every other kind only when it
  // is assigned (and, for colours and real lists, when it converts).
  QEN_CHAR_GETTER(Font, getFont)
  QEN_CHAR_GETTER(Real, getRealAt24)
  QEN_CHAR_GETTER(Real, getRealAt28)
  QEN_CHAR_GETTER(Real, getRealAt32)
  QEN_CHAR_GETTER(Bool, getBoolAt36)
  QEN_CHAR_GETTER(Real, getRealAt40)
  QEN_CHAR_GETTER(Int, getIntAt44)
  QEN_CHAR_GETTER(Real, getRealAt48)
  QEN_CHAR_GETTER(Angle, getAngleAt52)
  QEN_CHAR_GETTER(Code4, getCode4At56)
  QEN_CHAR_GETTER(Code4, getFontCapsOption)
  QEN_CHAR_GETTER(Code3, getFontBaselineOption)
  QEN_CHAR_GETTER(Code5, getFontOpenTypePositionOption)
  QEN_CHAR_GETTER(Code3, getStrikethroughPosition)
  QEN_CHAR_GETTER(Code3, getUnderlinePosition)
  QEN_CHAR_GETTER(Real, getRealAt80)
  QEN_CHAR_GETTER(Bool, getBoolAt84)
  QEN_CHAR_GETTER(Bool, getBoolAt88)
  QEN_CHAR_GETTER(Bool, getBoolAt92)
  QEN_CHAR_GETTER(Bool, getBoolAt96)
  QEN_CHAR_GETTER(Bool, getBoolAt100)
  QEN_CHAR_GETTER(Bool, getBoolAt104)
  QEN_CHAR_GETTER(Bool, getBoolAt108)
  QEN_CHAR_GETTER(Bool, getBoolAt112)
  QEN_CHAR_GETTER(Bool, getBoolAt116)
  QEN_CHAR_GETTER(Bool, getBoolAt120)
  QEN_CHAR_GETTER(Bool, getBoolAt124)
  QEN_CHAR_GETTER(Bool, getBoolAt132)
  QEN_CHAR_GETTER(Code5, getFigureStyle)
  QEN_CHAR_GETTER(Bool, getBoolAt224)
  QEN_CHAR_GETTER(Paint, getFillColor)
  QEN_CHAR_GETTER(Bool, getFillOn)
  QEN_CHAR_GETTER(Bool, getBoolAt948)
  QEN_CHAR_GETTER(Paint, getStrokeColor)
  QEN_CHAR_GETTER(Bool, getStrokeOn)
  QEN_CHAR_GETTER(Bool, getBoolAt952)
  QEN_CHAR_GETTER(Bool, getBoolAt244)
  QEN_CHAR_GETTER(Bool, getFillOverprint)
  QEN_CHAR_GETTER(Bool, getStrokeOverprint)
  QEN_CHAR_GETTER(Paint, getPaintAt972)
  QEN_CHAR_GETTER(Bool, getBoolAt976)
  QEN_CHAR_GETTER(Code1xx, getLineCapType)
  QEN_CHAR_GETTER(Code1xx, getLineJoinType)
  QEN_CHAR_GETTER(Real, getRealAt264)
  QEN_CHAR_GETTER(Real, getRealAt268)
  QEN_CHAR_GETTER(Real, getRealAt272)
  QEN_CHAR_GETTER(RealList, getRealArrayAt276)
  QEN_CHAR_GETTER(Table, getTableCodeAt160)

  // Reals are narrowed to 32 bits; at most six values of a real list are written.
  QEN_CHAR_SETTER(Font, setFont)
  QEN_CHAR_SETTER(Real, setRealAt24)
  QEN_CHAR_SETTER(Real, setRealAt28)
  QEN_CHAR_SETTER(Real, setRealAt32)
  QEN_CHAR_SETTER(Bool, setBoolAt36)
  QEN_CHAR_SETTER(Real, setRealAt40)
  QEN_CHAR_SETTER(Int, setIntAt44)
  QEN_CHAR_SETTER(Real, setRealAt48)
  QEN_CHAR_SETTER(Angle, setAngleAt52)
  QEN_CHAR_SETTER(Code4, setCode4At56)
  QEN_CHAR_SETTER(Code4, setFontCapsOption)
  QEN_CHAR_SETTER(Code3, setFontBaselineOption)
  QEN_CHAR_SETTER(Code5, setFontOpenTypePositionOption)
  QEN_CHAR_SETTER(Code3, setStrikethroughPosition)
  QEN_CHAR_SETTER(Code3, setUnderlinePosition)
  QEN_CHAR_SETTER(Real, setRealAt80)
  QEN_CHAR_SETTER(Bool, setBoolAt84)
  QEN_CHAR_SETTER(Bool, setBoolAt88)
  QEN_CHAR_SETTER(Bool, setBoolAt92)
  QEN_CHAR_SETTER(Bool, setBoolAt96)
  QEN_CHAR_SETTER(Bool, setBoolAt100)
  QEN_CHAR_SETTER(Bool, setBoolAt104)
  QEN_CHAR_SETTER(Bool, setBoolAt108)
  QEN_CHAR_SETTER(Bool, setBoolAt112)
  QEN_CHAR_SETTER(Bool, setBoolAt116)
  QEN_CHAR_SETTER(Bool, setBoolAt120)
  QEN_CHAR_SETTER(Bool, setBoolAt124)
  QEN_CHAR_SETTER(Bool, setBoolAt132)
  QEN_CHAR_SETTER(Code5, setFigureStyle)
  QEN_CHAR_SETTER(Bool, setBoolAt224)
  QEN_CHAR_SETTER(Paint, setFillColor)
  QEN_CHAR_SETTER(Bool, setFillOn)
  QEN_CHAR_SETTER(Bool, setBoolAt948)
  QEN_CHAR_SETTER(Bool, setFillOverprint)
  QEN_CHAR_SETTER(Paint, setStrokeColor)
  QEN_CHAR_SETTER(Bool, setStrokeOn)
  QEN_CHAR_SETTER(Bool, setBoolAt952)
  QEN_CHAR_SETTER(Bool, setStrokeOverprint)
  QEN_CHAR_SETTER(Bool, setBoolAt244)
  QEN_CHAR_SETTER(Paint, setPaintAt972)
  QEN_CHAR_SETTER(Bool, setBoolAt976)
  QEN_CHAR_SETTER(Code1xx, setLineCapType)
  QEN_CHAR_SETTER(Code1xx, setLineJoinType)
  QEN_CHAR_SETTER(Real, setRealAt264)
  QEN_CHAR_SETTER(Real, setRealAt268)
  QEN_CHAR_SETTER(Real, setRealAt272)
  QEN_CHAR_SETTER(RealList, setRealArrayAt276)
  QEN_CHAR_SETTER(Table, setTableCodeAt160)

  QEN_CHAR_CLEAR(Font, clearFont)
  QEN_CHAR_CLEAR(Real, clearRealAt24)
  QEN_CHAR_CLEAR(Real, clearRealAt28)
  QEN_CHAR_CLEAR(Real, clearRealAt32)
  QEN_CHAR_CLEAR(Bool, clearBoolAt36)
  QEN_CHAR_CLEAR(Real, clearRealAt40)
  QEN_CHAR_CLEAR(Int, clearIntAt44)
  QEN_CHAR_CLEAR(Real, clearRealAt48)
  QEN_CHAR_CLEAR(Angle, clearAngleAt52)
  QEN_CHAR_CLEAR(Code4, clearCode4At56)
  QEN_CHAR_CLEAR(Code4, clearFontCapsOption)
  QEN_CHAR_CLEAR(Code3, clearFontBaselineOption)
  QEN_CHAR_CLEAR(Code5, clearFontOpenTypePositionOption)
  QEN_CHAR_CLEAR(Code3, clearStrikethroughPosition)
  QEN_CHAR_CLEAR(Code3, clearUnderlinePosition)
  QEN_CHAR_CLEAR(Real, clearRealAt80)
  QEN_CHAR_CLEAR(Bool, clearBoolAt84)
  QEN_CHAR_CLEAR(Bool, clearBoolAt88)
  QEN_CHAR_CLEAR(Bool, clearBoolAt92)
  QEN_CHAR_CLEAR(Bool, clearBoolAt96)
  QEN_CHAR_CLEAR(Bool, clearBoolAt100)
  QEN_CHAR_CLEAR(Bool, clearBoolAt104)
  QEN_CHAR_CLEAR(Bool, clearBoolAt108)
  QEN_CHAR_CLEAR(Bool, clearBoolAt112)
  QEN_CHAR_CLEAR(Bool, clearBoolAt116)
  QEN_CHAR_CLEAR(Bool, clearBoolAt120)
  QEN_CHAR_CLEAR(Bool, clearBoolAt124)
  QEN_CHAR_CLEAR(Bool, clearBoolAt132)
  QEN_CHAR_CLEAR(Code5, clearFigureStyle)
  QEN_CHAR_CLEAR(Bool, clearBoolAt224)
  QEN_CHAR_CLEAR(Paint, clearFillColor)
  QEN_CHAR_CLEAR(Paint, clearStrokeColor)
  QEN_CHAR_CLEAR(Bool, clearFillOn)
  QEN_CHAR_CLEAR(Bool, clearBoolAt948)
  QEN_CHAR_CLEAR(Bool, clearStrokeOn)
  QEN_CHAR_CLEAR(Bool, clearBoolAt952)
  QEN_CHAR_CLEAR(Bool, clearBoolAt244)
  QEN_CHAR_CLEAR(Bool, clearFillOverprint)
  QEN_CHAR_CLEAR(Bool, clearStrokeOverprint)
  QEN_CHAR_CLEAR(Paint, clearPaintAt972)
  QEN_CHAR_CLEAR(Bool, clearBoolAt976)
  QEN_CHAR_CLEAR(Code1xx, clearLineCapType)
  QEN_CHAR_CLEAR(Code1xx, clearLineJoinType)
  QEN_CHAR_CLEAR(Real, clearRealAt264)
  QEN_CHAR_CLEAR(Real, clearRealAt268)
  QEN_CHAR_CLEAR(Real, clearRealAt272)
  QEN_CHAR_CLEAR(RealList, clearRealArrayAt276)
  QEN_CHAR_CLEAR(Table, clearTableCodeAt160)
};

// Declares makeTextCharFeatures through QEN_DECLARE_TEXT_BUILDER, placed after the class so the
// type is complete there.
QEN_DECLARE_TEXT_BUILDER(TextCharFeatures, makeTextCharFeatures)

}  // namespace core
}  // namespace qen

#undef QEN_CHAR_GETTER
#undef QEN_CHAR_SETTER
#undef QEN_CHAR_CLEAR
