#include "hostsim/preflight/WarmUp.h"

#include <GlobalParams.h>
#include <dlfcn.h>
#include <fontconfig/fontconfig.h>
#include <unistd.h>

#include <memory>

#include "hostsim/preflight/JobRunner.h"
#include "platform/win/WinGdi.h"

namespace hostsim {
namespace preflight {

namespace {

// The UI's faces, as its dialogs and alerts lay text out.
constexpr int kWeights[] = {FW_NORMAL, FW_BOLD};
constexpr int kPixelSizes[] = {11, 12, 13, 16};

// How long the text engine's own thread is waited for, in milliseconds.
constexpr int kThreadWaitMs = 2000;

}  // namespace

void warmUpChecks(const std::string& pluginPath) {
  // Held for the process's life: a child's own load of the library finds it loaded and linked.
  static void* const plugin = dlopen(pluginPath.c_str(), RTLD_NOW | RTLD_LOCAL);
  (void)plugin;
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
  for (int waited = 0; waited < kThreadWaitMs && threadCount() > 1; ++waited) ::usleep(1000);
}

}  // namespace preflight
}  // namespace hostsim
