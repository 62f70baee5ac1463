// The path view of an implementation art. Only its path style is read here; the art keeps its
// host handle after disposal, so the host is still asked with it.
#pragma once

#include "platform/host/AIPathStyleSuite.h"

namespace qen {
namespace aip {

class Art;

class ArtPath {
 public:
  // Borrows the art. Acquires the path style and path suites when not yet held.
  explicit ArtPath(const Art* art);
  virtual ~ArtPath();
  ArtPath(const ArtPath&) = delete;
  ArtPath& operator=(const ArtPath&) = delete;

  // The host's record, stroke width in document units; what the host does not fill keeps the
  // prepared values (no paint, none colours, resolution 800).
  virtual HostPathStyle pathStyle() const;
  // Measures in document units (the area signed as the host gives it); 0 when the host fails.
  virtual int16_t segmentCount() const;
  virtual bool isClosed() const;
  virtual double area() const;
  virtual double length() const;

 private:
  const Art* art_;
};

}  // namespace aip
}  // namespace qen
