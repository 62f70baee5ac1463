/*
 * Wraps one host art style handle and answers its name, flags and type through the host's art
 * style suite. Each method fetches the suite again and answers a neutral value (empty name, 0, or
 * true for the simple-style query) when the object is marked invalid or the suite is missing.
 * valid_ is assigned only in isValid and is never set back to true, so a style found invalid once
 * stays invalid.
 */
#include "core/art/aipArtStyle.h"

#include "core/host/HostString.h"
#include "core/host/SuitePointers.h"

namespace qen {
namespace aip {

namespace {

// X(host bit, public bit)
#define QEN_ART_STYLE_FLAGS(X) \
  X(0x1, 0x1) \
  X(0x2, 0x2) \
  X(0x4, 0x4) \
  X(0x8, 0x8) \
  X(0x10, 0x10) \
  X(0x20, 0x20) \
  X(0x100, 0x40) \
  X(0x200, 0x80) \
  X(0x40, 0x100) \
  X(0x80, 0x200) \
  X(0x10000, 0x400) \
  X(0x20000, 0x800)

// The six low bits pass through unchanged and the rest move: host 0x40/0x80 swap places with
// 0x100/0x200, and 0x10000/0x20000 become 0x400/0x800. Host bits not in the table are dropped.
// Example: host 0x10041 gives 0x1 | 0x100 | 0x400 = 0x501.
int32_t publicStyleFlags(int32_t host) {
  int32_t flags = 0;
#define QEN_MAP_STYLE_FLAG(hostBit, publicBit) \
  if (host & (hostBit)) flags |= (publicBit);
  QEN_ART_STYLE_FLAGS(QEN_MAP_STYLE_FLAG)
#undef QEN_MAP_STYLE_FLAG
  return flags;
}

#undef QEN_ART_STYLE_FLAGS

}  // namespace

ArtStyle::ArtStyle(HostArtStyleHandle handle) : handle_(handle) {
  hostSuite<AIArtStyleSuite>();
  hostSuite<AIUnicodeStringSuite>();
}

ArtStyle::~ArtStyle() {}

bool ArtStyle::isValid() {
  const AIArtStyleSuite* suite = hostSuite<AIArtStyleSuite>();
  if (!valid_) return false;
  valid_ = suite && suite->ValidateArtStyle(handle_) != 0;
  return valid_;
}

std::string ArtStyle::name() const {
  const AIArtStyleSuite* suite = hostSuite<AIArtStyleSuite>();
  if (!valid_ || !suite) return "";
  HostString name = HostString::fromBytes("", 0);
  uint8_t isDefault = 1;
  // isDefault starts at 1, so the name counts as unnamed unless the host writes zero there.
  if (!QEN_HOST_CALL(suite, GetArtStyleName, handle_, name.handle(), &isDefault) || isDefault) return "";
  return hostStringToUtf8(name);
}

void ArtStyle::setName(const std::string& name) {
  const AIArtStyleSuite* suite = hostSuite<AIArtStyleSuite>();
  if (valid_ && suite) QEN_HOST_CALL(suite, SetArtStyleName, handle_, utf8ToHostString(name).handle());
}

int32_t ArtStyle::styleFlags() const {
  const AIArtStyleSuite* suite = hostSuite<AIArtStyleSuite>();
  return valid_ && suite ? publicStyleFlags(suite->GetArtStyleFlags(handle_, -1)) : 0;
}

int32_t ArtStyle::styleType() const {
  const AIArtStyleSuite* suite = hostSuite<AIArtStyleSuite>();
  int16_t type = 0;
  if (!valid_ || !suite || !QEN_HOST_CALL(suite, GetArtStyleType, handle_, &type)) return 0;
  // Host type 1 becomes 10 and type 2 becomes 20; any other type becomes 0.
  return type == 1 ? 10 : type == 2 ? 20 : 0;
}

bool ArtStyle::hostEntry32() const {
  const AIArtStyleSuite* suite = hostSuite<AIArtStyleSuite>();
  return !valid_ || !suite || suite->IsSimpleArtStyle(handle_) != 0;
}

}  // namespace aip
}  // namespace qen
