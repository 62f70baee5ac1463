/*
 * Works out, once per pair, where its messages are routed and which record copy rule applies.
 */
#include "core/host/MessagePair.h"

#include <utility>

#include "core/host/MessageRecordCopies.h"
#include "platform/host/HostMessageNames.h"

namespace qen {
namespace aip {

MessagePair::MessagePair(std::string callerText, std::string selectorText, bool lasting)
    : caller(std::move(callerText)), selector(std::move(selectorText)), lasting(lasting) {
  tool = caller == kHostCallerTool;
  // Timer messages with any selector other than go stay routed to callbacks.
  if (caller == kHostCallerAnnotation)
    route = ToAnnotator;
  else if (caller == kHostCallerTimer && selector == kHostSelectorGo)
    route = ToTimer;
  else if (caller == kHostCallerNotifier)
    route = ToNotifier;
  rule = recordCopyRule(caller, selector);
}

}  // namespace aip
}  // namespace qen
