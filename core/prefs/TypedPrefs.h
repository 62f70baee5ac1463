// The typed get / get-or-create operations that the preferences document and the dictionary
// preference share, declared from one list of kinds in their order.
#pragma once

#include <memory>
#include <string>

#include "core/plugin/Containers.h"
#include "core/prefs/PathStylePref.h"
#include "core/prefs/ScalarPref.h"
#include "core/prefs/StylePref.h"
#include "core/prefs/ValuePref.h"

namespace qen {
namespace core {

class ArrayPref;
class DictionaryPref;

// The optional member list of a new container; null entries are allowed.
using PrefList = utils::Vector<std::shared_ptr<PrefData>>;

}  // namespace core
}  // namespace qen

// VALUE(Kind, host getter, default parameter), STYLE(Kind, default), CONTAINER(Kind), NUMBER(),
// FONT(): every kind with its rule, in slot order.
#define QEN_TYPED_PREF_KINDS(VALUE, STYLE, CONTAINER, NUMBER, FONT) \
  CONTAINER(Array) \
  VALUE(ArtboardPoint, artboardPoint, const ArtboardPoint&) \
  VALUE(ArtboardRect, artboardRect, const ArtboardRect&) \
  VALUE(ArtColor, artColor, const ArtColor&) \
  VALUE(Bool, bool, bool) \
  VALUE(Color, color, const Color&) \
  STYLE(DashStyle, const DashStyle&) \
  STYLE(DashStyleMap, const DashStyle::Map&) \
  CONTAINER(Dictionary) \
  STYLE(FillStyle, const FillStyle&) \
  STYLE(FillStyleMap, const FillStyle::Map&) \
  FONT() \
  VALUE(TransformMatrix, matrix, const TransformMatrix&) \
  NUMBER() \
  STYLE(PathStyle, const PathStyle&) \
  STYLE(PathStyleMap, const PathStyle::Map&) \
  VALUE(Point, point, const Point&) \
  VALUE(Rect, rect, const Rect&) \
  VALUE(Size, size, const Size&) \
  VALUE(String, string, const std::string&) \
  STYLE(StrokeStyle, const StrokeStyle&) \
  STYLE(StrokeStyleMap, const StrokeStyle::Map&)

// QEN_TYPED_PREF_WHERE is the type that picks a member: a key or an index.
#define QEN_TYPED_PREF_DECLARE_GET(Kind) \
  virtual bool get##Kind##Pref(QEN_TYPED_PREF_WHERE where, Kind##Pref& out) const;
#define QEN_TYPED_PREF_DECLARE_VALUE(Kind, getter, Param) \
  QEN_TYPED_PREF_DECLARE_GET(Kind) \
  virtual bool getOrCreate##Kind##Pref(QEN_TYPED_PREF_WHERE where, Param value, Kind##Pref& out);
#define QEN_TYPED_PREF_DECLARE_STYLE(Kind, Param) QEN_TYPED_PREF_DECLARE_VALUE(Kind, , Param)
#define QEN_TYPED_PREF_DECLARE_CONTAINER(Kind) QEN_TYPED_PREF_DECLARE_VALUE(Kind, , const PrefList*)
#define QEN_TYPED_PREF_DECLARE_NUMBER() \
  QEN_TYPED_PREF_DECLARE_GET(Number) \
  virtual bool getOrCreateNumberPref(QEN_TYPED_PREF_WHERE where, int64_t value, NumberPref& out); \
  virtual bool getOrCreateNumberPref(QEN_TYPED_PREF_WHERE where, double value, NumberPref& out);
// A new font member holds the font (the host's default font for an empty one) and the size.
#define QEN_TYPED_PREF_DECLARE_FONT() \
  QEN_TYPED_PREF_DECLARE_GET(Font) \
  virtual bool getOrCreateFontPref(QEN_TYPED_PREF_WHERE where, const Font& value, double size, FontPref& out);

// get…: `out` shares a view of the member when it is of the kind; otherwise false and `out`
// unchanged. getOrCreate…: the same, making a member that holds the default when there is none of
// the kind; when the place holds another kind, a plain value or container binds `out` to the new
// value (which a dictionary leaves outside, and an array inserts before the other element), and a
// style gives false.
#define QEN_DECLARE_TYPED_PREFS() \
  QEN_TYPED_PREF_KINDS(QEN_TYPED_PREF_DECLARE_VALUE, QEN_TYPED_PREF_DECLARE_STYLE, QEN_TYPED_PREF_DECLARE_CONTAINER, \
                       QEN_TYPED_PREF_DECLARE_NUMBER, QEN_TYPED_PREF_DECLARE_FONT)
