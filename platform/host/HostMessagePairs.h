// The (caller, selector) pairs the host sends to a plug-in's message families, and the families'
// message codes: each family's codes run from its first to its last in steps of 10 (and the file
// format family also has 81).
#pragma once

#include <cstdint>

#include "platform/host/HostMessageNames.h"

// X(caller, selector), by their identifiers in HostMessageNames.h, in code order.
#define QEN_HOST_MESSAGE_PAIRS(X) \
  X(ActionManager, DoAction) \
  X(Annotation, Draw) \
  X(Annotation, Invalidate) \
  X(Clipboard, Go) \
  X(Clipboard, CanCopy) \
  X(Clipboard, Clone) \
  X(Clipboard, Dispose) \
  X(FileFormat, GetParameters) \
  X(FileFormat, SetParameters) \
  X(FileFormat, Go) \
  X(FileFormat, Check) \
  X(FileFormat, UpdateAI140) \
  X(Filter, GetParameters) \
  X(Filter, Go) \
  X(LayerList, PushLayerList) \
  X(LayerList, PopLayerList) \
  X(LayerList, DeleteLayerList) \
  X(LiveEffect, LiveEffectEditParameters) \
  X(LiveEffect, LiveEffectGoLive) \
  X(LiveEffect, LiveEffectInterpolateParameters) \
  X(LiveEffect, LiveEffectInputType) \
  X(LiveEffect, LiveEffectConvertColorSpace) \
  X(LiveEffect, LiveEffectScaleParameters) \
  X(LiveEffect, LiveEffectHandleMerge) \
  X(LiveEffect, LiveEffectGetSVGFilter) \
  X(LiveEffect, LiveEffectAdjustColors) \
  X(LiveEffect, LiveEffectIsCompatible) \
  X(Menu, Go) \
  X(Menu, Update) \
  X(Notifier, Notify) \
  X(ObjectSet, ObjectSetDisposeContents) \
  X(ObjectSet, ObjectSetMarkUsage) \
  X(ObjectSet, ObjectSetUpdateInternal) \
  X(ObjectSet, ObjectSetUpdateExternal) \
  X(ObjectSet, ObjectSetPurge) \
  X(ObjectSet, ObjectSetChange) \
  X(ObjectSet, ObjectSetChangeIndirect) \
  X(ObjectSet, ObjectSetCopy) \
  X(ObjectSet, ObjectSetInitializationDone) \
  X(PluginGroup, NotifyEdits) \
  X(PluginGroup, Update) \
  X(PluginGroup, ShowContents) \
  X(PluginGroup, InterpolateData) \
  X(PluginGroup, ArtReplaceSymbol) \
  X(PluginGroup, PluginGroupDisallowArtType) \
  X(PluginGroup, PluginGroupPerformCustomHitTest) \
  X(PluginGroup, PluginGroupCollectPaintStyles) \
  X(PluginGroup, PluginGroupApplyPaintStyles) \
  X(PluginGroup, PluginGroupAdjustColors) \
  X(PluginGroup, PluginGroupShowContents) \
  X(Preference, InitPreferencePanel) \
  X(Preference, PreferenceDialogOK) \
  X(Preference, PreferenceDialogCancel) \
  X(Preference, PreferenceDialogUpadate) \
  X(Timer, Go) \
  X(Tool, EditOptions) \
  X(Tool, TrackCursor) \
  X(Tool, MouseDown) \
  X(Tool, MouseDrag) \
  X(Tool, MouseUp) \
  X(Tool, Select) \
  X(Tool, Reselect) \
  X(Tool, Deselect) \
  X(Tool, DecreaseDiameter) \
  X(Tool, IncreaseDiameter) \
  X(Tool, AlternateSelectionToolQuery) \
  X(Tool, AlternateSelectionToolActivate) \
  X(Tool, AlternateSelectionToolDeActivate) \
  X(Toolbox, ToolboxStartToolbox) \
  X(Toolbox, ToolboxEndToolbox) \
  X(Toolbox, ToolboxStartToolGroup) \
  X(Toolbox, ToolboxEndToolGroup) \
  X(Toolbox, ToolboxStartToolSet) \
  X(Toolbox, ToolboxEndToolSet) \
  X(Toolbox, ToolboxAddTool) \
  X(Toolbox, ToolboxAddRollover) \
  X(Toolbox, ToolboxToolSelected) \
  X(Toolbox, ToolboxAlternateToolActionSelected) \
  X(Toolbox, ToolboxCycleTool) \
  X(Toolbox, ToolboxSoftCycleTool) \
  X(TransformAgain, Go) \
  X(WorkspaceManager, WriteWorkspace) \
  X(WorkspaceManager, RestoreWorkspace) \
  X(WorkspaceManager, DefaultWorkspace) \
  X(SPAccess, Reload) \
  X(SPCache, PlugInPurge) \
  X(SPAccess, Unload) \
  X(SPAdapters, StartUp) \
  X(SPAdapters, ShutDown) \
  X(SPAdapters, DisposeInfo) \
  X(SPAdapters, Flush) \
  X(SPAdapters, RegisterPlugins) \
  X(SPAdapters, LoadPlugin) \
  X(SPAdapters, ReleasePlugin) \
  X(SPAdapters, SendMessage) \
  X(SPProperties, Acquire) \
  X(SPProperties, Release)

// X(family, first code, last code), in code order.
#define QEN_HOST_MESSAGE_FAMILIES(X) \
  X(Action, 10, 10) \
  X(Annotator, 20, 30) \
  X(Clipboard, 40, 70) \
  X(FileFormat, 80, 110) \
  X(Filter, 120, 130) \
  X(LayerList, 140, 160) \
  X(LiveEffect, 170, 260) \
  X(Menu, 270, 280) \
  X(Notify, 290, 290) \
  X(ObjectSet, 300, 380) \
  X(PluginGroup, 390, 490) \
  X(Preferences, 500, 530) \
  X(Timer, 540, 540) \
  X(Tool, 550, 670) \
  X(Toolbox, 680, 790) \
  X(TransformAgain, 800, 800) \
  X(Workspace, 810, 830) \
  X(Plugin, 840, 860) \
  X(Adapter, 870, 940) \
  X(Properties, 950, 960)

struct HostMessageFamily {
  int32_t first;
  int32_t last;
  // Whether `code` is one of the family's codes.
  constexpr bool contains(int32_t code) const { return code >= first && code <= last && (code - first) % 10 == 0; }
};

#define QEN_DECLARE_HOST_MESSAGE_FAMILY(family, first, last) \
  constexpr HostMessageFamily kHost##family##Messages{first, last};
QEN_HOST_MESSAGE_FAMILIES(QEN_DECLARE_HOST_MESSAGE_FAMILY)
#undef QEN_DECLARE_HOST_MESSAGE_FAMILY
