#include "qen_plat/Sources/qenplatPreferences.h"

#include <cstdio>

#include "core/plugin/Constants.h"
#include "core/prefs/jsonText.h"
#include "platform/win/WinFile.h"
#include "qen_plat/Sources/qenplatString.h"

namespace qen {
namespace plat {

namespace {

// The file is read and written byte for byte, not in text mode: text mode would end the data at a
// 0x1A byte inside a value, and the reader skips CR and LF between values whichever line-break form
// the file holds.
FILE* openFile(const std::string& path, const char16_t* mode) {
  return _wfsopen(utils::utf8ToUtf16(path).c_str(), mode, _SH_DENYNO);
}

// The file's bytes; empty when it cannot be opened.
std::string readFile(const std::string& path) {
  std::string bytes;
  FILE* file = openFile(path, u"rb");
  if (!file) return bytes;
  char buffer[8192];
  size_t count;
  while ((count = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, count);
  std::fclose(file);
  return bytes;
}

std::string nativePath(const std::string& path) { return winstub::nativePath(utils::utf8ToUtf16(path).c_str()); }

// Writes the bytes to a temporary file beside the path and renames it over the path, so that a
// failed write leaves the old file as it was.
bool replaceFile(const std::string& path, const std::string& bytes) {
  const std::string temporary = path + ".tmp";
  FILE* file = openFile(temporary, u"wb");
  if (!file) return false;
  bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  written = std::fflush(file) == 0 && written;
  written = std::fclose(file) == 0 && written;
  if (written && std::rename(nativePath(temporary).c_str(), nativePath(path).c_str()) == 0) return true;
  std::remove(nativePath(temporary).c_str());
  return false;
}

// A root object holding the member "Prefs".
bool isDocument(const json::Node* root) {
  if (root->type() != json::ObjectType) return false;
  return json::NodeHolder(root->member(kPrefsMember)) != nullptr;
}

json::Node* freshDocument() {
  json::Node* root = json::Node::create(json::ObjectType, std::string());
  json::NodeHolder prefs(json::Node::create(json::ObjectType, kPrefsMember));
  if (root && (!prefs || !root->addMember(prefs.get()))) json::releaseNode(&root);
  return root;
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
  if (count) count->setInteger(saveCount() + 1);
  json::NodeHolder root(node_->parent());
  return root && replaceFile(path, json::toText(root.get(), true, 0));
}

int64_t PreferencesBase::saveCount() const {
  json::NodeHolder count(node_ ? node_->member(kSaveCountMember) : nullptr);
  return count ? count->integerValue() : 0;
}

bool PreferencesBase::add(PersistentData* value) {
  json::Node* member = nodeOf(value);
  return node_ && member && node_->addMember(member);
}

PersistentData* PreferencesBase::valueForKey(const std::string& key) const {
  return node_ ? platformValue(node_->member(key)) : nullptr;
}

bool PreferencesBase::remove(PersistentData* value) {
  json::Node* member = nodeOf(value);
  return node_ && member && node_->removeMember(member);
}

json::Node* PreferencesBase::loadDocument(const std::string& path) {
  const std::string text = readFile(path);
  json::Node* root = json::parse(text);
  if (!root || !isDocument(root)) {
    json::releaseNode(&root);
    if (!utils::trim(text).empty()) replaceFile(path + ".bak", text);
    root = freshDocument();
  }
  return root ? root->member(kPrefsMember) : nullptr;
}

}  // namespace plat
}  // namespace qen
