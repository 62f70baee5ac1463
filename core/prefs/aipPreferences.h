// The preferences root that the file loader makes.
#pragma once

#include <string>

#include "qen_plat/Sources/qenplatPreferences.h"

namespace qen {
namespace aip {

class Preferences : public plat::Preferences {
 public:
  explicit Preferences(json::Node* node);
  ~Preferences() override;

  // The preferences of the file at the path, owned by the caller: a fresh document when the file is
  // missing, blank or no preferences document (one with content is kept as path + ".bak"). Null only
  // when memory runs out.
  static Preferences* fromFile(const std::string& path);
};

}  // namespace aip
}  // namespace qen
