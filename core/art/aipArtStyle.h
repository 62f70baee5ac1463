// The framework's object over one host art style, through "AI Art Style Suite". An invalid
// object answers neutrally without calling the host.
#pragma once

#include <cstdint>
#include <string>

#include "platform/host/AIArtStyleSuite.h"

namespace qen {
namespace aip {

class ArtStyle {
 public:
  explicit ArtStyle(HostArtStyleHandle handle);
  virtual ~ArtStyle();
  ArtStyle(const ArtStyle&) = delete;
  ArtStyle& operator=(const ArtStyle&) = delete;

  virtual HostArtStyleHandle hostHandle() const { return handle_; }
  virtual bool isValid();
  // "" for a style the host reports as unnamed.
  virtual std::string name() const;
  virtual void setName(const std::string& name);
  // The host's flags mapped to the public bits (at most 0xFFF).
  virtual int32_t styleFlags() const;
  // 10 or 20, 0 otherwise or on failure.
  virtual int32_t styleType() const;
  // Pass-through: "AI Art Style Suite" +32, non-zero true; true when it cannot be asked.
  bool hostEntry32() const;

 private:
  bool valid_ = true;
  HostArtStyleHandle handle_;
};

}  // namespace aip
}  // namespace qen
