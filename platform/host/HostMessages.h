// Message records the host hands to PluginMain. Every record begins with the common header, then
// (for most families) the host object the message is about.
//
// Fields are in the host's order, so a 32-bit build lays them out at the host's offsets; words whose
// meaning the plug-in never looks at are kept as plain word arrays. Records the plug-in only copies
// and writes back have no further structure here.
#pragma once

#include <cstdint>

#include "platform/host/AIUnicodeStringSuite.h"
#include "platform/host/HostGeometry.h"
#include "platform/host/HostTypes.h"
#include "platform/host/SPBlocksSuite.h"

struct SPBasicSuite;
struct _t_AIAnnotatorDrawerOpaque;
using HostAnnotatorDrawer = _t_AIAnnotatorDrawerOpaque*;

constexpr uint32_t kHostCheckWord = hostFourCC("SPCk");

struct HostMessageHeader {
  uint32_t checkWord;
  HostPluginRef plugin;
  void* globals;
  const SPBasicSuite* basic;
};

// ("AI Menu", "AI Go" / "AI Update")
struct HostMenuMessage {
  HostMessageHeader d;
  HostMenuItemHandle menuItem;
};

// ("AI Timer", "AI Go")
struct HostTimerMessage {
  HostMessageHeader d;
  HostTimerHandle timer;
};

// ("AI Notifier", "AI Notify")
struct HostNotifierMessage {
  HostMessageHeader d;
  HostNotifierHandle notifier;
  const char* type;  // the notifier type name that fired
  void* notifyData;
};

// ("AI Annotation", "AI Draw" / "AI Invalidate")
struct HostAnnotatorMessage {
  HostMessageHeader d;
  HostAnnotatorHandle annotator;
  HostDocumentViewHandle view;
  int32_t draw;  // non-zero: draw the update rectangles; zero: invalidate
  int32_t firstFlag;
  int32_t reserved[2];
  int32_t secondFlag;
  HostRealRect* updateRects;  // rectCount elements
  int32_t rectCount;
  HostAnnotatorDrawer drawer;
};

// The event of a tool message. Modifier bits: kHostToolShiftKey, kHostToolOptionKey, kHostToolControlKey.
struct HostToolEvent {
  int16_t kind;
  int32_t message;
  int32_t time;  // seconds since 1970
  HostIntegerPoint where;
  int16_t modifiers;
};

constexpr int16_t kHostToolControlKey = 0x0100;
constexpr int16_t kHostToolShiftKey = 0x0200;
constexpr int16_t kHostToolOptionKey = 0x0800;

// ("AI Tool", ...)
struct HostToolMessage {
  HostMessageHeader d;
  HostToolHandle tool;
  int32_t reserved20;
  HostRealPoint cursor;  // artwork coordinates
  int16_t pressure;      // 0 to 255; 127 is the neutral value
  HostToolEvent* event;
  int16_t stylusWheel;
  int16_t tilt;
  int16_t bearing;
  int16_t rotation;
  int32_t reserved56;
  HostByteBuffer blocks;  // a host block the message hands over; its block goes back to the host
};

// ("AI Toolbox", ...)
struct HostToolboxMessage {
  HostMessageHeader d;
  intptr_t toolbox;
  int16_t shortValue;
  int32_t firstValue;
  int32_t secondValue;
  intptr_t reserved[5];
  HostUnicodeString firstText;
  HostUnicodeString secondText;
};

// ("AI File Format", ...)
struct HostFileFormatMessage {
  HostMessageHeader d;
  HostFileFormatHandle fileFormat;
};

// ("AI Plugin Group", ...). The words between the copied runs are the host's own and are never
// copied.
struct HostPluginGroupMessage {
  HostMessageHeader d;
  HostPluginGroupHandle group;
  HostArtHandle art;
  intptr_t firstWords[5];
  void* hostOwned44;
  intptr_t secondWords[17];
  void* hostOwned116;
  intptr_t thirdWords[9];
  void* hostOwned156[3];
};

// Records the plug-in copies and writes back without looking inside.
struct HostClipboardMessage {
  HostMessageHeader d;
  intptr_t words[3];
};

// ("Plugin Command Manager", ...)
struct HostCommandManagerMessage {
  HostMessageHeader d;
  intptr_t words[5];
};

struct HostFilterMessage {
  HostMessageHeader d;
  intptr_t words[2];
};

struct HostLayerListMessage {
  HostMessageHeader d;
  intptr_t words[2];
};

struct HostObjectSetMessage {
  HostMessageHeader d;
  intptr_t firstWords[2];
  int16_t shortValue;
  intptr_t secondWords[5];
};

struct HostTransformAgainMessage {
  HostMessageHeader d;
};

struct HostWorkspaceMessage {
  HostMessageHeader d;
  intptr_t words[4];
};

// ("AI Live Effect", ...): one record per selector. `hostOwned` words are never copied.
struct HostLiveEffectGoMessage {
  HostMessageHeader d;
  intptr_t words[4];
  void* hostOwned;
};

struct HostLiveEffectEditParamsMessage {
  HostMessageHeader d;
  intptr_t words[5];
};

struct HostLiveEffectInterpolateMessage {
  HostMessageHeader d;
  intptr_t words[6];
};

struct HostLiveEffectInputTypeMessage {
  HostMessageHeader d;
  intptr_t words[4];
};

struct HostLiveEffectConvertColorSpaceMessage {
  HostMessageHeader d;
  intptr_t words[3];
};

struct HostLiveEffectAdjustColorsMessage {
  HostMessageHeader d;
  intptr_t words[5];
  int16_t shortValue;
  intptr_t lastWord;
};

struct HostLiveEffectScaleParamsMessage {
  HostMessageHeader d;
  intptr_t words[5];
  void* hostOwned;
};

struct HostLiveEffectMergeMessage {
  HostMessageHeader d;
  intptr_t words[5];
};

struct HostLiveEffectSVGFilterMessage {
  HostMessageHeader d;
  intptr_t words[3];
};

struct HostLiveEffectIsCompatibleMessage {
  HostMessageHeader d;
  intptr_t words[4];
};

// The plug-in's one entry point.
extern "C" typedef HostErr (*HostPluginMainProc)(const char* caller, const char* selector, void* message);
