// The client callbacks and hooks a plug-in object stores, as (getter, setter), in the order of the
// plug-in handle's operations.
#pragma once

// These are the four client lifecycle callbacks; Plugin's startup, postStartup, preShutdown and
// shutdown each run the matching one.
#define QEN_PLUGIN_LIFECYCLE_CALLBACKS(X) \
  X(startupCallback, setStartupCallback) \
  X(postStartupCallback, setPostStartupCallback) \
  X(preShutdownCallback, setPreShutdownCallback) \
  X(shutdownCallback, setShutdownCallback)

// Menu hooks and the UI brightness callback are stored the same way as the others, but none of the
// lifecycle steps runs them.
#define QEN_PLUGIN_MENU_CALLBACKS(X) \
  X(menuGoHook, setMenuGoHook) \
  X(menuUpdateHook, setMenuUpdateHook) \
  X(uiBrightnessChangedCallback, setUiBrightnessChangedCallback)

// Tool hooks come in pre/post pairs, one pair per tool event.
#define QEN_PLUGIN_TOOL_HOOKS(X) \
  X(preSelectHook, setPreSelectHook) \
  X(postSelectHook, setPostSelectHook) \
  X(preDeselectHook, setPreDeselectHook) \
  X(postDeselectHook, setPostDeselectHook) \
  X(preReselectHook, setPreReselectHook) \
  X(postReselectHook, setPostReselectHook) \
  X(preTrackCursorHook, setPreTrackCursorHook) \
  X(postTrackCursorHook, setPostTrackCursorHook) \
  X(preMouseDownHook, setPreMouseDownHook) \
  X(postMouseDownHook, setPostMouseDownHook) \
  X(preMouseDragHook, setPreMouseDragHook) \
  X(postMouseDragHook, setPostMouseDragHook) \
  X(preMouseUpHook, setPreMouseUpHook) \
  X(postMouseUpHook, setPostMouseUpHook) \
  X(preDecreaseDiameterHook, setPreDecreaseDiameterHook) \
  X(postDecreaseDiameterHook, setPostDecreaseDiameterHook) \
  X(preIncreaseDiameterHook, setPreIncreaseDiameterHook) \
  X(postIncreaseDiameterHook, setPostIncreaseDiameterHook) \
  X(preEditOptionsHook, setPreEditOptionsHook) \
  X(postEditOptionsHook, setPostEditOptionsHook)

// The full list is handed to one X(getter, setter) macro. Plugin.h declares and Plugin.cpp defines
// a virtual pair per entry in this order, so reordering or inserting entries changes the order of
// Plugin's virtual functions.
#define QEN_PLUGIN_CALLBACKS(X) \
  QEN_PLUGIN_LIFECYCLE_CALLBACKS(X) \
  QEN_PLUGIN_MENU_CALLBACKS(X) \
  QEN_PLUGIN_TOOL_HOOKS(X)
