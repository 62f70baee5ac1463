#include "qen_plat/Sources/qenplatPreferences.h"

#include <cstdint>
#include <limits>
#include <mutex>
#include <set>
#include <utility>

#include "core/plugin/Constants.h"
#include "core/prefs/jsonText.h"
#include "platform/win/WinDebug.h"
#include "qen_plat/Sources/qenplatFileReplace.h"
#include "qen_plat/Sources/qenplatString.h"

namespace qen {
namespace plat {

namespace {

// Writes the note to the debugger output unless one about the same file and cause was written
// before in this run: a file that cannot be used stays so, and each later load and save would say it
// again. A file that cannot be read is one cause, whether a load or a save met it.
void noteOnce(const std::string& file, const std::string& cause, const std::string& note) {
  static std::mutex lock;
  static std::set<std::pair<std::string, std::string>> noted;
  {
    const std::lock_guard<std::mutex> guard(lock);
    if (!noted.emplace(file, cause).second) return;
  }
  OutputDebugStringA((note + "\n").c_str());
}

// A root object whose member "Prefs" is an object.
bool isDocument(const json::Node* root) {
  if (root->type() != json::ObjectType) return false;
  const json::NodeHolder prefs(root->member(kPrefsMember));
  return prefs && prefs->type() == json::ObjectType;
}

json::Node* freshDocument() {
  json::Node* root = json::Node::create(json::ObjectType, std::string());
  json::NodeHolder prefs(json::Node::create(json::ObjectType, kPrefsMember));
  if (root && (!prefs || !root->addMember(prefs.get()))) json::releaseNode(&root);
  return root;
}

// Whether the file may be saved over: it is missing or blank, holds a preferences document, or is
// kept in its ".bak" copy (written now when it is not there yet). Otherwise `why` says why not and
// `cause` is what a note keys on: for a file that cannot be read, the same as the load's.
bool mayOverwrite(const std::string& file, std::string& why, std::string& cause) {
  std::string text;
  switch (readWholeFile(file, text, json::maxTextSize, &cause)) {
    case FileReadResult::Missing: return true;
    case FileReadResult::Unreadable: why = "it exists but cannot be read (" + cause + ")"; return false;
    case FileReadResult::Read: break;
  }
  if (utils::trim(text).empty()) return true;
  json::NodeHolder root(json::parse(text));
  if (root && isDocument(root.get())) return true;
  std::string kept;
  if (readWholeFile(file + ".bak", kept, json::maxTextSize) == FileReadResult::Read && kept == text) return true;
  std::string backupWhy;
  if (replaceFileContents(file + ".bak", text, &backupWhy)) return true;
  why = "it holds no preferences and its copy " + file + ".bak could not be written (" + backupWhy + ")";
  cause = why;
  return false;
}

}  // namespace

Preferences::Preferences(json::Node* node) : KeyedValues(node, PreferencesType) {
  json::NodeHolder count(json::Node::createInteger(kSaveCountMember, 0));
  if (node_ && count) node_->addMember(count.get());
}

Preferences::~Preferences() {
  json::Node* root = node_ ? node_->parent() : nullptr;
  if (!root) return;
  root->release();  // the reference parent() just added
  root->release();  // the one the loader handed over
}

bool PreferencesBase::save(const std::string& path) {
  if (!node_) return false;
  json::NodeHolder count(node_->member(kSaveCountMember));
  if (count) {
    const int64_t saved = saveCount();
    count->setInteger(saved < std::numeric_limits<int64_t>::max() ? saved + 1 : saved);
  }
  json::NodeHolder root(node_->parent());
  if (!root) return false;
  const std::string file = nativeFilePath(path);
  std::string why, cause;
  if (!mayOverwrite(file, why, cause)) {
    noteOnce(file, cause, "Preferences not saved to " + file + ": " + why);
    return false;
  }
  if (!replaceFileContents(file, json::toText(root.get(), true, 0), &why)) {
    noteOnce(file, why, "Preferences not saved to " + file + ": " + why);
    return false;
  }
  return true;
}

int64_t PreferencesBase::saveCount() const {
  json::NodeHolder count(node_ ? node_->member(kSaveCountMember) : nullptr);
  return count ? count->integerValue() : 0;
}

bool PreferencesBase::add(PersistentData* value) { return addMember(value); }

PersistentData* PreferencesBase::valueForKey(const std::string& key) const {
  return node_ ? platformValue(node_->member(key)) : nullptr;
}

bool PreferencesBase::remove(PersistentData* value) {
  json::Node* member = nodeOf(value);
  return node_ && member && node_->removeMember(member);
}

json::Node* PreferencesBase::loadDocument(const std::string& path) {
  const std::string file = nativeFilePath(path);
  std::string text, why;
  if (readWholeFile(file, text, json::maxTextSize, &why) == FileReadResult::Unreadable)
    noteOnce(file, why, "Preferences file " + file + " cannot be read (" + why + "); it is kept as it is");
  json::Node* root = json::parse(text);
  if (!root || !isDocument(root)) {
    json::releaseNode(&root);
    if (!utils::trim(text).empty()) replaceFileContents(file + ".bak", text);
    root = freshDocument();
  }
  return root ? root->member(kPrefsMember) : nullptr;
}

}  // namespace plat
}  // namespace qen
