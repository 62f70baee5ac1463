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
const char16_t kMenuClass[] = u"HostsimPanelMenu";
const char16_t kModelProperty[] = u"HostsimPanelModel";
// The open flyout menu's window and its panel (one menu is open at a time).
HWND gOpenMenu = nullptr;
HostPanelRef gOpenMenuPanel = nullptr;
constexpr int kMenuWidth = 160;
constexpr int kMenuItemHeight = 20;
constexpr int kMenuSeparatorHeight = 7;
// Posted to a frame: apply the panel's latest size request.
constexpr UINT kApplySizeMessage = WM_APP + 0x51;

int pixels(double value) { return static_cast<int>(std::lround(value)); }

// The frame's borders at the scale: left, top, right, bottom. Each pair adds up to the rounded
// total, so the frame is always the content plus (2, 30) times the scale, rounded.
RECT insetsAt(double scale) {
  const int side = pixels(kHostPanelBorder * scale);
  return RECT{side, pixels((kHostPanelTitleBar + kHostPanelBorder) * scale) - side,
              pixels(2 * kHostPanelBorder * scale) - side, side};
}

PanelModel* modelOf(HWND window) { return static_cast<PanelModel*>(GetPropW(window, kModelProperty)); }

COLORREF grey(double level) {
  const int value = pixels(level * 255.0);
  return RGB(value, value, value);
}

// The title bar's flyout menu button, in the frame's client coordinates.
RECT menuButtonRect(HWND frame, double scale) {
  RECT client{};
  GetClientRect(frame, &client);
  const RECT insets = insetsAt(scale);
  return RECT{client.right - pixels(28 * scale), 0, client.right, insets.top};
}

