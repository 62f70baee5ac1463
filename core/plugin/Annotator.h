// A host annotator: draws transient marks over the artwork of the document views. The handles of
// one annotator share one record, registered in the core globals' annotator registry under the host
// annotator handle, which owns the implementation annotator. A handle reaches the host only through
// `makeAnnotator`; a default handle is empty.
#pragma once

#include <cstdint>
#include <string>

#include "core/plugin/Callback.h"
#include "core/plugin/Counted.h"
#include "platform/host/HostTypes.h"

namespace qen {
namespace aip {
class Annotator;
}
namespace core {

struct __IntAnnotatorData {
  __IntAnnotatorData() = default;
  // Ends the implementation annotator: its host annotator goes inactive and it is deleted.
  virtual ~__IntAnnotatorData();
  __IntAnnotatorData(const __IntAnnotatorData&) = delete;
  __IntAnnotatorData& operator=(const __IntAnnotatorData&) = delete;

  utils::RefCount count;
  // The registry key; null for an empty handle.
  HostAnnotatorHandle key = nullptr;
  aip::Annotator* annotator = nullptr;
};

class Annotator {
 public:
  Annotator();
  Annotator(const Annotator& other);
  virtual ~Annotator();

  virtual Annotator& operator=(const Annotator& other);
  // Handles of one host annotator are equal, and so are two empty ones.
  virtual bool operator==(const Annotator& other) const;
  virtual bool operator!=(const Annotator& other) const;
  virtual bool isEmpty() const;
  // Ends the host annotator for every handle sharing it; they are all empty afterwards.
  virtual void removeFromHost();
  virtual HostAnnotatorHandle hostHandle() const;
  virtual std::string name() const;
  virtual bool isActive() const;
  virtual void setActive(bool active);
  virtual void activate();
  virtual void deactivate();
  // Three bits kept for the client.
  virtual uint32_t flags() const;
  virtual void setFlags(uint32_t flags);
  // The drawing callback, run each time the host has the annotator draw; null when none is set.
  virtual Callback* callback() const;
  // The annotator keeps a clone of `callback`.
  virtual void setCallback(const Callback& callback);

  __IntAnnotatorData* data = nullptr;

 private:
  friend Annotator makeAnnotator(aip::Annotator*& annotator);
  // When the core registries exist and the annotator has a host handle, shares the record of that
  // host annotator (the passed annotator is deleted unless the record holds it) or registers a new
  // record that owns it; the caller's pointer is null afterwards. Otherwise the handle is empty and
  // the caller keeps its annotator.
  explicit Annotator(aip::Annotator*& annotator);

  aip::Annotator* impl() const;
};

}  // namespace core
}  // namespace qen
