// The host's (caller, selector) pairs that have a message type, with their codes, in code order.
// X(code, caller, selector)
#pragma once

#include "platform/host/HostMessageNames.h"

// The list must stay in code order on the grid 10, 20, …, 80, 81, 90, …, 960, because
// MessageTypeTable.cpp builds kNames from it and indexes that array by messageTypeIndex. For
// example, code 90 gives 90 / 10 = 9, the entry just after 81 at index 8. An entry out of order,
// or a code off that grid, makes lookups by code return the wrong pair. The static_assert checks
// only the count of entries. The same selector constant may appear under several callers, since
// lookups by pair key on both strings. The pairs for kHostCallerSPAccess are routed Ignored in
// MessageKeys.cpp, whatever the selector.
#define QEN_MESSAGE_TYPES(X) \
  X(10, kHostCallerActionManager, "Do Action") \
  X(20, kHostCallerAnnotation, kHostSelectorDraw) \
  X(30, kHostCallerAnnotation, kHostSelectorInvalidate) \
  X(40, kHostCallerClipboard, kHostSelectorGo) \
  X(50, kHostCallerClipboard, kHostSelectorCanCopy) \
  X(60, kHostCallerClipboard, kHostSelectorClone) \
  X(70, kHostCallerClipboard, kHostSelectorDispose) \
  X(80, kHostCallerFileFormat, kHostSelectorGetParameters) \
  X(81, kHostCallerFileFormat, kHostSelectorSetParameters) \
  X(90, kHostCallerFileFormat, kHostSelectorGo) \
  X(100, kHostCallerFileFormat, kHostSelectorCheck) \
  X(110, kHostCallerFileFormat, kHostSelectorUpdateAI140) \
  X(120, kHostCallerFilter, kHostSelectorGetParameters) \
  X(130, kHostCallerFilter, kHostSelectorGo) \
  X(140, kHostCallerLayerList, kHostSelectorPushLayerList) \
  X(150, kHostCallerLayerList, kHostSelectorPopLayerList) \
  X(160, kHostCallerLayerList, kHostSelectorDeleteLayerList) \
  X(170, kHostCallerLiveEffect, kHostSelectorLiveEffectEditParameters) \
  X(180, kHostCallerLiveEffect, kHostSelectorLiveEffectGoLive) \
  X(190, kHostCallerLiveEffect, kHostSelectorLiveEffectInterpolateParameters) \
  X(200, kHostCallerLiveEffect, kHostSelectorLiveEffectInputType) \
  X(210, kHostCallerLiveEffect, kHostSelectorLiveEffectConvertColorSpace) \
  X(220, kHostCallerLiveEffect, kHostSelectorLiveEffectScaleParameters) \
  X(230, kHostCallerLiveEffect, kHostSelectorLiveEffectHandleMerge) \
  X(240, kHostCallerLiveEffect, kHostSelectorLiveEffectGetSVGFilter) \
  X(250, kHostCallerLiveEffect, kHostSelectorLiveEffectAdjustColors) \
  X(260, kHostCallerLiveEffect, kHostSelectorLiveEffectIsCompatible) \
  X(270, kHostCallerMenu, kHostSelectorGo) \
  X(280, kHostCallerMenu, kHostSelectorUpdate) \
  X(290, kHostCallerNotifier, kHostSelectorNotify) \
  X(300, kHostCallerObjectSet, kHostSelectorObjectSetDisposeContents) \
  X(310, kHostCallerObjectSet, kHostSelectorObjectSetMarkUsage) \
  X(320, kHostCallerObjectSet, kHostSelectorObjectSetUpdateInternal) \
  X(330, kHostCallerObjectSet, kHostSelectorObjectSetUpdateExternal) \
  X(340, kHostCallerObjectSet, kHostSelectorObjectSetPurge) \
  X(350, kHostCallerObjectSet, kHostSelectorObjectSetChange) \
  X(360, kHostCallerObjectSet, kHostSelectorObjectSetChangeIndirect) \
  X(370, kHostCallerObjectSet, kHostSelectorObjectSetCopy) \
  X(380, kHostCallerObjectSet, kHostSelectorObjectSetInitializationDone) \
  X(390, kHostCallerPluginGroup, kHostSelectorNotifyEdits) \
  X(400, kHostCallerPluginGroup, kHostSelectorUpdate) \
  X(410, kHostCallerPluginGroup, kHostSelectorShowContents) \
  X(420, kHostCallerPluginGroup, kHostSelectorInterpolateData) \
  X(430, kHostCallerPluginGroup, kHostSelectorArtReplaceSymbol) \
  X(440, kHostCallerPluginGroup, kHostSelectorPluginGroupDisallowArtType) \
  X(450, kHostCallerPluginGroup, kHostSelectorPluginGroupPerformCustomHitTest) \
  X(460, kHostCallerPluginGroup, kHostSelectorPluginGroupCollectPaintStyles) \
  X(470, kHostCallerPluginGroup, kHostSelectorPluginGroupApplyPaintStyles) \
  X(480, kHostCallerPluginGroup, kHostSelectorPluginGroupAdjustColors) \
  X(490, kHostCallerPluginGroup, kHostSelectorPluginGroupShowContents) \
  X(500, kHostCallerPreference, kHostSelectorInitPreferencePanel) \
  X(510, kHostCallerPreference, kHostSelectorPreferenceDialogOK) \
  X(520, kHostCallerPreference, kHostSelectorPreferenceDialogCancel) \
  X(530, kHostCallerPreference, kHostSelectorPreferenceDialogUpadate) \
  X(540, kHostCallerTimer, kHostSelectorGo) \
  X(550, kHostCallerTool, kHostSelectorEditOptions) \
  X(560, kHostCallerTool, kHostSelectorTrackCursor) \
  X(570, kHostCallerTool, kHostSelectorMouseDown) \
  X(580, kHostCallerTool, kHostSelectorMouseDrag) \
  X(590, kHostCallerTool, kHostSelectorMouseUp) \
  X(600, kHostCallerTool, kHostSelectorSelect) \
  X(610, kHostCallerTool, kHostSelectorReselect) \
  X(620, kHostCallerTool, kHostSelectorDeselect) \
  X(630, kHostCallerTool, kHostSelectorDecreaseDiameter) \
  X(640, kHostCallerTool, kHostSelectorIncreaseDiameter) \
  X(650, kHostCallerTool, kHostSelectorAlternateSelectionToolQuery) \
  X(660, kHostCallerTool, kHostSelectorAlternateSelectionToolActivate) \
  X(670, kHostCallerTool, kHostSelectorAlternateSelectionToolDeActivate) \
  X(680, kHostCallerToolbox, kHostSelectorToolboxStartToolbox) \
  X(690, kHostCallerToolbox, kHostSelectorToolboxEndToolbox) \
  X(700, kHostCallerToolbox, kHostSelectorToolboxStartToolGroup) \
  X(710, kHostCallerToolbox, kHostSelectorToolboxEndToolGroup) \
  X(720, kHostCallerToolbox, kHostSelectorToolboxStartToolSet) \
  X(730, kHostCallerToolbox, kHostSelectorToolboxEndToolSet) \
  X(740, kHostCallerToolbox, kHostSelectorToolboxAddTool) \
  X(750, kHostCallerToolbox, kHostSelectorToolboxAddRollover) \
  X(760, kHostCallerToolbox, kHostSelectorToolboxToolSelected) \
  X(770, kHostCallerToolbox, kHostSelectorToolboxAlternateToolActionSelected) \
  X(780, kHostCallerToolbox, kHostSelectorToolboxCycleTool) \
  X(790, kHostCallerToolbox, kHostSelectorToolboxSoftCycleTool) \
  X(800, kHostCallerTransformAgain, kHostSelectorGo) \
  X(810, kHostCallerWorkspaceManager, kHostSelectorWriteWorkspace) \
  X(820, kHostCallerWorkspaceManager, kHostSelectorRestoreWorkspace) \
  X(830, kHostCallerWorkspaceManager, kHostSelectorDefaultWorkspace) \
  X(840, kHostCallerSPAccess, "Reload") \
  X(850, kHostCallerSPCache, "Plug-in Purge") \
  X(860, kHostCallerSPAccess, "Unload") \
  X(870, kHostCallerSPAdapters, "Start up") \
  X(880, kHostCallerSPAdapters, "Shut down") \
  X(890, kHostCallerSPAdapters, "Dispose info") \
  X(900, kHostCallerSPAdapters, "Flush") \
  X(910, kHostCallerSPAdapters, "Register plugins") \
  X(920, kHostCallerSPAdapters, "Load plugin") \
  X(930, kHostCallerSPAdapters, "Release plugin") \
  X(940, kHostCallerSPAdapters, "Send message") \
  X(950, kHostCallerSPProperties, "Acquire") \
  X(960, kHostCallerSPProperties, "Release")
