// Private data behind the public current-document queries, owned by the public application handle.
#pragma once

namespace qen {
namespace core {

struct __IntCurrDocData {
  virtual ~__IntCurrDocData() = default;
};

}  // namespace core
}  // namespace qen
