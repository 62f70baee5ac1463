// Reads the screen as a user sees it: every top-level window when it is first shown (title, width
// in units, owner, then the texts of its visible controls in reading order) and when it hides or
// is destroyed, and finds a control by its text.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

struct HWND__;

namespace hostsim {

class ScreenReader {
 public:
  using Sink = std::function<void(const std::string&)>;
  explicit ScreenReader(Sink log);

  // Windows never reported (the host's own main window).
  void ignore(HWND__* window);
  // Shown windows are written as FOLDER/NNN-title.png; "" writes none.
  void setScreenshotFolder(const std::string& folder);

  // Reports the windows shown and hidden since the last look; writes screenshots of new ones.
  void look();

  // The texts of the window's visible controls with text, in reading order (top to bottom, then
  // left to right).
  static std::vector<std::string> texts(HWND__* window);
  // The window's title, UTF-8.
  static std::string title(HWND__* window);
  // The `ordinal`th (1-based) visible, enabled control of the window whose text is `text`, in
  // reading order; null for none.
  static HWND__* findControl(HWND__* window, const std::string& text, size_t ordinal = 1);
  // True when a shown window's title or a control's text contains `text`.
  bool showsText(const std::string& text) const;
  // The windows shown now, in the order they were first seen.
  const std::vector<HWND__*>& shown() const;
  // Writes the window as a PNG now; false when it could not be written (`why` says why).
  bool screenshot(HWND__* window, const std::string& path, std::string* why = nullptr);
  // Why the first screenshot of a shown window could not be written into the folder; "" while all were.
  const std::string& folderFailure() const;
  // The next numbered screenshot path for the title in the folder.
  std::string nextScreenshotPath(const std::string& folder, const std::string& title);

 private:
  void report(HWND__* window);

  Sink log_;
  std::vector<HWND__*> ignored_;
  std::vector<HWND__*> shown_;
  // The title each shown window had when it was first seen.
  std::vector<std::string> titles_;
  std::string folder_;
  std::string folderFailure_;
  size_t screenshots_ = 0;
};

}  // namespace hostsim
