// The update check of the maker's base preferences: the request, its answer and the next due date.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "core/host/Alerts.h"
#include "core/host/Illustrator.h"
#include "core/plugin/Callback.h"
#include "platform/win/WinNls.h"
#include "product/pm/pmBasePrefs.h"
#include "product/pm/pmMaker.h"
#include "product/pm/pmStrings.h"
#include "qen_plat/Sources/qenplatInternetGET.h"
#include "qen_plat/Sources/qenplatString.h"
#include "qen_plat/Sources/qenplatTime.h"

namespace pm {

namespace {

using Bound = qen::core::__Callback<pmBasePrefs>;

constexpr int32_t kMinimumFrequency = 1;
constexpr int32_t kMaximumFrequency = 180;
constexpr int32_t kAdvisedFrequency = 30;
constexpr int32_t kDefaultFrequency = 30;

// A version is a short line; what the site sends beyond it is neither read nor shown.
constexpr size_t kLongestAnswer = 32;
// Of the answer's first line the dialog looks at this much for the characters it shows.
constexpr size_t kLookedAt = 8 * kLongestAnswer;

// The start of the character that `at` is in (UTF-8 continuation bytes are skipped back).
size_t characterStart(std::string_view text, size_t at) {
  while (at > 0 && at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) --at;
  return at;
}

// The answer's first line that is not blank, trimmed, at most `limit` bytes (not cut inside a
// character); `cut` tells whether the line was longer. Only that much of the answer is looked at.
std::string answerLine(const std::string& body, size_t limit, bool& cut) {
  const size_t begin = body.find_first_not_of(" \t\r\n\v\f");
  cut = false;
  if (begin == std::string::npos) return std::string();
  const std::string_view head(body.data() + begin, std::min(body.size() - begin, limit + 1));
  size_t length = std::min(head.find_first_of("\r\n"), head.size());
  if (length > limit) {
    cut = true;
    length = characterStart(head, limit);
  }
  return qen::utils::trim(std::string(head.substr(0, length)));
}

// Characters of the site's text that end its first line: VT, FF, NEL, LS and PS (CR and LF have
// ended it already).
bool endsLine(char16_t unit) {
  return unit == 0x0B || unit == 0x0C || unit == 0x85 || unit == 0x2028 || unit == 0x2029;
}

// Unicode's format characters (category Cf, as of Unicode 15): invisible, they change how what is
// around them shows. Among them the marks, embeddings, overrides and isolates that turn the
// direction of what follows, the zero-width space and joiners, the soft hyphen, the word joiner and
// invisible operators, the byte order mark, the interlinear annotation marks and the tags.
constexpr struct {
  char32_t first, last;
} kFormatCharacters[] = {
    {0x00AD, 0x00AD},   {0x0600, 0x0605},   {0x061C, 0x061C},   {0x06DD, 0x06DD},   {0x070F, 0x070F},
    {0x0890, 0x0891},   {0x08E2, 0x08E2},   {0x180E, 0x180E},   {0x200B, 0x200F},   {0x202A, 0x202E},
    {0x2060, 0x2064},   {0x2066, 0x206F},   {0xFEFF, 0xFEFF},   {0xFFF9, 0xFFFB},   {0x110BD, 0x110BD},
    {0x110CD, 0x110CD}, {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0001, 0xE0001},
    {0xE0020, 0xE007F},
};

// Characters of the site's text that are not shown: controls (C0, DEL, C1) and format characters.
bool hidden(char32_t character) {
  if (character < 0x20 || (character >= 0x7F && character <= 0x9F)) return true;
  for (const auto& range : kFormatCharacters)
    if (character >= range.first && character <= range.last) return true;
  return false;
}

// The text as it may be shown: up to its first line end, without hidden characters, and each
// ill-formed UTF-8 sequence as U+FFFD.
std::string visibleText(const std::string& text) {
  if (text.empty()) return text;
  const int size = static_cast<int>(text.size());
  std::u16string units(static_cast<size_t>(MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0)), u'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), size, units.data(), static_cast<int>(units.size()));
  std::u16string shown;
  for (size_t at = 0; at < units.size();) {
    const bool pair = units[at] >= 0xD800 && units[at] <= 0xDBFF && at + 1 < units.size() && units[at + 1] >= 0xDC00 &&
                      units[at + 1] <= 0xDFFF;
    const size_t count = pair ? 2 : 1;
    const char32_t character =
        pair ? 0x10000 + ((char32_t{units[at]} - 0xD800) << 10) + (char32_t{units[at + 1]} - 0xDC00) : units[at];
    if (endsLine(units[at])) break;
    if (!hidden(character)) shown.append(units, at, count);
    at += count;
  }
  return qen::utils::utf16ToUtf8(shown);
}

}  // namespace

UpdateAnswer classifyUpdateAnswer(const std::string& body) {
  bool cut = false;
  const std::string line = answerLine(body, kLongestAnswer, cut);
  double value = 0;
  if (line.empty() || std::sscanf(line.c_str(), "%lf", &value) != 1 || std::isnan(value)) return UpdateAnswer::Failed;
  if (value > kInstalledVersion) return UpdateAnswer::Newer;
  if (value == -1) return UpdateAnswer::Unsupported;
  if (value == 0) return UpdateAnswer::NotListed;
  return UpdateAnswer::Current;
}

std::string shownUpdateAnswer(const std::string& body) {
  bool cut = false;
  std::string line = qen::utils::trim(visibleText(answerLine(body, kLookedAt, cut)));
  if (line.size() > kLongestAnswer) {
    cut = true;
    line.resize(characterStart(line, kLongestAnswer));
  }
  return cut ? line + "..." : line;
}

int32_t checkFrequencyFromText(const std::string& text, bool& advised) {
  double days = 0;
  advised = false;
  if (!parseDecimal(text, days)) return kDefaultFrequency;
  advised = days > kAdvisedFrequency;
  // Limited before it becomes an integer, so that no text overflows it.
  if (!(days >= kMinimumFrequency)) return kMinimumFrequency;
  if (days > kMaximumFrequency) return kMaximumFrequency;
  return static_cast<int32_t>(days);
}

std::string updateCheckAddress() {
  return std::string(kSiteAddress) + "/check/currentversion.php?p=" + kProductCode + kProductGeneration;
}

std::string downloadAddress(int32_t hostMajorVersion, bool beta) {
  const std::string suffix = beta ? "_beta" : "";
  return std::string(kSiteAddress) + "/software/plugins/win" + suffix + "/" + kProductCode + kProductGeneration + "-" +
         std::to_string(hostMajorVersion) + "x" + std::to_string(qen::core::Illustrator::instance()->buildBits()) +
         suffix + ".zip";
}

void pmBasePrefs::onAutoCheckTimer() {
  if (autoCheckDone_) return;
  autoCheckDone_ = true;
  if (autoCheck_ && checkDue_) checkForUpdate(false);
}

bool pmBasePrefs::startRequest(RequestKind kind, const std::string& address) {
  const bool check = kind == RequestKind::Check;
  pending_.reset(qen::core::InternetGET::create(
      address, Bound(this, check ? &pmBasePrefs::onVersionResponse : &pmBasePrefs::onDownloadDone),
      Bound(this, check ? &pmBasePrefs::onVersionError : &pmBasePrefs::onDownloadError)));
  if (!pending_) return false;
  pendingKind_ = kind;
  pending_->run();
  return true;
}

std::unique_ptr<qen::core::InternetGET> pmBasePrefs::takeRequest(RequestKind kind) {
  // One request at a time: the answering request is the pending one, when it is of this kind.
  if (!pending_ || pendingKind_ != kind) return nullptr;
  return std::move(pending_);
}

void pmBasePrefs::checkForUpdate(bool manual) {
  if (pending_) return;
  manual_ = manual;
  startRequest(RequestKind::Check, updateCheckAddress());
}

void pmBasePrefs::onVersionResponse() {
  std::unique_ptr<qen::core::InternetGET> request = takeRequest(RequestKind::Check);
  if (!request) return;
  const std::string body = request->response();
  request.reset();
  const bool manual = manual_;
  manual_ = false;
  switch (classifyUpdateAnswer(body)) {
    case UpdateAnswer::Failed:
      if (manual)
        queueMessage(std::string("Software update check for ") + kDisplayName + " plugin failed. Please check " +
                     kSiteAddress + " web site for a product update, then contact " + kSupportAddress +
                     " if this problem persists.");
      return;
    case UpdateAnswer::Unsupported:
      queueMessage(std::string("This version of ") + kDisplayName + " is not currently supported.");
      return;
    case UpdateAnswer::NotListed:
      queueMessage(std::string("The plugin ") + kDisplayName + " is not currently listed. Please contact " +
                   kSupportAddress + ".");
      return;
    case UpdateAnswer::Current:
      if (manual) showUpdateDialog(std::string("Your ") + kDisplayName + " plugin is up to date.");
      return;
    case UpdateAnswer::Newer:
      showUpdateDialog(std::string(kDisplayName) + " update available: " + shownUpdateAnswer(body));
      return;
  }
}

void pmBasePrefs::onVersionError() {
  const std::unique_ptr<qen::core::InternetGET> request = takeRequest(RequestKind::Check);
  if (!request) return;
  // The system's error texts end in a line break.
  const std::string message = std::string("Unable to establish internet connection to check for ") + kDisplayName +
                              " plugin update: " + qen::utils::trim(request->errorMessage());
  // A check the user asked for always reports its failure.
  if (manual_) queueMessage(message);
  manual_ = false;
}

void pmBasePrefs::scheduleNextCheck() {
  if (checkFrequency_ < kMinimumFrequency) checkFrequency_ = kMinimumFrequency;
  if (checkFrequency_ > kMaximumFrequency) checkFrequency_ = kMaximumFrequency;
  dueDate_ = (qen::core::Date::today() + qen::core::Duration(int64_t{checkFrequency_})).format("Y-m-d");
  checkDue_ = false;
  commit();
}

void pmBasePrefs::onDownloadDone() {
  if (!takeRequest(RequestKind::Download)) return;
  qen::core::Illustrator::instance()->openURL(downloadAddress_);
}

void pmBasePrefs::onDownloadError() { onDownloadDone(); }

}  // namespace pm
