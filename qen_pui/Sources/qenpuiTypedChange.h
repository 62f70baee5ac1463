// What one key typed into a text did (a character, Backspace or Delete), in UTF-8 bytes.
#pragma once

#include <cstddef>
#include <string>

namespace qen {
namespace pui {

// `removed` bytes at `start` of a text `length` bytes long replaced by `typed`.
struct TypedChange {
  size_t start = 0;
  size_t removed = 0;
  size_t length = 0;
  std::string typed;
};

}  // namespace pui
}  // namespace qen
