// The public handle of an artboard of the current document. Handles made for one artboard index
// share one record, registered in the plug-in's artboard registry under the index: the record
// serves whatever artboard the host lists at that index.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/geometry/ArtboardPoint.h"
#include "core/geometry/ArtboardRect.h"
#include "core/plugin/Counted.h"

namespace qen {
namespace aip {
class Artboard;
}
namespace core {

class Art;

struct __IntArtboardData {
  static constexpr int32_t kUnregistered = -2;

  __IntArtboardData() = default;
  virtual ~__IntArtboardData();
  __IntArtboardData(const __IntArtboardData&) = delete;
  __IntArtboardData& operator=(const __IntArtboardData&) = delete;

  utils::RefCount count;
  int32_t key = kUnregistered;
  aip::Artboard* artboard = nullptr;
};

class Artboard {
 public:
  Artboard(const Artboard& other);
  virtual ~Artboard();

  virtual Artboard& operator=(const Artboard& other);
  virtual bool isEmpty() const;
  // Whether the host has properties for the artboard.
  virtual bool hasProperties() const;
  // Removes the artboard from the document.
  virtual bool dispose();
  // The same index, or both empty.
  virtual bool operator==(const Artboard& other) const;
  virtual bool operator!=(const Artboard& other) const;
  // In artboard coordinates and document units; zero values when empty or when the host cannot say.
  virtual ArtboardRect bounds() const;
  virtual void setBounds(const ArtboardRect& bounds);
  virtual ArtboardPoint rulerOrigin() const;
  virtual void setRulerOrigin(const ArtboardPoint& origin);
  virtual std::string name() const;
  virtual void setName(const std::string& name);
  virtual bool isActive() const;
  // The art of the current document whose bounds meet the artboard's (edges included): groups that
  // meet it are searched, other art is taken whole; layers in order, art depth-first.
  virtual std::vector<std::shared_ptr<Art>> touchingArt() const;

  __IntArtboardData* data = nullptr;

 private:
  friend Artboard makeArtboard(aip::Artboard*& artboard);
  // Takes `artboard` over: shares the record registered for its index or registers a new one.
  explicit Artboard(aip::Artboard*& artboard);

  aip::Artboard* impl() const;
};

// Framework-internal: the handle of an implementation artboard, taken over.
Artboard makeArtboard(aip::Artboard*& artboard);

}  // namespace core
}  // namespace qen
