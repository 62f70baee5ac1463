// The update dialog's days field under a long text: what one typed key costs, counted in copies of
// the text through this program's own operator new, and what the filter keeps.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "hostsim/web/LocalHttpServer.h"
#include "platform/inet/WinInet.h"
#include "platform/win/WinFocus.h"
#include "platform/win/WinInput.h"
#include "platform/win/WinMessages.h"
#include "platform/win/comctl/Edit.h"
#include "qen_plat/Sources/qenplatInternetGET.h"
#include "tests/product/pm/MakerHost.h"

namespace {

// Blocks of at least this many bytes are counted while `gCounting` is set.
std::atomic<size_t> gLargeBlock{SIZE_MAX};
std::atomic<bool> gCounting{false};
std::atomic<int> gLargeBlocks{0};

void* allocate(std::size_t size) noexcept {
  if (gCounting.load(std::memory_order_relaxed) && size >= gLargeBlock.load(std::memory_order_relaxed))
    gLargeBlocks.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size ? size : 1);
}

}  // namespace

// Every form a plain `delete` may free is replaced, so that each block goes back the way it came.
void* operator new(std::size_t size) {
  if (void* block = allocate(size)) return block;
  throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void operator delete(void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { std::free(block); }

namespace pmtest {
namespace {

// The field's text, read from its control.
std::u16string controlText(HWND control) {
  std::u16string text(static_cast<size_t>(GetWindowTextLengthW(control)) + 1, u'\0');
  text.resize(static_cast<size_t>(GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
  return text;
}

void typeInto(HWND control, char16_t unit) { SendMessageW(control, WM_CHAR, unit, 0); }

bool isPair(const std::u16string& text, size_t at) {
  return at + 1 < text.size() && text[at] >= 0xD800 && text[at] <= 0xDBFF && text[at + 1] >= 0xDC00 &&
         text[at + 1] <= 0xDFFF;
}

// The keys typed into the field, and what each does at a caret.
enum class Key { kDigit, kPair, kBackspace, kDelete };

// Presses `key` at `at` in the field and in `expected`.
void press(HWND field, Key key, size_t at, std::u16string& expected) {
  SendMessageW(field, EM_SETSEL, at, at);
  // The control puts a caret inside a character of two units before it.
  if (at > 0 && isPair(expected, at - 1)) --at;
  switch (key) {
    case Key::kDigit:
      typeInto(field, u'3');
      expected.insert(at, 1, u'3');
      break;
    case Key::kPair:
      typeInto(field, 0xD83D);
      typeInto(field, 0xDE00);
      expected.insert(at, u"\U0001F600");
      break;
    case Key::kBackspace: {
      SendMessageW(field, WM_CHAR, VK_BACK, 0);
      const size_t units = at >= 2 && isPair(expected, at - 2) ? 2 : 1;
      expected.erase(at - units, units);
      break;
    }
    case Key::kDelete:
      SendMessageW(field, WM_KEYDOWN, VK_DELETE, 0);
      expected.erase(at, isPair(expected, at) ? 2 : 1);
      break;
  }
}

class DaysField : public MakerHost {};

// A key typed into a long text copies none of it, wherever the caret is and whatever the key does
// (a digit, a character of two units, Backspace, Delete); a key the filter refuses puts the text
// last accepted back whole.
TEST_F(DaysField, AKeyCopiesNotTheTextAndARefusedKeyPutsTheLastAcceptedTextBack) {
  hostsim::LocalHttpServer site;
  site.route("/check/currentversion.php", hostsim::HttpReply(200, "26"));
  winstub::inet::mapExampleHost("www.pelmora.example", site.port());
  // An earlier plug-in life in this process stopped the answers at its pre-shut-down; a host loads
  // each life's library afresh.
  qen::plat::__InternetGETImpl::session().callbacksStopped = false;
  start();

  constexpr size_t kLength = 200000;
  constexpr int kKeysEach = 12;
  const std::u16string initial = u"1" + std::u16string(kLength - 1, u'0');
  std::u16string expected = initial;
  int largeBlocks = -1;
  std::u16string afterRefusal;
  bool measured = false;
  winstub::IdleHandler previous;
  previous = winstub::setIdleHandler([&] {
    const HWND field = GetFocus();
    std::u16string title(32, u'\0');
    title.resize(static_cast<size_t>(GetWindowTextW(GetActiveWindow(), title.data(), 32)));
    if (!measured && field && title == u"Update Sorvella") {
      measured = true;
      SetWindowTextW(field, initial.c_str());
      SendMessageW(field, EM_SETSEL, kLength, kLength);
      typeInto(field, u'2');  // the field reads its text once after a text set on the control
      expected += u'2';
      gLargeBlock = kLength;
      gLargeBlocks = 0;
      gCounting = true;
      // Each key at the end, then in the middle of the text: the digits and the characters of two
      // units typed at the end are the ones Backspace and Delete take there.
      for (const Key key : {Key::kDigit, Key::kPair, Key::kBackspace, Key::kDelete})
        for (const bool atEnd : {true, false})
          for (int each = 0; each < kKeysEach; ++each) {
            size_t at = kLength / 2;
            if (atEnd)
              at = key != Key::kDelete ? expected.size()
                                       : expected.size() - (isPair(expected, expected.size() - 2) ? 2 : 1);
            press(field, key, at, expected);
          }
      gCounting = false;
      largeBlocks = gLargeBlocks;
      SendMessageW(field, EM_SETSEL, 0, 1);
      typeInto(field, u'x');
      afterRefusal = controlText(field);
      prefs().onNotNow();
    }
    return previous();
  });
  prefs().checkForUpdate(true);
  user.addAll({"--advance", "1"});
  EXPECT_TRUE(user.run()) << userLog;
  winstub::setIdleHandler(std::move(previous));
  winstub::inet::mapExampleHost("www.pelmora.example", 0);
  site.stop();

  ASSERT_TRUE(measured) << userLog;
  // A copy per key would make one block per key; a buffer growing may take a few.
  EXPECT_LT(largeBlocks, 4) << "blocks of the text's size allocated while " << 8 * kKeysEach << " keys were pressed";
  EXPECT_TRUE(afterRefusal == expected) << "the refused key left " << afterRefusal.size() << " units, not "
                                        << expected.size();
  EXPECT_EQ(prefs().checkFrequency(), 180);
}

}  // namespace
}  // namespace pmtest
