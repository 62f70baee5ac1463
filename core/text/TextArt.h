// The text view of a public art record: where clients enter the text model from the document.
#pragma once

#include <memory>

#include "core/text/TextRange.h"

namespace qen {
namespace core {

struct __IntArtData;

class TextArt {
 public:
  // Borrows the record unless `owns` is set afterwards.
  explicit TextArt(__IntArtData* record) : data(record) {}
  ~TextArt();
  TextArt(const TextArt&) = delete;
  TextArt& operator=(const TextArt&) = delete;

  // A new range over the text of the art's frame; null when the art shows no text.
  std::unique_ptr<TextRange> textRange() const;

  __IntArtData* data;
  // Set by whoever hands the view a record of its own: the view then deletes it.
  bool owns = false;
};

}  // namespace core
}  // namespace qen
