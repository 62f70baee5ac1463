// The public handle of a unique id the host gives an art object: a document-wide identity that
// survives edits and can be stored in dictionaries and arrays to name the art. Handles of one host
// unique id share one counted holder; a handle made while no document is open is empty.
#pragma once

#include <string>

#include "platform/host/HostTypes.h"

namespace qen {
namespace aip {
class UID;
}  // namespace aip
namespace core {

class Art;

class UID {
 public:
  UID() = default;
  UID(const UID& other);
  virtual ~UID();

  virtual UID& operator=(const UID& other);
  virtual bool operator==(const UID& other) const;
  virtual bool operator!=(const UID& other) const;
  virtual _AIUID* hostUID() const;
  virtual bool isEmpty() const;
  // A new handle of the art the unique id names, owned by the caller; null when there is none.
  virtual Art* art() const;
  // The name with the host's escapes turned back; empty for an empty handle.
  virtual std::string name() const;

  aip::UID* holder = nullptr;

 private:
  friend UID makeUID(aip::UID* holder);
  explicit UID(aip::UID* holder);
};

// Framework-internal: the handle of the holder registered for `holder`'s host reference (empty
// while no document is open). The holder passed in keeps its counts.
UID makeUID(aip::UID* holder);

}  // namespace core
}  // namespace qen
