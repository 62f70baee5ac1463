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

// VALUE(Kind, get, get-or-create, host getter, default parameter), STYLE(Kind, get, get-or-create,
// default), CONTAINER(Kind, get, get-or-create), NUMBER(), FONT(): every kind with its rule, in slot
// order.
#define QEN_TYPED_PREF_KINDS(VALUE, STYLE, CONTAINER, NUMBER, FONT) \
  CONTAINER(Array, getArrayPref, getOrCreateArrayPref) \
  VALUE(ArtboardPoint, getArtboardPointPref, getOrCreateArtboardPointPref, artboardPoint, const ArtboardPoint&) \
  VALUE(ArtboardRect, getArtboardRectPref, getOrCreateArtboardRectPref, artboardRect, const ArtboardRect&) \
  VALUE(ArtColor, getArtColorPref, getOrCreateArtColorPref, artColor, const ArtColor&) \
  VALUE(Bool, getBoolPref, getOrCreateBoolPref, bool, bool) \
  VALUE(Color, getColorPref, getOrCreateColorPref, color, const Color&) \
  STYLE(DashStyle, getDashStylePref, getOrCreateDashStylePref, const DashStyle&) \
  STYLE(DashStyleMap, getDashStyleMapPref, getOrCreateDashStyleMapPref, const DashStyle::Map&) \
  CONTAINER(Dictionary, getDictionaryPref, getOrCreateDictionaryPref) \
  STYLE(FillStyle, getFillStylePref, getOrCreateFillStylePref, const FillStyle&) \
  STYLE(FillStyleMap, getFillStyleMapPref, getOrCreateFillStyleMapPref, const FillStyle::Map&) \
  FONT() \
  VALUE(TransformMatrix, getTransformMatrixPref, getOrCreateTransformMatrixPref, matrix, const TransformMatrix&) \
  NUMBER() \
  STYLE(PathStyle, getPathStylePref, getOrCreatePathStylePref, const PathStyle&) \
  STYLE(PathStyleMap, getPathStyleMapPref, getOrCreatePathStyleMapPref, const PathStyle::Map&) \
  VALUE(Point, getPointPref, getOrCreatePointPref, point, const Point&) \
  VALUE(Rect, getRectPref, getOrCreateRectPref, rect, const Rect&) \
  VALUE(Size, getSizePref, getOrCreateSizePref, size, const Size&) \
  VALUE(String, getStringPref, getOrCreateStringPref, string, const std::string&) \
  STYLE(StrokeStyle, getStrokeStylePref, getOrCreateStrokeStylePref, const StrokeStyle&) \
  STYLE(StrokeStyleMap, getStrokeStyleMapPref, getOrCreateStrokeStyleMapPref, const StrokeStyle::Map&)

// QEN_TYPED_PREF_WHERE is the type that picks a member: a key or an index.
#define QEN_TYPED_PREF_DECLARE_GET(Kind, get) virtual bool get(QEN_TYPED_PREF_WHERE where, Kind##Pref& out) const;
#define QEN_TYPED_PREF_DECLARE_VALUE(Kind, get, getOrCreate, getter, Param) \
  QEN_TYPED_PREF_DECLARE_GET(Kind, get) \
  virtual bool getOrCreate(QEN_TYPED_PREF_WHERE where, Param value, Kind##Pref& out);
#define QEN_TYPED_PREF_DECLARE_STYLE(Kind, get, getOrCreate, Param) \
  QEN_TYPED_PREF_DECLARE_VALUE(Kind, get, getOrCreate, , Param)
#define QEN_TYPED_PREF_DECLARE_CONTAINER(Kind, get, getOrCreate) \
  QEN_TYPED_PREF_DECLARE_VALUE(Kind, get, getOrCreate, , const PrefList*)
#define QEN_TYPED_PREF_DECLARE_NUMBER() \
  QEN_TYPED_PREF_DECLARE_GET(Number, getNumberPref) \
  virtual bool getOrCreateNumberPref(QEN_TYPED_PREF_WHERE where, int64_t value, NumberPref& out); \
  virtual bool getOrCreateNumberPref(QEN_TYPED_PREF_WHERE where, double value, NumberPref& out);
// A new font member holds the font (the host's default font for an empty one) and the size.
#define QEN_TYPED_PREF_DECLARE_FONT() \
  QEN_TYPED_PREF_DECLARE_GET(Font, getFontPref) \
  virtual bool getOrCreateFontPref(QEN_TYPED_PREF_WHERE where, const Font& value, double size, FontPref& out);

// get…: `out` shares a view of the member when it is of the kind; otherwise false and `out`
// unchanged. getOrCreate…: the same, making a member that holds the default when there is none of
// the kind; when the place holds another kind, a plain value or container binds `out` to the new
// value (which a dictionary leaves outside, and an array inserts before the other element), and a
// style gives false.
#define QEN_DECLARE_TYPED_PREFS() \
  QEN_TYPED_PREF_KINDS(QEN_TYPED_PREF_DECLARE_VALUE, QEN_TYPED_PREF_DECLARE_STYLE, QEN_TYPED_PREF_DECLARE_CONTAINER, \
                       QEN_TYPED_PREF_DECLARE_NUMBER, QEN_TYPED_PREF_DECLARE_FONT)
