// Views of a whole path style and of its map, stored as plain dictionaries nesting a stored fill
// style and a stored stroke style (or their maps) beside four plain members. Over anything but a
// dictionary (or none) `value` gives the default path style or the map with every flag false and
// `setValue` stores nothing.
#pragma once

#include "core/prefs/StylePref.h"

namespace qen {
namespace core {

class PathStylePref : public PrefData {
  QEN_DECLARE_STYLE_PREF(PathStylePref, PathStyle)
};

class PathStyleMapPref : public PrefData {
  QEN_DECLARE_STYLE_PREF(PathStyleMapPref, PathStyle::Map)
};

}  // namespace core
}  // namespace qen
