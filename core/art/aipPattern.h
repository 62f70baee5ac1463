// The framework's objects over one host pattern, through "AI Pattern Suite", and over one symbol,
// a pattern handle whose art is placed as instances, through "AI Symbol Suite". Disposing of one
// clears its valid flag; an invalid object answers neutrally without calling the host.
#pragma once

#include <cstdint>
#include <string>

#include "core/geometry/aipArtboardPoint.h"
#include "core/geometry/aipArtboardRect.h"
#include "platform/host/HostArtColor.h"

namespace qen {
namespace aip {

class Art;

class Pattern {
 public:
  explicit Pattern(HostPatternHandle handle);
  Pattern(const Pattern& other);
  virtual ~Pattern();
  Pattern& operator=(const Pattern&) = delete;

  virtual HostPatternHandle hostHandle() const { return handle_; }
  // A new copy (flag and handle), owned by the caller.
  virtual Pattern* clone() const;
  virtual bool dispose();
  virtual bool isValid();
  // A PatternKind (core/art/Pattern.h), asked of the host's entries.
  virtual int32_t patternKind() const;
  // A new art owned by the caller, null on failure.
  virtual Art* art() const;
  virtual void setArt(const Art* art);
  virtual std::string name() const;
  virtual void setName(const std::string& name);
  // Scaled to the current document; the default rectangle on failure.
  virtual ArtboardRect tileBounds() const;
  // Pass-throughs: "AI Pattern Suite" +68 (non-zero true) and +60 (0 true).
  bool hostEntry68() const;
  bool hostEntry60() const;

 protected:
  bool valid_ = true;
  HostPatternHandle handle_;
};

class Symbol : public Pattern {
 public:
  explicit Symbol(HostPatternHandle handle);
  Symbol(const Symbol& other);

  Pattern* clone() const override;
  bool dispose() override;
  bool isValid() override;
  Art* art() const override;
  void setArt(const Art* art) override;
  // A new instance centred on `point` (artboard coordinates of the current document), placed by a
  // host paint order against `prep` (null: none); a new art owned by the caller, null on failure.
  virtual Art* placeInstance(const ArtboardPoint& point, int16_t paintOrder, const Art* prep) const;
  // Pass-throughs: "AI Symbol Suite" +208 (non-zero true) and +192 (0 true).
  bool hostEntry208() const;
  bool hostEntry192(const Art* art) const;
};

}  // namespace aip
}  // namespace qen
