// The text view of a public art record: where clients enter the text model from the document.
#pragma once

#include <memory>
#include <vector>

#include "core/text/TextRange.h"

namespace qen {
namespace aip {
class TextArt;
}  // namespace aip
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

// A public view over a new art record of its own for the art of the view's frame, asked of the
// host afresh; null when the host names none. The implementation view is deleted.
std::unique_ptr<TextArt> textArtOfView(aip::TextArt* view);
// The same for each view of a list, in order; the views and the list are deleted.
std::vector<std::shared_ptr<TextArt>> textArtsOfViews(utils::Vector<aip::TextArt*>* views);

}  // namespace core
}  // namespace qen
