// The preferences root that the file loader makes.
#pragma once

#include <string>

#include "core/prefs/aipPersistentData.h"
#include "qen_plat/Sources/qenplatPreferences.h"

namespace qen {
namespace aip {

// Reads members with the host-value typing; its base array and dictionary slots still make platform
// containers, the host slots host ones.
class Preferences : public plat::Preferences {
 public:
  explicit Preferences(json::Node* node);
  ~Preferences() override;

  // The preferences of the file at the path, owned by the caller: a fresh document when the file is
  // missing, blank or no preferences document (one with content is kept as path + ".bak"). Null only
  // when memory runs out.
  static Preferences* fromFile(const std::string& path);

  plat::PersistentData* valueForKey(const std::string& key) const override;

  QEN_AIP_DECLARE_KEYED(hostArrayForKey, hostArrayForKeyOrCreate, PersistentArray, const plat::PersistentList*)
  QEN_AIP_HOST_KINDS_FIRST(QEN_AIP_DECLARE_KEYED, QEN_AIP_NO_OPERATIONS)
  QEN_AIP_DECLARE_KEYED(hostDictionaryForKey, hostDictionaryForKeyOrCreate, PersistentDictionary,
                        const plat::PersistentList*)
  QEN_AIP_DECLARE_FONT_KEYED()
  QEN_AIP_HOST_KINDS_LAST(QEN_AIP_DECLARE_KEYED, QEN_AIP_NO_OPERATIONS)
};

}  // namespace aip
}  // namespace qen
