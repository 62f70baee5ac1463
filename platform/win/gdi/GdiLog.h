// A record of drawing calls (and of text measured) for tests that check what was drawn with which
// flags.
#pragma once

#include <string>
#include <vector>

namespace winstub {

// While a log lives, the drawing calls of every DC are appended to it (to the newest of nested logs).
class DrawLog {
 public:
  struct Call {
    std::string name;                  // "DrawTextW", "FillRect", "GetTextExtentPoint32W", ...
    std::vector<long long> arguments;  // the call's numbers in order (coordinates, flags, colours)
    std::u16string text;               // the text of text calls
  };

  DrawLog();
  ~DrawLog();
  DrawLog(const DrawLog&) = delete;
  DrawLog& operator=(const DrawLog&) = delete;

  const std::vector<Call>& calls() const { return calls_; }
  std::vector<Call> callsOf(const std::string& name) const;
  void clear() { calls_.clear(); }

 private:
  friend void recordDrawCall(const char* name, std::vector<long long> arguments, std::u16string text);
  std::vector<Call> calls_;
  DrawLog* outer_;
};

// Appends the call to the newest live log, if any.
void recordDrawCall(const char* name, std::vector<long long> arguments, std::u16string text = std::u16string());

}  // namespace winstub
