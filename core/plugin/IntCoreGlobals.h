// The per-plug-in store of the core layer, reached through the UI plug-in data.
#pragma once

namespace qen {
namespace core {

struct __IntCoreGlobals {
  virtual ~__IntCoreGlobals() = default;
};

// Makes the record for a new plug-in object. It is never freed: handles released after
// shut-down may still look for it.
__IntCoreGlobals* createCoreGlobals();

// The record when the framework globals and the UI plug-in data lead to it, else null.
__IntCoreGlobals* coreGlobals();

}  // namespace core
}  // namespace qen
