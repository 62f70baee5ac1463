// "AI Docked Panel Menu Suite" 1: the flyout menus of docked panels. Items are numbered from 1;
// each has a text or is a separator, and an enabled and a checked state. When the user chooses an
// item the host sends kHostPanelMenuChoiceMessage to every child of the panel's dock: wParam the
// item's number, lParam the menu. The suite's entries are numbered here, once, in this declaration
// order.
#pragma once

#include "platform/host/AIDockedPanelSuite.h"
#include "platform/host/AIUnicodeStringSuite.h"
#include "platform/host/HostSuite.h"
#include "platform/host/SuiteList.h"

// The registered window message of a choice.
constexpr const char16_t* kHostPanelMenuChoiceMessage = u"AIDockedPanelMenuChoice";

struct AIDockedPanelMenuSuite {
  HostErr (*Create)(HostPanelMenuRef* menu);
  HostErr (*Dispose)(HostPanelMenuRef menu);
  // Inserts before the item at `number` (count + 1: at the end).
  HostErr (*InsertItem)(HostPanelMenuRef menu, int32_t number, HostUnicodeString text);
  HostErr (*InsertSeparator)(HostPanelMenuRef menu, int32_t number);
  HostErr (*RemoveItem)(HostPanelMenuRef menu, int32_t number);
  HostErr (*CountItems)(HostPanelMenuRef menu, int32_t* count);
  HostErr (*SetItemEnabled)(HostPanelMenuRef menu, int32_t number, uint8_t enabled);
  HostErr (*SetItemChecked)(HostPanelMenuRef menu, int32_t number, uint8_t checked);
  HostErr (*IsItemChecked)(HostPanelMenuRef menu, int32_t number, uint8_t* checked);
};
QEN_SUITE_ENTRY(AIDockedPanelMenuSuite, Create, 0);
QEN_SUITE_ENTRY(AIDockedPanelMenuSuite, Dispose, 1);
QEN_SUITE_ENTRY(AIDockedPanelMenuSuite, InsertItem, 2);
QEN_SUITE_ENTRY(AIDockedPanelMenuSuite, InsertSeparator, 3);
QEN_SUITE_ENTRY(AIDockedPanelMenuSuite, RemoveItem, 4);
QEN_SUITE_ENTRY(AIDockedPanelMenuSuite, CountItems, 5);
QEN_SUITE_ENTRY(AIDockedPanelMenuSuite, SetItemEnabled, 6);
QEN_SUITE_ENTRY(AIDockedPanelMenuSuite, SetItemChecked, 7);
QEN_SUITE_ENTRY(AIDockedPanelMenuSuite, IsItemChecked, 8);
