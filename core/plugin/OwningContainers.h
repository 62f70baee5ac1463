// Emptying the framework's containers that own what their values point to.
#pragma once

#include "core/plugin/Containers.h"

namespace qen {
namespace utils {

// Empties a map or vector that owns what its values point to, deleting each.
template <class K, class V>
void deleteValues(Map<K, V*>& map) {
  for (auto& entry : map.items()) delete entry.second;  // the map is the values' one owner
  map.clear();
}
template <class T>
void deleteValues(Vector<T*>& vector) {
  for (T* value : vector.items()) delete value;  // the vector is the values' one owner
  vector.clear();
}

}  // namespace utils
}  // namespace qen
