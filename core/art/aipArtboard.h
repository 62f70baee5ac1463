// The artboards of the current document, by index into the host's artboard list. Bounds and ruler
// origin are in artboard coordinates, scaled by the current document's scale.
#pragma once

#include <cstdint>
#include <string>

#include "core/geometry/aipArtboardPoint.h"
#include "core/geometry/aipArtboardRect.h"
#include "platform/host/AIArtboardSuite.h"

namespace qen {
namespace aip {

// The current document's artboard list, fetched for one operation and released with the holder.
class ArtboardList {
 public:
  ArtboardList();
  ~ArtboardList();
  ArtboardList(const ArtboardList&) = delete;
  ArtboardList& operator=(const ArtboardList&) = delete;

  // Null when the host gave no list.
  HostArtboardList get() const { return list_; }
  // Each false, with `out` untouched, when there is no list or the host fails.
  bool count(int32_t& out) const;
  bool activeIndex(int32_t& out) const;

 private:
  HostArtboardList list_ = nullptr;
};

class Artboard {
 public:
  // Any index is accepted; the host answers for whatever artboard it lists there.
  explicit Artboard(int32_t index);
  virtual ~Artboard();
  Artboard(const Artboard&) = delete;
  Artboard& operator=(const Artboard&) = delete;

  virtual int32_t index() const;
  // An empty rectangle when the host cannot say.
  virtual ArtboardRect bounds() const;
  // The host's point as it stands (no change of sign); (0, 0) when the host cannot say.
  virtual ArtboardPoint rulerOrigin() const;
  // Empty when the host cannot say.
  virtual std::string name() const;

 private:
  int32_t index_;
};

}  // namespace aip
}  // namespace qen
