/*
 * Builds host message records and sends them through Host::send, logging each send in the host's
 * MessageTraffic state with its caller, selector, nesting depth and result. Nesting raises the
 * depth for exactly the span of one send, so a send made from inside a plug-in callback is logged
 * one level deeper. The typed helpers fill only their record's specific fields and forward to
 * sendMessage.
 */
#include "hostsim/Messages.h"
#include "hostsim/CappedLog.h"
#include "platform/host/HostMessageNames.h"

#include <ctime>
#include <string>
#include <utility>

namespace hostsim {

namespace {

struct Nesting {
  explicit Nesting(int& depth) : depth(depth) { ++depth; }
  ~Nesting() { --depth; }
  int& depth;
};

}  // namespace

HostErr sendMessage(Host& host, const char* caller, const char* selector, void* record) {
  MessageTraffic& traffic = host.state<MessageTraffic>();
  traffic.dropped += appendCapped(traffic.sent, SentMessage{caller, selector, traffic.depth, kHostNoErr});
  // Counted from the first message ever sent: nested sends may drop older lines meanwhile.
  const size_t number = traffic.dropped + traffic.sent.size() - 1;
  Nesting nesting(traffic.depth);
  const HostErr result = host.send(caller, selector, record);
  // When nested sends pushed this line out of the capped log, its result is simply not recorded.
  if (number >= traffic.dropped) traffic.sent[number - traffic.dropped].result = result;
  return result;
}

HostErr sendBlank(Host& host, const char* caller, const char* selector) {
  AnyMessageRecord record{};
  return sendMessage(host, caller, selector, record);
}

HostErr sendMenu(Host& host, const char* selector, HostMenuItemHandle item) {
  HostMenuMessage record{};
  record.menuItem = item;
  return sendMessage(host, kHostCallerMenu, selector, record);
}

HostErr sendTimer(Host& host, HostTimerHandle timer) {
  HostTimerMessage record{};
  record.timer = timer;
  return sendMessage(host, kHostCallerTimer, kHostSelectorGo, record);
}

AnnotationRecord::AnnotationRecord(HostAnnotatorHandle annotator, HostDocumentViewHandle view,
                                   std::vector<HostRealRect> updates)
    : rects(std::move(updates)) {
  message.annotator = annotator;
  message.view = view;
  message.draw = 1;
  // Points into the record's own vector, which is why the record cannot be copied; no rectangles
  // gives a null pointer with count 0.
  message.updateRects = rects.empty() ? nullptr : rects.data();
  message.rectCount = static_cast<int32_t>(rects.size());
}

HostErr sendAnnotation(Host& host, const char* selector, AnnotationRecord& record) {
  // Any selector other than kHostSelectorDraw sends draw 0.
  record.message.draw = std::string(selector) == kHostSelectorDraw ? 1 : 0;
  return sendMessage(host, kHostCallerAnnotation, selector, record.message);
}

ToolRecord::ToolRecord(HostToolHandle tool, HostRealPoint cursor, int16_t modifiers) {
  // Wall-clock seconds, truncated to 32 bits.
  event.time = static_cast<int32_t>(std::time(nullptr));
  event.modifiers = modifiers;
  message.tool = tool;
  message.cursor = cursor;
  message.pressure = 127;
  message.stylusWheel = 127;
  // The message refers to the event inside the same object, so the record must stay where it was
  // built while the plug-in uses it.
  message.event = &event;
}

}  // namespace hostsim
