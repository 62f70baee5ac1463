// The (caller, selector) pairs the host sends, each interned once with where the entry point routes
// it and its message type. A pair is found again from the host's strings by their content: the host
// may pass the same text at another address, or other text at an address it used before.
#pragma once

#include <cstdint>
#include <string>

#include "core/host/MessagePair.h"

namespace qen {
namespace core {

struct MessageKey : aip::MessagePair {
  enum Route : uint8_t {
    Dispatched,      // to the dispatcher
    Ignored,         // "SP Access"
    Startup,         // ("SP Interface", "Startup")
    Shutdown,        // ("SP Interface", "Shutdown")
    OtherInterface,  // other "SP Interface" selectors: nothing to do
    Notification,    // "AI Notifier": the application start and shut-down notifiers go to the plug-in
  };

  MessageKey() = default;
  // Lasting for the keys the table keeps.
  MessageKey(const char* callerText, const char* selectorText, bool lasting);

  Route route = Dispatched;
  // Whether `type` holds the pair's message type (kCustomMessageType for pairs without one).
  bool typed = false;
  int32_t type = 0;
};

// The interned key of the pair; null past the number of pairs kept.
MessageKey* messageKey(const char* caller, const char* selector);

}  // namespace core
}  // namespace qen
