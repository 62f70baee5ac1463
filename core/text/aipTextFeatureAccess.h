// How the feature holders read and write a value through a wrapper's flagged getter and setter.
#pragma once

namespace qen {
namespace aip {
namespace textfeatures {

// Values the engine hands over as they are.
struct PlainAccess {
  template <class Out, class Get>
  static bool get(Out& out, Get get) {
    bool assigned = false;
    out = get(&assigned);
    return assigned;
  }
  template <class In, class Set>
  static void set(const In& value, Set set) {
    set(value);
  }
};

}  // namespace textfeatures
}  // namespace aip
}  // namespace qen
