// The artboards of the current document, by index into the host's artboard list. Bounds and ruler
// origin are in artboard coordinates, scaled by the current document's scale.
#pragma once

#include <cstdint>
#include <memory>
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

// A properties object: initialised, filled with those of the artboard at an index (from a fresh
// list, released at once) unless the index is negative, and always disposed of with the holder.
class ArtboardProperties {
 public:
  ArtboardProperties(const AIArtboardSuite& suite, int32_t index);
  ~ArtboardProperties();
  ArtboardProperties(const ArtboardProperties&) = delete;
  ArtboardProperties& operator=(const ArtboardProperties&) = delete;

  // The initialised object, null when the host made none.
  HostArtboardProperties get() const { return properties_; }
  // Null unless the host filled it.
  HostArtboardProperties filled() const { return filled_ ? properties_ : nullptr; }

 private:
  const AIArtboardSuite& suite_;
  HostArtboardProperties properties_ = nullptr;
  bool filled_ = false;
};

class Artboard {
 public:
  // Any index is accepted; the host answers for whatever artboard it lists there.
  explicit Artboard(int32_t index);
  virtual ~Artboard();
  Artboard(const Artboard&) = delete;
  Artboard& operator=(const Artboard&) = delete;

  // A valid artboard of the same index, owned by the caller.
  virtual Artboard* clone() const;
  virtual int32_t index() const;
  // The artboard's properties, filled unless the artboard is invalid; null without the suite.
  virtual std::unique_ptr<ArtboardProperties> properties() const;
  // Removes the artboard from the document; the artboard is invalid afterwards.
  virtual bool dispose();
  virtual bool isSameArtboard(const Artboard* other) const;
  // An empty rectangle when invalid or when the host cannot say.
  virtual ArtboardRect bounds() const;
  virtual void setBounds(const ArtboardRect& bounds);
  // The host's point as it stands (no change of sign); (0, 0) when the host cannot say.
  virtual ArtboardPoint rulerOrigin() const;
  virtual void setRulerOrigin(const ArtboardPoint& origin);
  // Empty when the host cannot say.
  virtual std::string name() const;
  virtual void setName(const std::string& name);
  // Whether the host's active index is this one.
  virtual bool isActive() const;

  bool isValid() const { return valid_; }

 private:
  bool valid_ = true;
  int32_t index_;
};

}  // namespace aip
}  // namespace qen
