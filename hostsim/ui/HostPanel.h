// The host's docked panels: a frame window with a title bar and, below it, the dock in which the
// plug-in places its content window. Size requests reach the frame as posted messages, so the frame
// follows them when the host's loop next turns (tests may hold them back). A panel's flyout menu
// (the menu its title bar's button opens) is a list of items the plug-in builds; the user's choice
// of an item is sent to the dock's children.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "hostsim/suites/EntryLog.h"
#include "platform/host/AIDockedPanelSuite.h"

namespace hostsim {

class Host;

struct PanelMenuItem {
  std::string text;
  bool separator = false;
  bool enabled = true;
  bool checked = false;
};

struct PanelMenuModel {
  std::vector<PanelMenuItem> items;
};

struct PanelModel {
  std::string title;
  HWND__* frame = nullptr;
  HWND__* dock = nullptr;
  // Content size limits in pixels, when set.
  bool hasMinimum = false;
  bool hasMaximum = false;
  HostRealSize minimum{0, 0};
  HostRealSize maximum{0, 0};
  HostPanelMenuRef menu = nullptr;
  // Size requests applied to the frame.
  int resizes = 0;
  // The request held back while resizes are held (the last one wins).
  bool pending = false;
  HostRealSize pendingSize{0, 0};
};

// Both suites' logs and models.
struct PanelState : EntryLog {
  PanelState() = default;
  // Destroys the panels' windows.
  ~PanelState();
  PanelState(const PanelState&) = delete;
  PanelState& operator=(const PanelState&) = delete;

  PanelModel* panel(HostPanelRef ref) const;
  PanelMenuModel* menu(HostPanelMenuRef ref) const;

  std::vector<std::unique_ptr<PanelModel>> panels;
  std::vector<std::unique_ptr<PanelMenuModel>> menus;
  EntryLog menuLog;
  // While set, size requests wait; clearing it (holdPanelResizes) applies them.
  bool holdResizes = false;
};

// A new hidden panel whose frame's top-left corner is at (x, y) on the screen, its content
// `width` × `height` pixels.
HostPanelRef createHostPanel(Host& host, const std::string& title, int x, int y, int width, int height);
// Destroys the panel's windows (and the plug-in's content window in its dock).
void destroyHostPanel(Host& host, HostPanelRef panel);
HWND__* hostPanelFrame(Host& host, HostPanelRef panel);
HWND__* hostPanelDock(Host& host, HostPanelRef panel);
// The host's UI scale of panels: the screen's DPI / 96 times the UI scale preference, in quarter steps.
double hostPanelScale(Host& host);
// A size request: the frame follows when its loop next turns.
void requestPanelSize(Host& host, HostPanelRef panel, HostRealSize contentPixels);
// Holds size requests back, or applies the held ones now.
void holdPanelResizes(Host& host, bool hold);
// Applies a size request now, as the frame's loop would (limits applied).
void resizeHostPanel(Host& host, HostPanelRef panel, HostRealSize contentPixels);
// The user chooses item `number` of the panel's flyout menu: false (nothing sent) without a menu,
// for a number out of range, a separator or a disabled item.
bool chooseFlyoutItem(Host& host, HostPanelRef panel, int number);
// The flyout menu as its lines show: "-----" for a separator, "(text)" for a disabled item, a
// leading "✓ " for a checked one.
std::vector<std::string> flyoutMenuLines(Host& host, HostPanelRef panel);

}  // namespace hostsim
