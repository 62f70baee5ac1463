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

#define QEN_CHAR_GETTER(Kind, Name) virtual bool get##Name(CharValueOut::Kind& out) const;
#define QEN_CHAR_SETTER(Kind, Name) virtual void set##Name(CharValueIn::Kind value);
#define QEN_CHAR_CLEAR(Kind, Name) virtual void clear##Name();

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

class TextCharFeatures {
  QEN_TEXT_HANDLE_FRAME(TextCharFeatures, CharFeatures)

 public:
  // A handle over a new engine copy of these features; null when empty or when the engine gives
  // no copy.
  virtual std::unique_ptr<TextCharFeatures> clone() const;

  // Getters write bool, integer and real values whatever the flag, every other kind only when it
  // is assigned (and, for colours and real lists, when it converts).
  QEN_CHAR_GETTER(Font, Font)
  QEN_CHAR_GETTER(Real, RealAt24)
  QEN_CHAR_GETTER(Real, RealAt28)
  QEN_CHAR_GETTER(Real, RealAt32)
  QEN_CHAR_GETTER(Bool, BoolAt36)
  QEN_CHAR_GETTER(Real, RealAt40)
  QEN_CHAR_GETTER(Int, IntAt44)
  QEN_CHAR_GETTER(Real, RealAt48)
  QEN_CHAR_GETTER(Angle, AngleAt52)
  QEN_CHAR_GETTER(Code4, Code4At56)
  QEN_CHAR_GETTER(Code4, FontCapsOption)
  QEN_CHAR_GETTER(Code3, FontBaselineOption)
  QEN_CHAR_GETTER(Code5, FontOpenTypePositionOption)
  QEN_CHAR_GETTER(Code3, StrikethroughPosition)
  QEN_CHAR_GETTER(Code3, UnderlinePosition)
  QEN_CHAR_GETTER(Real, RealAt80)
  QEN_CHAR_GETTER(Bool, BoolAt84)
  QEN_CHAR_GETTER(Bool, BoolAt88)
  QEN_CHAR_GETTER(Bool, BoolAt92)
  QEN_CHAR_GETTER(Bool, BoolAt96)
  QEN_CHAR_GETTER(Bool, BoolAt100)
  QEN_CHAR_GETTER(Bool, BoolAt104)
  QEN_CHAR_GETTER(Bool, BoolAt108)
  QEN_CHAR_GETTER(Bool, BoolAt112)
  QEN_CHAR_GETTER(Bool, BoolAt116)
  QEN_CHAR_GETTER(Bool, BoolAt120)
  QEN_CHAR_GETTER(Bool, BoolAt124)
  QEN_CHAR_GETTER(Bool, BoolAt132)
  QEN_CHAR_GETTER(Code5, FigureStyle)
  QEN_CHAR_GETTER(Bool, BoolAt224)
  QEN_CHAR_GETTER(Paint, FillColor)
  QEN_CHAR_GETTER(Bool, FillOn)
  QEN_CHAR_GETTER(Bool, BoolAt948)
  QEN_CHAR_GETTER(Paint, StrokeColor)
  QEN_CHAR_GETTER(Bool, StrokeOn)
  QEN_CHAR_GETTER(Bool, BoolAt952)
  QEN_CHAR_GETTER(Bool, BoolAt244)
  QEN_CHAR_GETTER(Bool, FillOverprint)
  QEN_CHAR_GETTER(Bool, StrokeOverprint)
  QEN_CHAR_GETTER(Paint, PaintAt972)
  QEN_CHAR_GETTER(Bool, BoolAt976)
  QEN_CHAR_GETTER(Code1xx, LineCapType)
  QEN_CHAR_GETTER(Code1xx, LineJoinType)
  QEN_CHAR_GETTER(Real, RealAt264)
  QEN_CHAR_GETTER(Real, RealAt268)
  QEN_CHAR_GETTER(Real, RealAt272)
  QEN_CHAR_GETTER(RealList, RealArrayAt276)
  QEN_CHAR_GETTER(Table, TableCodeAt160)

