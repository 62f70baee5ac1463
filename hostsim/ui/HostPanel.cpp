/*
 * Models each of the host's docked panels as two windows: a frame popup that paints a title bar
 * and flyout-menu button, and a child dock window that holds the plug-in's own controls. The frame
 * finds its PanelModel through a window property, while the handles given to callers are the
 * model's address, looked up in PanelState. Size requests are stored on the model and applied
 * later, when the frame handles a posted kApplySizeMessage, unless resizes are held; releasing the
 * hold reposts the pending ones. Borders and drawing scale with hostPanelScale, taken from the
 * screen DPI and the UI scale preference.
 */
#include "hostsim/ui/HostPanel.h"

#include <algorithm>
#include <cmath>

#include "hostsim/Host.h"
#include "hostsim/Utf16.h"
#include "hostsim/suites/ApplicationSuites.h"
#include "platform/host/AIDockedPanelMenuSuite.h"
#include "platform/win/WinGdi.h"
#include "platform/win/WinMessages.h"
#include "platform/win/WinSystem.h"
#include "platform/win/WinWindow.h"

namespace hostsim {

namespace {

const char16_t kFrameClass[] = u"HostsimPanel";
const char16_t kDockClass[] = u"HostsimPanelDock";
const char16_t kModelProperty[] = u"HostsimPanelModel";
// Posted to a frame: apply the panel's latest size request.
constexpr UINT kApplySizeMessage = WM_APP + 0x51;

// Rounds half away from zero, as std::lround does.
int pixels(double value) { return static_cast<int>(std::lround(value)); }

// The frame's borders at the scale: left, top, right, bottom. Each pair adds up to the rounded
// total, so the frame is always the content plus (2, 30) times the scale, rounded.
RECT insetsAt(double scale) {
  // Right is taken as the remainder so rounding does not drift: at scale 1.25, left is
  // lround(1.25) = 1 and right is lround(2.5) - 1 = 2, adding up to 3.
  const int side = pixels(kHostPanelBorder * scale);
  return RECT{side, pixels((kHostPanelTitleBar + kHostPanelBorder) * scale) - side,
              pixels(2 * kHostPanelBorder * scale) - side, side};
}

// Null until createHostPanel sets the property, so messages sent while the frame is being created
// fall through to DefWindowProcW.
PanelModel* modelOf(HWND window) { return static_cast<PanelModel*>(GetPropW(window, kModelProperty)); }

COLORREF grey(double level) {
  // E.g. level 0.78 gives lround(198.9) = 199 for each channel.
  const int value = pixels(level * 255.0);
  return RGB(value, value, value);
}

void paintFrame(HWND window, const PanelModel& panel) {
  PAINTSTRUCT paint{};
  const HDC dc = BeginPaint(window, &paint);
  if (!dc) return;
  // Host::exists lets painting work with no current host, falling back to the light theme and
  // scale 1.
  const bool dark = Host::exists() && Host::current().state<ThemeState>().dark;
  RECT client{};
  GetClientRect(window, &client);
  const HBRUSH bar = CreateSolidBrush(grey(dark ? 0.16 : 0.78));
  FillRect(dc, &client, bar);
  DeleteObject(bar);
  const double scale = Host::exists() ? hostPanelScale(Host::current()) : 1.0;
  const RECT insets = insetsAt(scale);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, grey(dark ? 0.85 : 0.1));
  // A negative height selects the character height, 11 pixels at scale 1.
  const HFONT font = CreateFontW(-pixels(11 * scale), 0, 0, 0, 400, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, u"Tahoma");
  const HGDIOBJ previous = SelectObject(dc, font);
  // The title spans the top inset in height and leaves 32 scaled pixels on the right for the menu
  // button.
  RECT title{pixels(8 * scale), 0, client.right - pixels(32 * scale), insets.top};
  const std::u16string text = utf16Of(panel.title);
  DrawTextW(dc, text.c_str(), -1, &title, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
  if (panel.menu) {
    // The flyout menu's button: three short bars at the title bar's right end.
    const HBRUSH mark = CreateSolidBrush(grey(dark ? 0.85 : 0.1));
    const int right = client.right - pixels(10 * scale), width = pixels(12 * scale);
    for (int i = 0; i < 3; ++i) {
      // Bars sit 4 scaled pixels apart around the title bar's middle, e.g. top inset 29 at scale 1
      // gives tops 10, 14 and 18; each is at least one pixel thick.
      const int top = insets.top / 2 - pixels(4 * scale) + pixels(4 * scale) * i;
      const RECT line{right - width, top, right, top + std::max(1, pixels(scale))};
      FillRect(dc, &line, mark);
    }
    DeleteObject(mark);
  }
  SelectObject(dc, previous);
  DeleteObject(font);
  EndPaint(window, &paint);
}

LRESULT CALLBACK frameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  PanelModel* panel = modelOf(window);
  if (panel && message == WM_PAINT) {
    paintFrame(window, *panel);
    return 0;
  }
  if (panel && message == kApplySizeMessage) {
    // The request is applied only while still pending and not held; a held request stays pending
    // for holdPanelResizes to repost.
    if (Host::exists() && panel->pending && !Host::current().state<PanelState>().holdResizes) {
      panel->pending = false;
      resizeHostPanel(Host::current(), reinterpret_cast<HostPanelRef>(panel), panel->pendingSize);
    }
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

bool registerClass(const char16_t* name, WNDPROC proc) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = proc;
  windowClass.lpszClassName = name;
  return RegisterClassExW(&windowClass) != 0;
}

void registerClasses() {
  // Both classes are registered once per process; the result is not checked.
  static const bool registered = registerClass(kFrameClass, &frameProc) && registerClass(kDockClass, &DefWindowProcW);
  (void)registered;
}

double clampTo(double value, bool hasMinimum, double minimum, bool hasMaximum, double maximum) {
  // The maximum is applied first and the minimum last, so the minimum wins when it is larger, e.g.
  // 500 with maximum 300 and minimum 400 gives 400.
  if (hasMaximum) value = std::min(value, maximum);
  if (hasMinimum) value = std::max(value, minimum);
  return value;
}

}  // namespace

PanelState::~PanelState() {
  // Destroys frames still alive; the dock goes with its frame, as its child.
  for (const std::unique_ptr<PanelModel>& panel : panels)
    if (panel->frame && IsWindow(panel->frame)) DestroyWindow(panel->frame);
}

// A linear search by address, so a destroyed panel's old handle finds nothing.
PanelModel* PanelState::panel(HostPanelRef ref) const {
  for (const std::unique_ptr<PanelModel>& panel : panels)
    if (reinterpret_cast<HostPanelRef>(panel.get()) == ref) return panel.get();
  return nullptr;
}

PanelMenuModel* PanelState::menu(HostPanelMenuRef ref) const {
  for (const std::unique_ptr<PanelMenuModel>& menu : menus)
    if (reinterpret_cast<HostPanelMenuRef>(menu.get()) == ref) return menu.get();
  return nullptr;
}

double hostPanelScale(Host& host) {
  const auto& reals = host.state<PreferenceState>().reals;
  const auto found = reals.find({"", "UIPreferences/appScaleFactor"});
  // The preference is used only when present and positive; otherwise it is 1.
  const double preference = found != reals.end() && found->second > 0 ? found->second : 1.0;
  // Rounded to quarter steps, e.g. 120 DPI with preference 1.1 gives 1.375 * 4 = 5.5, rounded to
  // 6, so 1.5.
  return std::round(winstub::screenDpi() / 96.0 * preference * 4.0) * 0.25;
}

HostPanelRef createHostPanel(Host& host, const std::string& title, int x, int y, int width, int height) {
  registerClasses();
  PanelState& state = host.state<PanelState>();
  // Held by unique_ptr so the model's address, which is both the handle and the window property,
  // stays fixed as the vector grows.
  state.panels.push_back(std::make_unique<PanelModel>());
  PanelModel& panel = *state.panels.back();
  panel.title = title;
  const RECT insets = insetsAt(hostPanelScale(host));
  const std::u16string text = utf16Of(title);
  // The frame is the content size plus the insets; it is created hidden, without WS_VISIBLE.
  panel.frame = CreateWindowExW(0, kFrameClass, text.c_str(), WS_POPUP | WS_CLIPCHILDREN, x, y,
                                width + insets.left + insets.right, height + insets.top + insets.bottom, nullptr,
                                nullptr, nullptr, nullptr);
  SetPropW(panel.frame, kModelProperty, static_cast<HANDLE>(&panel));
  // The dock sits inside the insets at exactly the content size.
  panel.dock = CreateWindowExW(0, kDockClass, u"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, insets.left, insets.top,
                               width, height, panel.frame, nullptr, nullptr, nullptr);
  return reinterpret_cast<HostPanelRef>(&panel);
}

void destroyHostPanel(Host& host, HostPanelRef ref) {
  PanelState& state = host.state<PanelState>();
  const auto found = std::find_if(state.panels.begin(), state.panels.end(), [ref](const auto& panel) {
    return reinterpret_cast<HostPanelRef>(panel.get()) == ref;
  });
  if (found == state.panels.end()) return;
  // The frame is destroyed before its model is erased, taking the dock with it.
  if ((*found)->frame && IsWindow((*found)->frame)) DestroyWindow((*found)->frame);
  state.panels.erase(found);
}

HWND__* hostPanelFrame(Host& host, HostPanelRef ref) {
  PanelModel* panel = host.state<PanelState>().panel(ref);
  return panel ? panel->frame : nullptr;
}

HWND__* hostPanelDock(Host& host, HostPanelRef ref) {
  PanelModel* panel = host.state<PanelState>().panel(ref);
  return panel ? panel->dock : nullptr;
}

void requestPanelSize(Host& host, HostPanelRef ref, HostRealSize contentPixels) {
  PanelModel* panel = host.state<PanelState>().panel(ref);
  if (!panel) return;
  // A later request overwrites an earlier one, so only the latest size is applied; messages for
  // requests already applied find nothing pending.
  panel->pending = true;
  panel->pendingSize = contentPixels;
  PostMessageW(panel->frame, kApplySizeMessage, 0, 0);
}

void holdPanelResizes(Host& host, bool hold) {
  PanelState& state = host.state<PanelState>();
  state.holdResizes = hold;
  // Releasing the hold reposts the message for each panel still pending.
  if (hold) return;
  for (const std::unique_ptr<PanelModel>& panel : state.panels)
    if (panel->pending) PostMessageW(panel->frame, kApplySizeMessage, 0, 0);
}

void resizeHostPanel(Host& host, HostPanelRef ref, HostRealSize contentPixels) {
  PanelModel* panel = host.state<PanelState>().panel(ref);
  if (!panel) return;
  // Each clamp applies only when its hasMinimum or hasMaximum flag is set; both are in content
  // pixels.
  const double width =
      clampTo(contentPixels.width, panel->hasMinimum, panel->minimum.width, panel->hasMaximum, panel->maximum.width);
  const double height =
      clampTo(contentPixels.height, panel->hasMinimum, panel->minimum.height, panel->hasMaximum, panel->maximum.height);
  const RECT insets = insetsAt(hostPanelScale(host));
  // Only the size changes, while position, z-order and activation stay as they are.
  SetWindowPos(panel->frame, nullptr, 0, 0, pixels(width) + insets.left + insets.right,
               pixels(height) + insets.top + insets.bottom, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  MoveWindow(panel->dock, insets.left, insets.top, pixels(width), pixels(height), TRUE);
  ++panel->resizes;
}

bool chooseFlyoutItem(Host& host, HostPanelRef ref, int number) {
  PanelState& state = host.state<PanelState>();
  PanelModel* panel = state.panel(ref);
  PanelMenuModel* menu = panel ? state.menu(panel->menu) : nullptr;
  // number counts items from 1.
  if (!menu || number < 1 || number > static_cast<int>(menu->items.size())) return false;
  const PanelMenuItem& item = menu->items[static_cast<size_t>(number - 1)];
  // Separators and disabled items are refused without sending anything.
  if (item.separator || !item.enabled) return false;
  const UINT message = RegisterWindowMessageW(kHostPanelMenuChoiceMessage);
  std::vector<HWND> children;
  // EnumChildWindows lists every descendant, so the GetParent check below keeps only the dock's
  // direct children.
  EnumChildWindows(
      panel->dock,
      [](HWND child, LPARAM list) {
        reinterpret_cast<std::vector<HWND>*>(list)->push_back(child);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&children));
  for (HWND child : children)
    if (GetParent(child) == panel->dock)
      SendMessageW(child, message, static_cast<WPARAM>(number), reinterpret_cast<LPARAM>(panel->menu));
  // True once the item is accepted, whether or not any child handled the message.
  return true;
}

std::vector<std::string> flyoutMenuLines(Host& host, HostPanelRef ref) {
  PanelState& state = host.state<PanelState>();
  PanelModel* panel = state.panel(ref);
  PanelMenuModel* menu = panel ? state.menu(panel->menu) : nullptr;
  std::vector<std::string> lines;
  if (!menu) return lines;
  for (const PanelMenuItem& item : menu->items) {
    if (item.separator) {
      lines.push_back("-----");
      continue;
    }
    // Disabled items are shown in parentheses and checked items get a check mark, e.g. a checked,
    // disabled "Grid" gives "✓ (Grid)".
    const std::string text = item.enabled ? item.text : "(" + item.text + ")";
    lines.push_back(item.checked ? "\u2713 " + text : text);
  }
  return lines;
}

}  // namespace hostsim