void paintFrame(HWND window, const PanelModel& panel) {
  PAINTSTRUCT paint{};
  const HDC dc = BeginPaint(window, &paint);
  if (!dc) return;
  const bool dark = Host::exists() && Host::current().state<ThemeState>().dark;
  RECT client{};
  GetClientRect(window, &client);
  const double scale = Host::exists() ? hostPanelScale(Host::current()) : 1.0;
  const RECT insets = insetsAt(scale);
  // The title bar and the border around the dock; the dock's area is the content's to paint.
  const HBRUSH bar = CreateSolidBrush(grey(dark ? 0.16 : 0.78));
  const RECT parts[] = {{0, 0, client.right, insets.top},
                        {0, insets.top, insets.left, client.bottom},
                        {client.right - insets.right, insets.top, client.right, client.bottom},
                        {insets.left, client.bottom - insets.bottom, client.right - insets.right, client.bottom}};
  for (const RECT& part : parts) FillRect(dc, &part, bar);
  DeleteObject(bar);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, grey(dark ? 0.85 : 0.1));
  const HFONT font = CreateFontW(-pixels(11 * scale), 0, 0, 0, 400, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, u"Tahoma");
  const HGDIOBJ previous = SelectObject(dc, font);
  RECT title{pixels(8 * scale), 0, client.right - pixels(32 * scale), insets.top};
  const std::u16string text = utf16Of(panel.title);
  DrawTextW(dc, text.c_str(), -1, &title, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
  if (panel.menu) {
    // The flyout menu's button: three short bars at the title bar's right end.
    const HBRUSH mark = CreateSolidBrush(grey(dark ? 0.85 : 0.1));
    const RECT button = menuButtonRect(window, scale);
    const int width = pixels(12 * scale), right = (button.left + button.right + width) / 2;
    for (int i = 0; i < 3; ++i) {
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

PanelMenuModel* openMenuModel() {
  if (!Host::exists() || !gOpenMenu) return nullptr;
  PanelState& state = Host::current().state<PanelState>();
  PanelModel* panel = state.panel(gOpenMenuPanel);
  return panel ? state.menu(panel->menu) : nullptr;
}

int itemHeight(const PanelMenuItem& item, double scale) {
  return pixels((item.separator ? kMenuSeparatorHeight : kMenuItemHeight) * scale);
}

void paintMenu(HWND window, const PanelMenuModel& menu, double scale) {
  PAINTSTRUCT paint{};
  const HDC dc = BeginPaint(window, &paint);
  if (!dc) return;
  const bool dark = Host::current().state<ThemeState>().dark;
  RECT client{};
  GetClientRect(window, &client);
  const HBRUSH background = CreateSolidBrush(grey(dark ? 0.22 : 0.96));
  FillRect(dc, &client, background);
  DeleteObject(background);
  const HBRUSH line = CreateSolidBrush(grey(dark ? 0.4 : 0.7));
  const HFONT font = CreateFontW(-pixels(11 * scale), 0, 0, 0, 400, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, u"Tahoma");
  const HGDIOBJ previous = SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  int top = 0;
  for (const PanelMenuItem& item : menu.items) {
    const int height = itemHeight(item, scale);
    if (item.separator) {
      const RECT rule{pixels(6 * scale), top + height / 2, client.right - pixels(6 * scale), top + height / 2 + 1};
      FillRect(dc, &rule, line);
    } else {
      SetTextColor(dc, item.enabled ? grey(dark ? 0.9 : 0.1) : grey(dark ? 0.45 : 0.6));
      RECT text{pixels(22 * scale), top, client.right - pixels(6 * scale), top + height};
      const std::u16string label = utf16Of(item.text);
      DrawTextW(dc, label.c_str(), -1, &text, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
      if (item.checked) {
        RECT mark{pixels(6 * scale), top, pixels(20 * scale), top + height};
        DrawTextW(dc, u"\u2713", -1, &mark, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
      }
    }
    top += height;
  }
  const RECT edges[] = {{0, 0, client.right, 1},
                        {0, client.bottom - 1, client.right, client.bottom},
                        {0, 0, 1, client.bottom},
                        {client.right - 1, 0, client.right, client.bottom}};
  for (const RECT& edge : edges) FillRect(dc, &edge, line);
  SelectObject(dc, previous);
  DeleteObject(font);
  DeleteObject(line);
  EndPaint(window, &paint);
}

LRESULT CALLBACK menuProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  PanelMenuModel* menu = window == gOpenMenu ? openMenuModel() : nullptr;
  if (menu && message == WM_PAINT) {
    paintMenu(window, *menu, hostPanelScale(Host::current()));
    return 0;
  }
  if (menu && message == WM_LBUTTONDOWN) {
    const double scale = hostPanelScale(Host::current());
    const int y = GET_Y_LPARAM(lParam);
    int top = 0, number = 0;
    for (const PanelMenuItem& item : menu->items) {
      ++number;
      const int height = itemHeight(item, scale);
      if (y >= top && y < top + height) break;
      top += height;
    }
    const HostPanelRef panel = gOpenMenuPanel;
    closeFlyoutMenu();
    chooseFlyoutItem(Host::current(), panel, number);
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT CALLBACK frameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  PanelModel* panel = modelOf(window);
  if (panel && message == WM_PAINT) {
    paintFrame(window, *panel);
    return 0;
  }
  if (panel && message == WM_LBUTTONDOWN && Host::exists()) {
    const RECT button = menuButtonRect(window, hostPanelScale(Host::current()));
    const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    if (panel->menu && PtInRect(&button, at)) openFlyoutMenu(Host::current(), reinterpret_cast<HostPanelRef>(panel));
    return 0;
  }
  if (panel && message == kApplySizeMessage) {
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
  static const bool registered = registerClass(kFrameClass, &frameProc) && registerClass(kDockClass, &DefWindowProcW) &&
                                 registerClass(kMenuClass, &menuProc);
  (void)registered;
}

double clampTo(double value, bool hasMinimum, double minimum, bool hasMaximum, double maximum) {
  if (hasMaximum) value = std::min(value, maximum);
  if (hasMinimum) value = std::max(value, minimum);
  return value;
}

}  // namespace

PanelState::~PanelState() {
  closeFlyoutMenu();
  for (const std::unique_ptr<PanelModel>& panel : panels)
    if (panel->frame && IsWindow(panel->frame)) DestroyWindow(panel->frame);
}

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
  const double preference = found != reals.end() && found->second > 0 ? found->second : 1.0;
  return std::round(winstub::screenDpi() / 96.0 * preference * 4.0) * 0.25;
}

HostPanelRef createHostPanel(Host& host, const std::string& title, int x, int y, int width, int height) {
  registerClasses();
  PanelState& state = host.state<PanelState>();
  state.panels.push_back(std::make_unique<PanelModel>());
  PanelModel& panel = *state.panels.back();
  panel.title = title;
  const RECT insets = insetsAt(hostPanelScale(host));
  const std::u16string text = utf16Of(title);
  panel.frame = CreateWindowExW(0, kFrameClass, text.c_str(), WS_POPUP, x, y, width + insets.left + insets.right,
                                height + insets.top + insets.bottom, nullptr, nullptr, nullptr, nullptr);
  SetPropW(panel.frame, kModelProperty, static_cast<HANDLE>(&panel));
  panel.dock = CreateWindowExW(0, kDockClass, u"", WS_CHILD | WS_VISIBLE, insets.left, insets.top, width, height,
                               panel.frame, nullptr, nullptr, nullptr);
  return reinterpret_cast<HostPanelRef>(&panel);
}

void destroyHostPanel(Host& host, HostPanelRef ref) {
  PanelState& state = host.state<PanelState>();
  const auto found = std::find_if(state.panels.begin(), state.panels.end(), [ref](const auto& panel) {
    return reinterpret_cast<HostPanelRef>(panel.get()) == ref;
  });
  if (found == state.panels.end()) return;
  if (gOpenMenuPanel == ref) closeFlyoutMenu();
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
  panel->pending = true;
  panel->pendingSize = contentPixels;
  PostMessageW(panel->frame, kApplySizeMessage, 0, 0);
}

void holdPanelResizes(Host& host, bool hold) {
  PanelState& state = host.state<PanelState>();
  state.holdResizes = hold;
  if (hold) return;
  for (const std::unique_ptr<PanelModel>& panel : state.panels)
    if (panel->pending) PostMessageW(panel->frame, kApplySizeMessage, 0, 0);
}

void resizeHostPanel(Host& host, HostPanelRef ref, HostRealSize contentPixels) {
  PanelModel* panel = host.state<PanelState>().panel(ref);
  if (!panel) return;
  const double width =
      clampTo(contentPixels.width, panel->hasMinimum, panel->minimum.width, panel->hasMaximum, panel->maximum.width);
  const double height =
      clampTo(contentPixels.height, panel->hasMinimum, panel->minimum.height, panel->hasMaximum, panel->maximum.height);
  const RECT insets = insetsAt(hostPanelScale(host));
  SetWindowPos(panel->frame, nullptr, 0, 0, pixels(width) + insets.left + insets.right,
               pixels(height) + insets.top + insets.bottom, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  MoveWindow(panel->dock, insets.left, insets.top, pixels(width), pixels(height), TRUE);
  ++panel->resizes;
}

bool chooseFlyoutItem(Host& host, HostPanelRef ref, int number) {
  PanelState& state = host.state<PanelState>();
  PanelModel* panel = state.panel(ref);
  PanelMenuModel* menu = panel ? state.menu(panel->menu) : nullptr;
  if (!menu || number < 1 || number > static_cast<int>(menu->items.size())) return false;
  const PanelMenuItem& item = menu->items[static_cast<size_t>(number - 1)];
  if (item.separator || !item.enabled) return false;
  const UINT message = RegisterWindowMessageW(kHostPanelMenuChoiceMessage);
  std::vector<HWND> children;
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
    const std::string text = item.enabled ? item.text : "(" + item.text + ")";
    lines.push_back(item.checked ? "\u2713 " + text : text);
  }
  return lines;
}

bool openFlyoutMenu(Host& host, HostPanelRef ref) {
  closeFlyoutMenu();
  PanelState& state = host.state<PanelState>();
  PanelModel* panel = state.panel(ref);
  PanelMenuModel* menu = panel ? state.menu(panel->menu) : nullptr;
  if (!menu) return false;
  registerClasses();
  const double scale = hostPanelScale(host);
  int height = 2;
  for (const PanelMenuItem& item : menu->items) height += itemHeight(item, scale);
  RECT frame{};
  GetWindowRect(panel->frame, &frame);
  const RECT insets = insetsAt(scale);
  const int width = pixels(kMenuWidth * scale);
  gOpenMenuPanel = ref;
  gOpenMenu = CreateWindowExW(0, kMenuClass, u"", WS_POPUP | WS_VISIBLE, frame.right - width, frame.top + insets.top,
                              width, height, panel->frame, nullptr, nullptr, nullptr);
  return gOpenMenu != nullptr;
}

void closeFlyoutMenu() {
  const HWND menu = gOpenMenu;
  gOpenMenu = nullptr;
  gOpenMenuPanel = nullptr;
  if (menu && IsWindow(menu)) DestroyWindow(menu);
}

HWND__* flyoutMenuWindow() { return gOpenMenu; }

}  // namespace hostsim
