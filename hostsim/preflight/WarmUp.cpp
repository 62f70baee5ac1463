#include "hostsim/preflight/WarmUp.h"

#include <GlobalParams.h>
#include <dlfcn.h>
#include <fontconfig/fontconfig.h>
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <climits>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

#include "hostsim/preflight/JobRunner.h"
#include "platform/win/WinGdi.h"
#include "platform/win/WinResource.h"

namespace hostsim {
namespace preflight {

namespace {

// The UI's faces, as its dialogs and alerts lay text out.
constexpr int kWeights[] = {FW_NORMAL, FW_BOLD};
constexpr int kPixelSizes[] = {11, 12, 13, 16};

// The heap is grown through allocations of this size, under malloc's threshold for a mapping of
// their own, and its huge pages are this size.
constexpr size_t kGrowStep = size_t(64) << 10;
constexpr uintptr_t kHugePage = uintptr_t(2) << 20;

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

std::string warmUpChecks(const std::string& pluginPath, const ThreadWait& wait) {
  // Never closed, held for the process's life: a child's own load of the library finds it loaded and
  // linked, and its resources read.
  void* const plugin = dlopen(pluginPath.c_str(), RTLD_NOW | RTLD_LOCAL);
  std::string wrong;
  if (!plugin) {
    const char* why = dlerror();
    wrong = "the plug-in could not be loaded before the checks: " + std::string(why ? why : pluginPath);
  }
  Dl_info where{};
  if (void* entry = plugin ? dlsym(plugin, "PluginMain") : nullptr; entry && dladdr(entry, &where))
    winstub::readModuleResources(static_cast<HMODULE>(where.dli_fbase));
  FcInit();
  if (!globalParams) globalParams = std::make_unique<GlobalParams>();
  // Every printable ASCII character, measured and drawn in each face at the UI's sizes, and an empty
  // text, so that the faces are open and their glyphs' metrics and pictures cached.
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
      // An empty text's height comes from the face's best match, which the text engine looks up
      // apart from the faces that draw characters, on threads of its own: looked up here, no child
      // starts a thread for it.
      box = RECT{0, 0, 16, 16};
      DrawTextW(dc, u"", 0, &box, DT_SINGLELINE);
      SelectObject(dc, previous);
      DeleteObject(font);
    }
  SelectObject(dc, previousBitmap);
  DeleteObject(bitmap);
  DeleteDC(dc);
  // The text engine's font map starts a thread that reads fontconfig's configuration (read above, so
  // it ends at once); only a process of one thread forks safely.
  if (!waitForOneThread(wait))
    wrong += std::string(wrong.empty() ? "" : "; ") + "the process still runs " + std::to_string(wait.threads()) +
             " threads after waiting " + std::to_string(wait.limit.count()) +
             " ms for the text engine's to end, and no check is forked from a process of several threads";
  return wrong;
}

bool growHeapInHugePages(size_t bytes) {
  // A sanitizer's malloc reports no arena of the C library's.
  if (mallinfo2().arena == 0 || bytes > INT_MAX) return false;
  // The grown heap stays whole: freeing never trims it. The next growth asks for all of it, and each
  // later one as much again.
  mallopt(M_TRIM_THRESHOLD, INT_MAX);
  mallopt(M_TOP_PAD, static_cast<int>(bytes));
  const uintptr_t start = reinterpret_cast<uintptr_t>(sbrk(0));
  std::vector<void*> taken;
  taken.reserve(bytes / kGrowStep + 1);
  while (reinterpret_cast<uintptr_t>(sbrk(0)) == start && taken.size() <= bytes / kGrowStep)
    taken.push_back(malloc(kGrowStep));
  for (void* each : taken) free(each);
  const uintptr_t end = reinterpret_cast<uintptr_t>(sbrk(0));
  // The grown part from the first huge page boundary in it: the pages below are the parent's.
  const uintptr_t from = (start + kHugePage - 1) & ~(kHugePage - 1);
  if (end < from + kHugePage) return false;
  return madvise(reinterpret_cast<void*>(from), end - from, MADV_HUGEPAGE) == 0;
}

}  // namespace preflight
}  // namespace hostsim
