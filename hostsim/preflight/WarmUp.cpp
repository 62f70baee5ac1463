#include "hostsim/preflight/WarmUp.h"

#include <GlobalParams.h>
#include <dlfcn.h>
#include <fontconfig/fontconfig.h>

#include <memory>
#include <thread>

#include "hostsim/preflight/JobRunner.h"
#include "platform/win/WinGdi.h"
#include "platform/win/WinResource.h"

namespace hostsim {
namespace preflight {

namespace {

// The UI's faces, as its dialogs and alerts lay text out.
constexpr int kWeights[] = {FW_NORMAL, FW_BOLD};
constexpr int kPixelSizes[] = {11, 12, 13, 16};

}  // namespace

ThreadWait processThreadWait() {
  ThreadWait wait;
  wait.threads = threadCount;
  wait.pause = [](std::chrono::milliseconds time) { std::this_thread::sleep_for(time); };
  return wait;
}

bool waitForOneThread(const ThreadWait& wait) {
  for (std::chrono::milliseconds waited{0}; wait.threads() > 1; waited += wait.step) {
    if (waited >= wait.limit) return false;
    wait.pause(wait.step);
  }
  return true;
}

bool warmUpChecks(const std::string& pluginPath, const ThreadWait& wait) {
  // Held for the process's life: a child's own load of the library finds it loaded and linked, and
  // its resources read.
  static void* const plugin = dlopen(pluginPath.c_str(), RTLD_NOW | RTLD_LOCAL);
  Dl_info where{};
  if (void* entry = plugin ? dlsym(plugin, "PluginMain") : nullptr; entry && dladdr(entry, &where))
    winstub::readModuleResources(static_cast<HMODULE>(where.dli_fbase));
  FcInit();
  if (!globalParams) globalParams = std::make_unique<GlobalParams>();
  // Every printable ASCII character, measured and drawn in each face at the UI's sizes, so that the
  // faces are open and their glyphs' metrics and pictures cached.
  std::u16string ascii;
  for (char16_t c = u' '; c <= u'~'; ++c) ascii += c;
  const HDC dc = CreateCompatibleDC(nullptr);
  const HBITMAP bitmap = CreateCompatibleBitmap(dc, 16, 16);
  const HGDIOBJ previousBitmap = SelectObject(dc, bitmap);
  for (const int weight : kWeights)
    for (const int pixels : kPixelSizes) {
      const HFONT font = CreateFontW(-pixels, 0, 0, 0, weight, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, u"Tahoma");
      const HGDIOBJ previous = SelectObject(dc, font);
      SIZE size{};
      GetTextExtentPoint32W(dc, ascii.c_str(), static_cast<int>(ascii.size()), &size);
      RECT box{0, 0, 16, 16};
      DrawTextW(dc, ascii.c_str(), static_cast<int>(ascii.size()), &box, DT_SINGLELINE);
      SelectObject(dc, previous);
      DeleteObject(font);
    }
  SelectObject(dc, previousBitmap);
  DeleteObject(bitmap);
  DeleteDC(dc);
  // The text engine's font map starts a thread that reads fontconfig's configuration (read above, so
  // it ends at once); only a process of one thread forks safely.
  return waitForOneThread(wait);
}

}  // namespace preflight
}  // namespace hostsim
