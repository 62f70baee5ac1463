// The caller and selector strings the host passes to PluginMain, one declaration each.
#pragma once

// X(identifier, text)
#define QEN_HOST_CALLERS(X) \
  X(ActionManager, "Action Manager") \
  X(Annotation, "AI Annotation") \
  X(Clipboard, "AI Clipboard") \
  X(FileFormat, "AI File Format") \
  X(Filter, "AI Filter") \
  X(LayerList, "AI Layer List") \
  X(LiveEffect, "AI Live Effect") \
  X(Menu, "AI Menu") \
  X(Notifier, "AI Notifier") \
  X(ObjectSet, "AI Object Set") \
  X(PluginGroup, "AI Plugin Group") \
  X(Preference, "AI Preference") \
  X(Timer, "AI Timer") \
  X(Tool, "AI Tool") \
  X(Toolbox, "AI Toolbox") \
  X(TransformAgain, "AI Transform Again") \
  X(WorkspaceManager, "Workspace Manager") \
  X(SPAccess, "SP Access") \
  X(SPCache, "SP Cache") \
  X(SPAdapters, "SP Adapters") \
  X(SPProperties, "SP Properties") \
  X(SPInterface, "SP Interface") \
  X(PluginCommandManager, "Plugin Command Manager")

// Each entry pairs an identifier suffix with the selector text: the suffix only names the
// constant, while the text must match what arrives in PluginMain's selector argument character for
// character. One selector text can serve several callers, so a selector alone does not fix the
// message; "AI Go" is paired in HostMessagePairs.h with the clipboard, file format, filter, menu,
// timer and transform again callers. StartUp and Startup, and ShutDown and Shutdown, are separate
// entries whose texts differ ("Start up" against "Startup"), so each pair yields two distinct
// constants.
#define QEN_HOST_SELECTORS(X) \
  X(DoAction, "Do Action") \
  X(Draw, "AI Draw") \
  X(Invalidate, "AI Invalidate") \
  X(Go, "AI Go") \
  X(CanCopy, "AI Can Copy") \
  X(Clone, "AI Clone") \
  X(Dispose, "AI Dispose") \
  X(GetParameters, "AI Get Parameters") \
  X(SetParameters, "AI Set Parameters") \
  X(Check, "AI Check") \
  X(UpdateAI140, "AI Update AI140") \
  X(PushLayerList, "AI Push Layer List") \
  X(PopLayerList, "AI Pop Layer List") \
  X(DeleteLayerList, "AI Delete Layer List") \
  X(LiveEffectEditParameters, "AI Live Effect Edit Parameters") \
  X(LiveEffectGoLive, "AI Live Effect Go Live") \
  X(LiveEffectInterpolateParameters, "AI Live Effect Interpolate Parameters") \
  X(LiveEffectInputType, "AI Live Effect Input Type") \
  X(LiveEffectConvertColorSpace, "AI Live Effect Convert Color Space") \
  X(LiveEffectScaleParameters, "AI Live Effect Scale Parameters") \
  X(LiveEffectHandleMerge, "AI Live Effect Handle Merge") \
  X(LiveEffectGetSVGFilter, "AI Live Effect Get SVG Filter") \
  X(LiveEffectAdjustColors, "AI Live Effect Adjust Colors") \
  X(LiveEffectIsCompatible, "AI Live Effect Is Compatible") \
  X(Update, "AI Update") \
  X(Notify, "AI Notify") \
  X(ObjectSetDisposeContents, "AI Object Set Dispose Contents") \
  X(ObjectSetMarkUsage, "AI Object Set Mark Usage") \
  X(ObjectSetUpdateInternal, "AI Object Set Update Internal") \
  X(ObjectSetUpdateExternal, "AI Object Set Update External") \
  X(ObjectSetPurge, "AI Object Set Purge") \
  X(ObjectSetChange, "AI Object Set Change") \
  X(ObjectSetChangeIndirect, "AI Object Set Change Indirect") \
  X(ObjectSetCopy, "AI Object Set Copy") \
  X(ObjectSetInitializationDone, "AI Object Set Initialization Done") \
  X(NotifyEdits, "AI Notify Edits") \
  X(ShowContents, "AI Show Contents") \
  X(InterpolateData, "AI Interpolate Data") \
  X(ArtReplaceSymbol, "AI Art Replace Symbol") \
  X(PluginGroupDisallowArtType, "AI Plugin Group Disallow Art Type") \
  X(PluginGroupPerformCustomHitTest, "AI Plugin Group Perform Custom Hit Test") \
  X(PluginGroupCollectPaintStyles, "AI Plugin Group Collect Paint Styles") \
  X(PluginGroupApplyPaintStyles, "AI Plugin Group Apply Paint Styles") \
  X(PluginGroupAdjustColors, "AI Plugin Group Adjust Colors") \
  X(PluginGroupShowContents, "AI Plugin Group Show Contents") \
  X(InitPreferencePanel, "Init Preference Panel") \
  X(PreferenceDialogOK, "Preference Dialog OK") \
  X(PreferenceDialogCancel, "Preference Dialog Cancel") \
  X(PreferenceDialogUpadate, "Preference Dialog Upadate") \
  X(EditOptions, "AI Edit Options") \
  X(TrackCursor, "AI Track Cursor") \
  X(MouseDown, "AI Mouse Down") \
  X(MouseDrag, "AI Mouse Drag") \
  X(MouseUp, "AI Mouse Up") \
  X(Select, "AI Select") \
  X(Reselect, "AI Reselect") \
  X(Deselect, "AI Deselect") \
  X(DecreaseDiameter, "AI Decrease Diameter") \
  X(IncreaseDiameter, "AI Increase Diameter") \
  X(AlternateSelectionToolQuery, "AI Alternate Selection Tool Query") \
  X(AlternateSelectionToolActivate, "AI Alternate Selection Tool Activate") \
  X(AlternateSelectionToolDeActivate, "AI Alternate Selection Tool DeActivate") \
  X(ToolboxStartToolbox, "AI Toolbox Start Toolbox") \
  X(ToolboxEndToolbox, "AI Toolbox End Toolbox") \
  X(ToolboxStartToolGroup, "AI Toolbox Start Tool Group") \
  X(ToolboxEndToolGroup, "AI Toolbox End Tool Group") \
  X(ToolboxStartToolSet, "AI Toolbox Start Tool Set") \
  X(ToolboxEndToolSet, "AI Toolbox End Tool Set") \
  X(ToolboxAddTool, "AI Toolbox Add Tool") \
  X(ToolboxAddRollover, "AI Toolbox Add Rollover") \
  X(ToolboxToolSelected, "AI Toolbox Tool Selected") \
  X(ToolboxAlternateToolActionSelected, "AI Toolbox Alternate Tool Action Selected") \
  X(ToolboxCycleTool, "AI Toolbox Cycle Tool") \
  X(ToolboxSoftCycleTool, "AI Toolbox Soft Cycle Tool") \
  X(WriteWorkspace, "Write Workspace") \
  X(RestoreWorkspace, "Restore Workspace") \
  X(DefaultWorkspace, "Default Workspace") \
  X(Reload, "Reload") \
  X(PlugInPurge, "Plug-in Purge") \
  X(Unload, "Unload") \
  X(StartUp, "Start up") \
  X(ShutDown, "Shut down") \
  X(DisposeInfo, "Dispose info") \
  X(Flush, "Flush") \
  X(RegisterPlugins, "Register plugins") \
  X(LoadPlugin, "Load plugin") \
  X(ReleasePlugin, "Release plugin") \
  X(SendMessage, "Send message") \
  X(Acquire, "Acquire") \
  X(Release, "Release") \
  X(Startup, "Startup") \
  X(Shutdown, "Shutdown") \
  X(About, "About")

