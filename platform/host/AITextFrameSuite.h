// "AI Text Frame Suite" 4: between the host's text-frame art and the text engine's frames.
#pragma once

#include "platform/host/HostSuite.h"
#include "platform/host/HostTypes.h"
#include "platform/host/SuiteList.h"

namespace ATE {
struct _TextFrame;
}

struct AITextFrameSuite {
  QEN_SUITE_RESERVED_RANGE(0, 13);
  // The engine frame of a text-frame art, with one count for the caller.
  HostErr (*GetATETextFrame)(HostArtHandle art, ATE::_TextFrame** frame);
  // The text-frame art that shows an engine frame.
  HostErr (*GetAITextFrame)(ATE::_TextFrame* frame, HostArtHandle* art);
};
QEN_SUITE_ENTRY(AITextFrameSuite, GetATETextFrame, 14);
QEN_SUITE_ENTRY(AITextFrameSuite, GetAITextFrame, 15);
