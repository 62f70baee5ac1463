// "AI Docked Panel Suite" 1: panels the host docks in its own panel system, each holding one
// plug-in content window. A panel's frame is its host window; the platform window the suite reports
// is the panel's dock, a child of the frame that fills the frame's client area, in which the plug-in
// places its content window. The host applies size requests later, from its message loop. Sizes and
// points are in pixels. The suite's entries are numbered here, once, in this declaration order.
#pragma once

#include "platform/host/HostGeometry.h"
#include "platform/host/HostSuite.h"
#include "platform/host/SuiteList.h"

struct HWND__;
struct _t_AIDockedPanelOpaque;
struct _t_AIDockedPanelMenuOpaque;
using HostPanelRef = _t_AIDockedPanelOpaque*;
using HostPanelMenuRef = _t_AIDockedPanelMenuOpaque*;

// The frame's border around the dock at scale 1: one pixel left, right and below, and above it the
// panel's title bar with the flyout menu's button; the host multiplies them by its UI scale.
constexpr int32_t kHostPanelBorder = 1;
constexpr int32_t kHostPanelTitleBar = 29;

struct AIDockedPanelSuite {
  HostErr (*Show)(HostPanelRef panel, uint8_t show);
  HostErr (*IsShown)(HostPanelRef panel, uint8_t* shown);
  HostErr (*GetPlatformWindow)(HostPanelRef panel, HWND__** window);
  // Asks for a content size; the frame follows once the host's loop turns.
  HostErr (*SetSize)(HostPanelRef panel, HostRealSize size);
  // Moves the frame's top-left corner to the screen point.
  HostErr (*Move)(HostPanelRef panel, HostIntegerPoint origin);
  // The content size limits; an error when that limit is not set.
  HostErr (*GetMinimumSize)(HostPanelRef panel, HostRealSize* size);
  HostErr (*GetMaximumSize)(HostPanelRef panel, HostRealSize* size);
  HostErr (*SetMinimumSize)(HostPanelRef panel, HostRealSize size);
  HostErr (*SetMaximumSize)(HostPanelRef panel, HostRealSize size);
  // The menu the panel's menu button opens; null removes it. The panel does not own it.
  HostErr (*SetFlyoutMenu)(HostPanelRef panel, HostPanelMenuRef menu);
};
QEN_SUITE_ENTRY(AIDockedPanelSuite, Show, 0);
QEN_SUITE_ENTRY(AIDockedPanelSuite, IsShown, 1);
QEN_SUITE_ENTRY(AIDockedPanelSuite, GetPlatformWindow, 2);
QEN_SUITE_ENTRY(AIDockedPanelSuite, SetSize, 3);
QEN_SUITE_ENTRY(AIDockedPanelSuite, Move, 4);
QEN_SUITE_ENTRY(AIDockedPanelSuite, GetMinimumSize, 5);
QEN_SUITE_ENTRY(AIDockedPanelSuite, GetMaximumSize, 6);
QEN_SUITE_ENTRY(AIDockedPanelSuite, SetMinimumSize, 7);
QEN_SUITE_ENTRY(AIDockedPanelSuite, SetMaximumSize, 8);
QEN_SUITE_ENTRY(AIDockedPanelSuite, SetFlyoutMenu, 9);
