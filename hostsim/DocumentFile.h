// Documents described in JSON, as the command line opens them. The format, member by member, is in
// docs/document-format.md, and as a JSON Schema in docs/document.schema.json. A file that breaks the
// format or a limit is refused with the JSON path of its first fault ("layers[0].art[3].fill.cmyk[2]:
// must be between 0 and 1"); the document is built whole before the host sees any of it.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "hostsim/DocumentOpenOptions.h"

namespace hostsim {

class Host;
struct HostArt;
struct HostDocument;

constexpr size_t kDocumentDepthLimit = 256;

// Opens the described document in the host and makes it current; null with `error` set when the
// text is not such a document (nothing is left open then).
HostDocument* openDocumentText(Host& host, const std::string& text, const std::string& defaultName, std::string* error);
// The same for a file: a PDF (a "%PDF-" header within its first 1,024 bytes, whatever its name) is
// imported page by page (hostsim/pdf/PdfImport.h), any other file is read as JSON. The file name
// without its extension is the document's name unless a JSON file gives one.
HostDocument* openDocumentFile(Host& host, const std::string& path, std::string* error,
                               const DocumentOpenOptions& options = DocumentOpenOptions());

// A fault of a document file: where (a JSON path, empty for the whole document) and what.
struct DocumentError : std::runtime_error {
  DocumentError(const std::string& path, const std::string& what);
  std::string path;
};

// The JSON text parsed without recursion, refusing nesting deeper than `depthLimit`.
nlohmann::json parseDocumentJson(const std::string& text, size_t depthLimit = kDocumentDepthLimit);

// One value of a document file and its JSON path, read with checks: every reader throws a
// DocumentError naming the path of the value at fault.
class DocumentValue {
 public:
  DocumentValue(const nlohmann::json& value, std::string path) : value_(&value), path_(std::move(path)) {}

  const nlohmann::json& json() const { return *value_; }
  const std::string& path() const { return path_; }
  [[noreturn]] void fail(const std::string& what) const;

  bool isNull() const { return value_->is_null(); }
  bool isObject() const { return value_->is_object(); }
  // Checks the value is an object; its members are then read by key.
  const DocumentValue& object() const;
  bool has(const char* key) const;
  // The member (a null value when absent).
  DocumentValue member(const char* key) const;

  // The value itself, checked.
  bool asBool() const;
  double asNumber(double min, double max) const;
  int64_t asInteger(int64_t min, int64_t max) const;
  std::string asText() const;
  // The index of the text among `names`.
  int32_t asChoice(std::initializer_list<const char*> names) const;
  // The elements of an array, optionally of a fixed count or at most `maxCount`.
  std::vector<DocumentValue> asList(size_t count = SIZE_MAX) const;
  std::vector<DocumentValue> asListOfAtMost(size_t maxCount) const;
  // `count` numbers within [min, max].
  std::vector<double> asNumbers(size_t count, double min, double max) const;

  // A member, `fallback` when absent.
  bool boolean(const char* key, bool fallback) const;
  double number(const char* key, double fallback, double min, double max) const;
  int64_t integer(const char* key, int64_t fallback, int64_t min, int64_t max) const;
  std::string text(const char* key, const std::string& fallback) const;
  int32_t choice(const char* key, int32_t fallback, std::initializer_list<const char*> names) const;
  // A member's elements; none when absent.
  std::vector<DocumentValue> list(const char* key) const;

 private:
  static const nlohmann::json& null();
  const nlohmann::json* value_;
  std::string path_;
};

using ArtByUID = std::unordered_map<std::string, HostArt*>;

// A document being read: it is built apart from the host; on success the commit actions run (in
// order) once it is in the host, on failure the failure actions run (in reverse order) and the
// host never sees it.
class DocumentBuild {
 public:
  DocumentBuild(Host& host, HostDocument& document) : host(host), document(document) {}
  ~DocumentBuild();
  DocumentBuild(const DocumentBuild&) = delete;
  DocumentBuild& operator=(const DocumentBuild&) = delete;

  // Actions that change state outside the document (host-wide tables) wait for the commit.
  void onCommit(std::function<void(HostDocument&)> action) { commits_.push_back(std::move(action)); }
  void onFailure(std::function<void()> action) { failures_.push_back(std::move(action)); }
  void commit(HostDocument& committed);
  // Checks that need the whole file read (references to what comes later), run in order once it is.
  void afterReading(std::function<void()> check) { checks_.push_back(std::move(check)); }
  void finishReading();

  Host& host;
  HostDocument& document;
  // Names the document declares, by kind ("gradient", …), for references to check against.
  std::map<std::string, std::set<std::string>> declared;
  // Art by the name of its unique id.
  ArtByUID artByUID;
  // Symbol definitions by name.
  std::unordered_map<std::string, HostArt*> symbols;

 private:
  std::vector<std::function<void(HostDocument&)>> commits_;
  std::vector<std::function<void()>> failures_;
  std::vector<std::function<void()>> checks_;
  bool committed_ = false;
};

// A paint as the format gives it, checked; a gradient paint must name a gradient of
// `build`'s document.
void checkPaint(const DocumentValue& paint, bool stroke, const DocumentBuild* build = nullptr);
constexpr double kCoordinateLimit = 1e6;
// An art as the format gives it, read and appended to `parent`'s children.
void addDocumentArt(DocumentBuild& build, HostArt& parent, const DocumentValue& description);

}  // namespace hostsim
