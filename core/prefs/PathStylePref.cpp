/*
 * Converts a path style, and the map that goes with it, to and from a stored dictionary. The fill
 * and stroke parts go into nested dictionaries, written and read through their own style views.
 * The flags go through the key tables, and the style's resolution is stored as a real. The two
 * macro lines build the view classes on top of these four functions.
 */
#include "core/prefs/PathStylePref.h"

#include "core/prefs/StyleMembers.h"

namespace qen {
namespace core {

using namespace stylemembers;

namespace {

// The map's keys are the style's keys with Kn added, and in the map the resolution is also a flag.
const Flag<PathStyle> kFlags[] = {
    {"__uf", &PathStyle::fillPaint}, {"__us", &PathStyle::strokePaint}, {"__eo", &PathStyle::evenOdd}};
const Flag<PathStyle::Map> kMapFlags[] = {{"__ufKn", &PathStyle::Map::fillPaint},
                                          {"__usKn", &PathStyle::Map::strokePaint},
                                          {"__eoKn", &PathStyle::Map::evenOdd},
                                          {"__resKn", &PathStyle::Map::resolution}};

void writeStyle(Dictionary& d, const PathStyle& style) {
  // replaceNested deletes the old member first, so rewriting a style never leaves the old nested
  // dictionary beside the new one.
  replaceNested<FillStylePref>(d, "__f", style.fill);
  replaceNested<StrokeStylePref>(d, "__s", style.stroke);
  setFlags(d, style, kFlags);
  setReal(d, "__res", style.resolution);
}

void readStyle(const Dictionary& d, PathStyle& style) {
  // Each missing or mistyped member leaves its field as it was, so value() returns the blank
  // style's field for it.
  getNested<FillStylePref>(d, "__f", style.fill);
  getNested<StrokeStylePref>(d, "__s", style.stroke);
  getFlags(d, style, kFlags);
  getReal(d, "__res", style.resolution);
}

void writeStyle(Dictionary& d, const PathStyle::Map& map) {
  replaceNested<FillStyleMapPref>(d, "__fKn", map.fill);
  replaceNested<StrokeStyleMapPref>(d, "__sKn", map.stroke);
  setFlags(d, map, kMapFlags);
}

void readStyle(const Dictionary& d, PathStyle::Map& map) {
  getNested<FillStyleMapPref>(d, "__fKn", map.fill);
  getNested<StrokeStyleMapPref>(d, "__sKn", map.stroke);
  getFlags(d, map, kMapFlags);
}

}  // namespace

QEN_DEFINE_STYLE_PREF(PathStylePref, PathStyle, PathStylePrefType)
QEN_DEFINE_STYLE_PREF(PathStyleMapPref, PathStyle::Map, PathStyleMapPrefType)

}  // namespace core
}  // namespace qen
