// The (caller, selector) pairs the host sends to a plug-in's message families, and the families'
// message codes: each family's codes run from its first to its last in steps of 10 (and the file
// format family also has 81).
#pragma once

#include <cstdint>

#include "platform/host/HostMessageNames.h"

// X(caller, selector), the constants of HostMessageNames.h, in code order.
#define QEN_HOST_MESSAGE_PAIRS(X) \
  X(kHostCallerActionManager, kHostSelectorDoAction) \
  X(kHostCallerAnnotation, kHostSelectorDraw) \
  X(kHostCallerAnnotation, kHostSelectorInvalidate) \
  X(kHostCallerClipboard, kHostSelectorGo) \
  X(kHostCallerClipboard, kHostSelectorCanCopy) \
  X(kHostCallerClipboard, kHostSelectorClone) \
  X(kHostCallerClipboard, kHostSelectorDispose) \
  X(kHostCallerFileFormat, kHostSelectorGetParameters) \
  X(kHostCallerFileFormat, kHostSelectorSetParameters) \
  X(kHostCallerFileFormat, kHostSelectorGo) \
  X(kHostCallerFileFormat, kHostSelectorCheck) \
  X(kHostCallerFileFormat, kHostSelectorUpdateAI140) \
  X(kHostCallerFilter, kHostSelectorGetParameters) \
  X(kHostCallerFilter, kHostSelectorGo) \
  X(kHostCallerLayerList, kHostSelectorPushLayerList) \
  X(kHostCallerLayerList, kHostSelectorPopLayerList) \
  X(kHostCallerLayerList, kHostSelectorDeleteLayerList) \
  X(kHostCallerLiveEffect, kHostSelectorLiveEffectEditParameters) \
  X(kHostCallerLiveEffect, kHostSelectorLiveEffectGoLive) \
  X(kHostCallerLiveEffect, kHostSelectorLiveEffectInterpolateParameters) \
  X(kHostCallerLiveEffect, kHostSelectorLiveEffectInputType) \
  X(kHostCallerLiveEffect, kHostSelectorLiveEffectConvertColorSpace) \
  X(kHostCallerLiveEffect, kHostSelectorLiveEffectScaleParameters) \
  X(kHostCallerLiveEffect, kHostSelectorLiveEffectHandleMerge) \
  X(kHostCallerLiveEffect, kHostSelectorLiveEffectGetSVGFilter) \
  X(kHostCallerLiveEffect, kHostSelectorLiveEffectAdjustColors) \
  X(kHostCallerLiveEffect, kHostSelectorLiveEffectIsCompatible) \
  X(kHostCallerMenu, kHostSelectorGo) \
  X(kHostCallerMenu, kHostSelectorUpdate) \
  X(kHostCallerNotifier, kHostSelectorNotify) \
  X(kHostCallerObjectSet, kHostSelectorObjectSetDisposeContents) \
  X(kHostCallerObjectSet, kHostSelectorObjectSetMarkUsage) \
  X(kHostCallerObjectSet, kHostSelectorObjectSetUpdateInternal) \
  X(kHostCallerObjectSet, kHostSelectorObjectSetUpdateExternal) \
  X(kHostCallerObjectSet, kHostSelectorObjectSetPurge) \
  X(kHostCallerObjectSet, kHostSelectorObjectSetChange) \
  X(kHostCallerObjectSet, kHostSelectorObjectSetChangeIndirect) \
  X(kHostCallerObjectSet, kHostSelectorObjectSetCopy) \
  X(kHostCallerObjectSet, kHostSelectorObjectSetInitializationDone) \
  X(kHostCallerPluginGroup, kHostSelectorNotifyEdits) \
  X(kHostCallerPluginGroup, kHostSelectorUpdate) \
  X(kHostCallerPluginGroup, kHostSelectorShowContents) \
  X(kHostCallerPluginGroup, kHostSelectorInterpolateData) \
  X(kHostCallerPluginGroup, kHostSelectorArtReplaceSymbol) \
  X(kHostCallerPluginGroup, kHostSelectorPluginGroupDisallowArtType) \
  X(kHostCallerPluginGroup, kHostSelectorPluginGroupPerformCustomHitTest) \
  X(kHostCallerPluginGroup, kHostSelectorPluginGroupCollectPaintStyles) \
  X(kHostCallerPluginGroup, kHostSelectorPluginGroupApplyPaintStyles) \
  X(kHostCallerPluginGroup, kHostSelectorPluginGroupAdjustColors) \
  X(kHostCallerPluginGroup, kHostSelectorPluginGroupShowContents) \
  X(kHostCallerPreference, kHostSelectorInitPreferencePanel) \
  X(kHostCallerPreference, kHostSelectorPreferenceDialogOK) \
  X(kHostCallerPreference, kHostSelectorPreferenceDialogCancel) \
  X(kHostCallerPreference, kHostSelectorPreferenceDialogUpadate) \
  X(kHostCallerTimer, kHostSelectorGo) \
  X(kHostCallerTool, kHostSelectorEditOptions) \
  X(kHostCallerTool, kHostSelectorTrackCursor) \
  X(kHostCallerTool, kHostSelectorMouseDown) \
  X(kHostCallerTool, kHostSelectorMouseDrag) \
  X(kHostCallerTool, kHostSelectorMouseUp) \
  X(kHostCallerTool, kHostSelectorSelect) \
  X(kHostCallerTool, kHostSelectorReselect) \
  X(kHostCallerTool, kHostSelectorDeselect) \
  X(kHostCallerTool, kHostSelectorDecreaseDiameter) \
  X(kHostCallerTool, kHostSelectorIncreaseDiameter) \
  X(kHostCallerTool, kHostSelectorAlternateSelectionToolQuery) \
  X(kHostCallerTool, kHostSelectorAlternateSelectionToolActivate) \
  X(kHostCallerTool, kHostSelectorAlternateSelectionToolDeActivate) \
  X(kHostCallerToolbox, kHostSelectorToolboxStartToolbox) \
  X(kHostCallerToolbox, kHostSelectorToolboxEndToolbox) \
  X(kHostCallerToolbox, kHostSelectorToolboxStartToolGroup) \
  X(kHostCallerToolbox, kHostSelectorToolboxEndToolGroup) \
  X(kHostCallerToolbox, kHostSelectorToolboxStartToolSet) \
  X(kHostCallerToolbox, kHostSelectorToolboxEndToolSet) \
  X(kHostCallerToolbox, kHostSelectorToolboxAddTool) \
  X(kHostCallerToolbox, kHostSelectorToolboxAddRollover) \
  X(kHostCallerToolbox, kHostSelectorToolboxToolSelected) \
  X(kHostCallerToolbox, kHostSelectorToolboxAlternateToolActionSelected) \
  X(kHostCallerToolbox, kHostSelectorToolboxCycleTool) \
  X(kHostCallerToolbox, kHostSelectorToolboxSoftCycleTool) \
  X(kHostCallerTransformAgain, kHostSelectorGo) \
  X(kHostCallerWorkspaceManager, kHostSelectorWriteWorkspace) \
  X(kHostCallerWorkspaceManager, kHostSelectorRestoreWorkspace) \
  X(kHostCallerWorkspaceManager, kHostSelectorDefaultWorkspace) \
  X(kHostCallerSPAccess, kHostSelectorReload) \
  X(kHostCallerSPCache, kHostSelectorPlugInPurge) \
  X(kHostCallerSPAccess, kHostSelectorUnload) \
  X(kHostCallerSPAdapters, kHostSelectorStartUp) \
  X(kHostCallerSPAdapters, kHostSelectorShutDown) \
  X(kHostCallerSPAdapters, kHostSelectorDisposeInfo) \
  X(kHostCallerSPAdapters, kHostSelectorFlush) \
  X(kHostCallerSPAdapters, kHostSelectorRegisterPlugins) \
  X(kHostCallerSPAdapters, kHostSelectorLoadPlugin) \
  X(kHostCallerSPAdapters, kHostSelectorReleasePlugin) \
  X(kHostCallerSPAdapters, kHostSelectorSendMessage) \
  X(kHostCallerSPProperties, kHostSelectorAcquire) \
  X(kHostCallerSPProperties, kHostSelectorRelease)

