// Sending host messages of every kind to the plug-in, with records built as the host builds them.
//
// Messages may be sent from inside a plug-in callback that is itself running in a message, as the
// host does when a callback's work makes it report something: each send records the nesting depth
// it happened at.
#pragma once

#include <string>
#include <vector>

#include "hostsim/Host.h"
#include "platform/host/HostMessages.h"

namespace hostsim {

// One message the host sent through these helpers.
struct SentMessage {
  std::string caller;
  std::string selector;
  int depth;  // 0 for a message sent outside any other
  HostErr result;
};

// Model state: the most recent messages sent (capped as the host's logs are, CappedLog.h) and the
// current nesting depth.
struct MessageTraffic {
  std::vector<SentMessage> sent;
  int depth = 0;
  // Messages dropped from the front of `sent` so far.
  size_t dropped = 0;
};

// Sends a record of any kind; its header is filled first.
HostErr sendMessage(Host& host, const char* caller, const char* selector, void* record);

template <class Record>
HostErr sendMessage(Host& host, const char* caller, const char* selector, Record& record) {
  return sendMessage(host, caller, selector, static_cast<void*>(&record));
}

// A zero-filled record large enough for any caller: lets any (caller, selector) pair be sent.
union AnyMessageRecord {
  HostMessageHeader header;
  HostMenuMessage menu;
  HostTimerMessage timer;
  HostNotifierMessage notifier;
  HostAnnotatorMessage annotator;
  HostToolMessage tool;
  HostToolboxMessage toolbox;
  HostFileFormatMessage fileFormat;
  HostPluginGroupMessage pluginGroup;
  HostObjectSetMessage objectSet;
  HostLiveEffectAdjustColorsMessage liveEffect;
};
HostErr sendBlank(Host& host, const char* caller, const char* selector);

HostErr sendMenu(Host& host, const char* selector, HostMenuItemHandle item);
HostErr sendTimer(Host& host, HostTimerHandle timer);

// An annotation record with its own update rectangles.
struct AnnotationRecord {
  AnnotationRecord(HostAnnotatorHandle annotator, HostDocumentViewHandle view, std::vector<HostRealRect> rects);
  AnnotationRecord(const AnnotationRecord&) = delete;
  AnnotationRecord& operator=(const AnnotationRecord&) = delete;

  HostAnnotatorMessage message{};
  std::vector<HostRealRect> rects;
};
// ("AI Annotation", selector): "AI Draw" or "AI Invalidate". The record's draw word is set to match.
HostErr sendAnnotation(Host& host, const char* selector, AnnotationRecord& record);

// A tool record with its own event; pressure and stylus wheel start at the neutral 127.
struct ToolRecord {
  ToolRecord(HostToolHandle tool, HostRealPoint cursor, int16_t modifiers = 0);
  ToolRecord(const ToolRecord&) = delete;
  ToolRecord& operator=(const ToolRecord&) = delete;

  HostToolMessage message{};
  HostToolEvent event{};
};

}  // namespace hostsim