// Pastes the identifier onto kHostCaller, so X(Menu, "AI Menu") becomes constexpr char
// kHostCallerMenu[] = "AI Menu";, an array sized by its literal, 8 here counting the terminating
// null. A const namespace-scope variable has internal linkage, so every translation unit that
// includes this header holds its own array; matching an incoming caller string against it
// therefore has to compare characters, not addresses.
#define QEN_DECLARE_HOST_CALLER(identifier, text) constexpr char kHostCaller##identifier[] = text;
// Same shape for selectors under the kHostSelector prefix: X(Go, "AI Go") gives kHostSelectorGo,
// six characters with the null. Because each expansion defines a namespace-scope constant, a
// repeated identifier within either list is a redefinition and stops the build.
#define QEN_DECLARE_HOST_SELECTOR(identifier, text) constexpr char kHostSelector##identifier[] = text;
// Expands both lists once each, giving one constant per entry, and then undefines the declaring
// macros so they do not reach includers; the two list macros stay defined for other expansions
// over the same entries. HostMessagePairs.h names these constants directly, so renaming an
// identifier here means renaming it there too.
QEN_HOST_CALLERS(QEN_DECLARE_HOST_CALLER)
QEN_HOST_SELECTORS(QEN_DECLARE_HOST_SELECTOR)
#undef QEN_DECLARE_HOST_SELECTOR
#undef QEN_DECLARE_HOST_CALLER