// X(family, first code, last code), in code order.
#define QEN_HOST_MESSAGE_FAMILIES(X) \
  X(kHostActionMessages, 10, 10) \
  X(kHostAnnotatorMessages, 20, 30) \
  X(kHostClipboardMessages, 40, 70) \
  X(kHostFileFormatMessages, 80, 110) \
  X(kHostFilterMessages, 120, 130) \
  X(kHostLayerListMessages, 140, 160) \
  X(kHostLiveEffectMessages, 170, 260) \
  X(kHostMenuMessages, 270, 280) \
  X(kHostNotifyMessages, 290, 290) \
  X(kHostObjectSetMessages, 300, 380) \
  X(kHostPluginGroupMessages, 390, 490) \
  X(kHostPreferencesMessages, 500, 530) \
  X(kHostTimerMessages, 540, 540) \
  X(kHostToolMessages, 550, 670) \
  X(kHostToolboxMessages, 680, 790) \
  X(kHostTransformAgainMessages, 800, 800) \
  X(kHostWorkspaceMessages, 810, 830) \
  X(kHostPluginMessages, 840, 860) \
  X(kHostAdapterMessages, 870, 940) \
  X(kHostPropertiesMessages, 950, 960)

// One message family as an inclusive range of codes spaced 10 apart, created only through the
// constants below. Across the listed families each first code is the previous family's last plus
// 10, running from 10 up to 960, so every multiple of 10 in that span belongs to exactly one
// family and no two families overlap; a new family keeps this only if it starts 10 past the
// current last code.
struct HostMessageFamily {
  // Lowest code of the family and the base the step of 10 is measured from; a code below it is
  // rejected before the remainder is taken, so the subtraction in contains never goes negative.
  int32_t first;
  // Highest code, included in the range; it equals first for a family with a single code, such as
  // kHostTimerMessages (540, 540), where only 540 matches. It has to be first plus a multiple of
  // 10, or last itself can never be matched.
  int32_t last;
  // Whether `code` is one of the family's codes.
  constexpr bool contains(int32_t code) const { return code >= first && code <= last && (code - first) % 10 == 0; }
};

// Turns each (family, first, last) entry into a constexpr HostMessageFamily initialised with
// {first, last}, so contains can also be evaluated at compile time. Traced for
// kHostLiveEffectMessages (170, 260): contains(170) and contains(260) hold, contains(175) fails on
// 5 % 10, contains(270) fails on code <= last, and the range holds (260 − 170) / 10 + 1 = 10
// codes, one for each live effect pair in the pair list.
#define QEN_DECLARE_HOST_MESSAGE_FAMILY(family, first, last) constexpr HostMessageFamily family{first, last};
// Declares all twenty family constants, one per entry, then drops the declaring macro while
// QEN_HOST_MESSAGE_FAMILIES stays defined for other expansions. The clipboard family (40, 70)
// holds four codes, 40, 50, 60 and 70, matching its four pairs, and the annotator family (20, 30)
// holds two.
QEN_HOST_MESSAGE_FAMILIES(QEN_DECLARE_HOST_MESSAGE_FAMILY)
#undef QEN_DECLARE_HOST_MESSAGE_FAMILY
