// "AI Paint Style Suite" (the colour picker) and "AI Modal Parent Suite" over the host's picker.
#include "hostsim/Host.h"
#include "hostsim/ui/ColorPicker.h"
#include "platform/host/AIModalParentSuite.h"
#include "platform/host/AIPaintStyleSuite.h"

namespace hostsim {

namespace {

// The colour pointer goes straight to runColorPicker. Its true or false becomes 1 or 0.
uint8_t showColorPicker(HostArtColor* color) { return runColorPicker(Host::current(), color) ? 1 : 0; }

HostErr setModalParent(HWND__** parent) {
  ModalParentState& modal = Host::current().state<ModalParentState>();
  modal.set = true;
  // A null `parent` records a null parent but still counts as a set, so `set` is true either way.
  modal.parent = parent ? *parent : nullptr;
  ++modal.sets;
  return kHostNoErr;
}

HostErr clearModalParent() {
  ModalParentState& modal = Host::current().state<ModalParentState>();
  modal.set = false;
  modal.parent = nullptr;
  // `clears` counts every call, including one made when no parent was set.
  ++modal.clears;
  return kHostNoErr;
}

void install(Host& host) {
  AIPaintStyleSuite paint{};
  paint.ShowColorPicker = &showColorPicker;
  host.provide(paint);
  AIModalParentSuite modal{};
  modal.SetModalParent = &setModalParent;
  modal.ClearModalParent = &clearModalParent;
  host.provide(modal);
}

HOSTSIM_SUITES(install);

}  // namespace

}  // namespace hostsim
