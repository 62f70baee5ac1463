// How the public feature handles read and write the values their holders hand over: plain values
// as they are, small engine enumerations as framework codes.
#pragma once

#include <cstdint>
#include <vector>

namespace qen {
namespace core {
namespace textfeatures {

// Values that cross as they are: the holder's own forms.
struct Plain {
  template <class Out, class Read>
  static bool get(Out& out, Read read) {
    return read(out);
  }
  template <class In, class Write>
  static void set(const In& value, Write write) {
    write(value);
  }
};

// Framework codes over small engine enumerations; written only when assigned.
template <int32_t (*fromHost)(int32_t), int32_t (*toHost)(int32_t)>
struct Coded {
  template <class Read>
  static bool get(int32_t& out, Read read) {
    int32_t value = 0;
    if (!read(value)) return false;
    out = fromHost(value);
    return true;
  }
  template <class Write>
  static void set(int32_t code, Write write) {
    write(toHost(code));
  }
};

// Inspected values: as they come, or each as its framework code.
template <class Values>
Values same(Values values) {
  return values;
}
template <int32_t (*fromHost)(int32_t)>
std::vector<int32_t> codes(std::vector<int32_t> values) {
  for (int32_t& value : values) value = fromHost(value);
  return values;
}

}  // namespace textfeatures
}  // namespace core
}  // namespace qen