  // Reals are narrowed to 32 bits; at most six values of a real list are written.
  QEN_CHAR_SETTER(Font, Font)
  QEN_CHAR_SETTER(Real, RealAt24)
  QEN_CHAR_SETTER(Real, RealAt28)
  QEN_CHAR_SETTER(Real, RealAt32)
  QEN_CHAR_SETTER(Bool, BoolAt36)
  QEN_CHAR_SETTER(Real, RealAt40)
  QEN_CHAR_SETTER(Int, IntAt44)
  QEN_CHAR_SETTER(Real, RealAt48)
  QEN_CHAR_SETTER(Angle, AngleAt52)
  QEN_CHAR_SETTER(Code4, Code4At56)
  QEN_CHAR_SETTER(Code4, FontCapsOption)
  QEN_CHAR_SETTER(Code3, FontBaselineOption)
  QEN_CHAR_SETTER(Code5, FontOpenTypePositionOption)
  QEN_CHAR_SETTER(Code3, StrikethroughPosition)
  QEN_CHAR_SETTER(Code3, UnderlinePosition)
  QEN_CHAR_SETTER(Real, RealAt80)
  QEN_CHAR_SETTER(Bool, BoolAt84)
  QEN_CHAR_SETTER(Bool, BoolAt88)
  QEN_CHAR_SETTER(Bool, BoolAt92)
  QEN_CHAR_SETTER(Bool, BoolAt96)
  QEN_CHAR_SETTER(Bool, BoolAt100)
  QEN_CHAR_SETTER(Bool, BoolAt104)
  QEN_CHAR_SETTER(Bool, BoolAt108)
  QEN_CHAR_SETTER(Bool, BoolAt112)
  QEN_CHAR_SETTER(Bool, BoolAt116)
  QEN_CHAR_SETTER(Bool, BoolAt120)
  QEN_CHAR_SETTER(Bool, BoolAt124)
  QEN_CHAR_SETTER(Bool, BoolAt132)
  QEN_CHAR_SETTER(Code5, FigureStyle)
  QEN_CHAR_SETTER(Bool, BoolAt224)
  QEN_CHAR_SETTER(Paint, FillColor)
  QEN_CHAR_SETTER(Bool, FillOn)
  QEN_CHAR_SETTER(Bool, BoolAt948)
  QEN_CHAR_SETTER(Bool, FillOverprint)
  QEN_CHAR_SETTER(Paint, StrokeColor)
  QEN_CHAR_SETTER(Bool, StrokeOn)
  QEN_CHAR_SETTER(Bool, BoolAt952)
  QEN_CHAR_SETTER(Bool, StrokeOverprint)
  QEN_CHAR_SETTER(Bool, BoolAt244)
  QEN_CHAR_SETTER(Paint, PaintAt972)
  QEN_CHAR_SETTER(Bool, BoolAt976)
  QEN_CHAR_SETTER(Code1xx, LineCapType)
  QEN_CHAR_SETTER(Code1xx, LineJoinType)
  QEN_CHAR_SETTER(Real, RealAt264)
  QEN_CHAR_SETTER(Real, RealAt268)
  QEN_CHAR_SETTER(Real, RealAt272)
  QEN_CHAR_SETTER(RealList, RealArrayAt276)
  QEN_CHAR_SETTER(Table, TableCodeAt160)

  QEN_CHAR_CLEAR(Font, Font)
  QEN_CHAR_CLEAR(Real, RealAt24)
  QEN_CHAR_CLEAR(Real, RealAt28)
  QEN_CHAR_CLEAR(Real, RealAt32)
  QEN_CHAR_CLEAR(Bool, BoolAt36)
  QEN_CHAR_CLEAR(Real, RealAt40)
  QEN_CHAR_CLEAR(Int, IntAt44)
  QEN_CHAR_CLEAR(Real, RealAt48)
  QEN_CHAR_CLEAR(Angle, AngleAt52)
  QEN_CHAR_CLEAR(Code4, Code4At56)
  QEN_CHAR_CLEAR(Code4, FontCapsOption)
  QEN_CHAR_CLEAR(Code3, FontBaselineOption)
  QEN_CHAR_CLEAR(Code5, FontOpenTypePositionOption)
  QEN_CHAR_CLEAR(Code3, StrikethroughPosition)
  QEN_CHAR_CLEAR(Code3, UnderlinePosition)
  QEN_CHAR_CLEAR(Real, RealAt80)
  QEN_CHAR_CLEAR(Bool, BoolAt84)
  QEN_CHAR_CLEAR(Bool, BoolAt88)
  QEN_CHAR_CLEAR(Bool, BoolAt92)
  QEN_CHAR_CLEAR(Bool, BoolAt96)
  QEN_CHAR_CLEAR(Bool, BoolAt100)
  QEN_CHAR_CLEAR(Bool, BoolAt104)
  QEN_CHAR_CLEAR(Bool, BoolAt108)
  QEN_CHAR_CLEAR(Bool, BoolAt112)
  QEN_CHAR_CLEAR(Bool, BoolAt116)
  QEN_CHAR_CLEAR(Bool, BoolAt120)
  QEN_CHAR_CLEAR(Bool, BoolAt124)
  QEN_CHAR_CLEAR(Bool, BoolAt132)
  QEN_CHAR_CLEAR(Code5, FigureStyle)
  QEN_CHAR_CLEAR(Bool, BoolAt224)
  QEN_CHAR_CLEAR(Paint, FillColor)
  QEN_CHAR_CLEAR(Paint, StrokeColor)
  QEN_CHAR_CLEAR(Bool, FillOn)
  QEN_CHAR_CLEAR(Bool, BoolAt948)
  QEN_CHAR_CLEAR(Bool, StrokeOn)
  QEN_CHAR_CLEAR(Bool, BoolAt952)
  QEN_CHAR_CLEAR(Bool, BoolAt244)
  QEN_CHAR_CLEAR(Bool, FillOverprint)
  QEN_CHAR_CLEAR(Bool, StrokeOverprint)
  QEN_CHAR_CLEAR(Paint, PaintAt972)
  QEN_CHAR_CLEAR(Bool, BoolAt976)
  QEN_CHAR_CLEAR(Code1xx, LineCapType)
  QEN_CHAR_CLEAR(Code1xx, LineJoinType)
  QEN_CHAR_CLEAR(Real, RealAt264)
  QEN_CHAR_CLEAR(Real, RealAt268)
  QEN_CHAR_CLEAR(Real, RealAt272)
  QEN_CHAR_CLEAR(RealList, RealArrayAt276)
  QEN_CHAR_CLEAR(Table, TableCodeAt160)
};

QEN_DECLARE_TEXT_BUILDER(TextCharFeatures)

}  // namespace core
}  // namespace qen

#undef QEN_CHAR_GETTER
#undef QEN_CHAR_SETTER
#undef QEN_CHAR_CLEAR
