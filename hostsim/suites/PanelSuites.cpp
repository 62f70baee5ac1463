// "AI Docked Panel Suite" and "AI Docked Panel Menu Suite" over the host's docked panels.
#include <algorithm>

#include "hostsim/Host.h"
#include "hostsim/suites/UnicodeStringSuite.h"
#include "hostsim/ui/HostPanel.h"
#include "platform/host/AIDockedPanelMenuSuite.h"
#include "platform/host/AIDockedPanelSuite.h"
#include "platform/win/WinPaint.h"
#include "platform/win/WinWindow.h"

namespace hostsim {

namespace {

// Every entry of the panel suite reports itself under kPanelSuite to PanelState, and every entry
// of the menu suite under kMenuSuite to PanelState::menuLog, so the two suites keep separate logs.
constexpr const char* kPanelSuite = kHostSuiteName<AIDockedPanelSuite>;
constexpr const char* kMenuSuite = kHostSuiteName<AIDockedPanelMenuSuite>;
// The limit a panel has not been given.
constexpr HostErr kNoLimit = hostFourCC("NLim");

// Looks the ref up in the current host's PanelState and passes the result (which may be null for
// an unknown ref) to enterEntry with the entry's number and act; entry numbers follow the order in
// which install fills the suite.
template <class Act>
HostErr withPanel(int entry, HostPanelRef ref, Act act) {
  Host& host = Host::current();
  PanelState& state = host.state<PanelState>();
  return enterEntry(host, state, kPanelSuite, entry, state.panel(ref), act);
}

// A menu and, for an item entry, an item number within 1..count (+ 1 when `end` may be named).
template <class Act>
HostErr withMenu(int entry, HostPanelMenuRef ref, Act act) {
  Host& host = Host::current();
  PanelState& state = host.state<PanelState>();
  return enterEntry(host, state.menuLog, kMenuSuite, entry, state.menu(ref), act);
}

// Item numbers are 1-based: with 3 items, number 3 reaches items[2], while 0 or 4 is logged as an
// invalid call on menuLog and act does not run.
template <class Act>
HostErr withItem(int entry, HostPanelMenuRef ref, int32_t number, Act act) {
  return withMenu(entry, ref, [&](PanelMenuModel& menu) {
    if (number < 1 || number > static_cast<int32_t>(menu.items.size()))
      return invalidCall(Host::current().state<PanelState>().menuLog);
    return act(menu.items[static_cast<size_t>(number - 1)]);
  });
}

// Unlike item entries, count + 1 is accepted here, meaning append: with 2 items, number 3 inserts
// at the end and number 1 inserts before the first item.
HostErr insertAt(PanelMenuModel& menu, int32_t number, PanelMenuItem item) {
  if (number < 1 || number > static_cast<int32_t>(menu.items.size()) + 1)
    return invalidCall(Host::current().state<PanelState>().menuLog);
  menu.items.insert(menu.items.begin() + (number - 1), std::move(item));
  return kHostNoErr;
}

// --- Panels ---------------------------------------------------------------------------------

HostErr showPanel(HostPanelRef ref, uint8_t show) {
  // Any nonzero show counts as showing; SW_SHOWNA makes the frame visible without activating it.
  return withPanel(0, ref, [&](PanelModel& panel) {
    ShowWindow(panel.frame, show ? SW_SHOWNA : SW_HIDE);
    return kHostNoErr;
  });
}

HostErr isPanelShown(HostPanelRef ref, uint8_t* shown) {
  return withPanel(1, ref, [&](PanelModel& panel) {
    // A null out-pointer is logged on the panel log, not on menuLog.
    if (!shown) return invalidCall(Host::current().state<PanelState>());
    *shown = IsWindowVisible(panel.frame) ? 1 : 0;
    return kHostNoErr;
  });
}

HostErr getPlatformWindow(HostPanelRef ref, HWND__** window) {
  // Hands out panel.dock, while the show, move and repaint entries act on panel.frame.
  return withPanel(2, ref, [&](PanelModel& panel) {
    if (!window) return invalidCall(Host::current().state<PanelState>());
    *window = panel.dock;
    return kHostNoErr;
  });
}

HostErr setPanelSize(HostPanelRef ref, HostRealSize size) {
  return withPanel(3, ref, [&](PanelModel&) {
    // Written as !(x >= 0) so that NaN is rejected along with negatives: a width of -1 or NaN is
    // invalid, and 0 is allowed.
    if (!(size.width >= 0) || !(size.height >= 0)) return invalidCall(Host::current().state<PanelState>());
    // The size is not applied here; the request goes to requestPanelSize under the panel's ref.
    requestPanelSize(Host::current(), ref, size);
    return kHostNoErr;
  });
}

HostErr movePanel(HostPanelRef ref, HostIntegerPoint origin) {
  return withPanel(4, ref, [&](PanelModel& panel) {
    // SWP_NOSIZE makes the 0, 0 size arguments irrelevant: only the origin changes, and z-order
    // and activation stay as they are.
    SetWindowPos(panel.frame, nullptr, origin.h, origin.v, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return kHostNoErr;
  });
}

// Entries 5 to 8: the two limits, read and set.
template <int Entry, bool PanelModel::*Has, HostRealSize PanelModel::*Limit>
HostErr getLimit(HostPanelRef ref, HostRealSize* size) {
  return withPanel(Entry, ref, [&](PanelModel& panel) {
    if (!size) return invalidCall(Host::current().state<PanelState>());
    // Only setLimit sets the Has flag, so a limit never set answers kNoLimit and leaves *size
    // untouched; the minimum and maximum are tracked independently.
    if (!(panel.*Has)) return kNoLimit;
    *size = panel.*Limit;
    return kHostNoErr;
  });
}

// Each instantiation writes one flag and its size, rejecting negative or NaN sizes as setPanelSize
// does.
template <int Entry, bool PanelModel::*Has, HostRealSize PanelModel::*Limit>
HostErr setLimit(HostPanelRef ref, HostRealSize size) {
  return withPanel(Entry, ref, [&](PanelModel& panel) {
    if (!(size.width >= 0) || !(size.height >= 0)) return invalidCall(Host::current().state<PanelState>());
    panel.*Has = true;
    panel.*Limit = size;
    return kHostNoErr;
  });
}

HostErr setFlyoutMenu(HostPanelRef ref, HostPanelMenuRef menu) {
  return withPanel(9, ref, [&](PanelModel& panel) {
    // A null menu detaches the flyout menu; a non-null one must resolve to a live menu in
    // PanelState.
    if (menu && !Host::current().state<PanelState>().menu(menu))
      return invalidCall(Host::current().state<PanelState>());
    panel.menu = menu;
    // Marks the whole frame for repaint, with its background erased, after the menu changes.
    InvalidateRect(panel.frame, nullptr, TRUE);
    return kHostNoErr;
  });
}

// --- Flyout menus ---------------------------------------------------------------------------

HostErr createMenu(HostPanelMenuRef* menu) {
  Host& host = Host::current();
  PanelState& state = host.state<PanelState>();
  // There is no ref to look up, so enterEntry only logs the entry, and any error it returns is
  // passed back unchanged.
  if (HostErr error = enterEntry(host, state.menuLog, kMenuSuite, 0)) return error;
  if (!menu) return invalidCall(state.menuLog);
  state.menus.push_back(std::make_unique<PanelMenuModel>());
  *menu = reinterpret_cast<HostPanelMenuRef>(state.menus.back().get());
  return kHostNoErr;
}

HostErr disposeMenu(HostPanelMenuRef ref) {
  return withMenu(1, ref, [&](PanelMenuModel&) {
    PanelState& state = Host::current().state<PanelState>();
    // Panels that use this menu drop it first, so no panel keeps a ref to the model that the erase
    // below frees.
    for (const std::unique_ptr<PanelModel>& panel : state.panels)
      if (panel->menu == ref) panel->menu = nullptr;
    state.menus.erase(std::find_if(state.menus.begin(), state.menus.end(), [ref](const auto& menu) {
      return reinterpret_cast<HostPanelMenuRef>(menu.get()) == ref;
    }));
    return kHostNoErr;
  });
}

HostErr insertItem(HostPanelMenuRef ref, int32_t number, HostUnicodeString text) {
  return withMenu(2, ref, [&](PanelMenuModel& menu) {
    PanelMenuItem item;
    item.text = hostStringText(Host::current(), text);
    // number follows insertAt's rule, so 1..count+1 is accepted.
    return insertAt(menu, number, item);
  });
}

HostErr insertSeparator(HostPanelMenuRef ref, int32_t number) {
  return withMenu(3, ref, [&](PanelMenuModel& menu) {
    // A separator is always inserted disabled.
    PanelMenuItem item;
    item.separator = true;
    item.enabled = false;
    return insertAt(menu, number, item);
  });
}

HostErr removeItem(HostPanelMenuRef ref, int32_t number) {
  return withMenu(4, ref, [&](PanelMenuModel& menu) {
    // Removal accepts only existing positions 1..count; count + 1 is invalid here.
    if (number < 1 || number > static_cast<int32_t>(menu.items.size()))
      return invalidCall(Host::current().state<PanelState>().menuLog);
    menu.items.erase(menu.items.begin() + (number - 1));
    return kHostNoErr;
  });
}

HostErr countItems(HostPanelMenuRef ref, int32_t* count) {
  return withMenu(5, ref, [&](PanelMenuModel& menu) {
    if (!count) return invalidCall(Host::current().state<PanelState>().menuLog);
    *count = static_cast<int32_t>(menu.items.size());
    return kHostNoErr;
  });
}

HostErr setItemEnabled(HostPanelMenuRef ref, int32_t number, uint8_t enabled) {
  return withItem(6, ref, number, [&](PanelMenuItem& item) {
    // Any nonzero value means enabled.
    item.enabled = enabled != 0;
    return kHostNoErr;
  });
}

HostErr setItemChecked(HostPanelMenuRef ref, int32_t number, uint8_t checked) {
  return withItem(7, ref, number, [&](PanelMenuItem& item) {
    item.checked = checked != 0;
    return kHostNoErr;
  });
}

HostErr isItemChecked(HostPanelMenuRef ref, int32_t number, uint8_t* checked) {
  return withItem(8, ref, number, [&](PanelMenuItem& item) {
    if (!checked) return invalidCall(Host::current().state<PanelState>().menuLog);
    *checked = item.checked ? 1 : 0;
    return kHostNoErr;
  });
}

void install(Host& host) {
  // Value-initialised with {}, so entries not assigned below stay zeroed.
  AIDockedPanelSuite panels{};
  panels.Show = &showPanel;
  panels.IsShown = &isPanelShown;
  panels.GetPlatformWindow = &getPlatformWindow;
  panels.SetSize = &setPanelSize;
  panels.Move = &movePanel;
  // Entries 5 to 8 share two templates, which differ only in the flag and the size member they
  // use.
  panels.GetMinimumSize = &getLimit<5, &PanelModel::hasMinimum, &PanelModel::minimum>;
  panels.GetMaximumSize = &getLimit<6, &PanelModel::hasMaximum, &PanelModel::maximum>;
  panels.SetMinimumSize = &setLimit<7, &PanelModel::hasMinimum, &PanelModel::minimum>;
  panels.SetMaximumSize = &setLimit<8, &PanelModel::hasMaximum, &PanelModel::maximum>;
  panels.SetFlyoutMenu = &setFlyoutMenu;
  host.provide(panels);

  AIDockedPanelMenuSuite menus{};
  menus.Create = &createMenu;
  menus.Dispose = &disposeMenu;
  menus.InsertItem = &insertItem;
  menus.InsertSeparator = &insertSeparator;
  menus.RemoveItem = &removeItem;
  menus.CountItems = &countItems;
  menus.SetItemEnabled = &setItemEnabled;
  menus.SetItemChecked = &setItemChecked;
  menus.IsItemChecked = &isItemChecked;
  host.provide(menus);
}

HOSTSIM_SUITES(install);

}  // namespace

}  // namespace hostsim
