// The public check box: a title and three states (1 ticked, 0 not, -1 mixed); a user's click
// toggles it (ticked to 0, anything else to 1) and then runs the click callback.
#pragma once

#include <cstdint>
#include <string>

#include "core/ui/Widget.h"

namespace qen {
namespace pui {
class Checkbox;
}
namespace core {

class Checkbox : public WidgetHandle<Checkbox, pui::Checkbox> {
 public:
  Checkbox();
  // Width × 20 units starting 3 units above the location; states other than 1 and -1 are 0.
  Checkbox(const Point& location, const std::string& title, double width, int32_t state);
  Checkbox(const Checkbox& other) = default;
  Checkbox& operator=(const Checkbox& other) = default;

  // 1, -1 or 0.
  virtual int32_t state() const;
  virtual void setState(int32_t state);
  virtual void setChecked(bool checked);
  // Runs the click callback; the state stays.
  virtual void click();
  virtual Callback* clickCallback() const;
  virtual void setClickCallback(const Callback& callback);
};

// 1 and -1 as they are, anything else 0.
int32_t normalizedToggleState(int32_t state);

}  // namespace core
}  // namespace qen
