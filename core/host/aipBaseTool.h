// The framework's implementation tool: the object behind a host tool. The public Tool handle
// forwards to its operations and reads and writes its members directly; the host layer runs its
// event operations for the selected tool.
#pragma once

#include <cstdint>
#include <string>

#include "core/geometry/aipArtboardPoint.h"
#include "core/plugin/Callback.h"
#include "core/plugin/Containers.h"
#include "platform/host/AIToolSuite.h"

namespace qen {
namespace core {
class Tool;
}
namespace aip {

class HitData;

// Two 16-bit values a tool keeps as one pair.
struct ToolValues {
  int16_t one = 0;
  int16_t two = 0;
};

class BaseTool {
 public:
  static constexpr int kCallbackCount = 10;
  // The tool type whose values go through the type-20 pair.
  static constexpr int32_t kTypeTwentyValues = 20;

  BaseTool() = default;
  explicit BaseTool(HostToolHandle hostTool) : hostTool(hostTool) {}
  // Leaves every place that reaches the tool (see core::withdrawTool), then deletes the callbacks.
  virtual ~BaseTool();
  BaseTool(const BaseTool&) = delete;
  BaseTool& operator=(const BaseTool&) = delete;

  // What the Tool handle forwards. Unless a subclass says otherwise: no tool number (-1), no
  // options, texts, values, points or hit, and nothing happens.
  virtual HostToolHandle hostHandle() const;
  virtual int32_t toolNumber() const;
  virtual int32_t options() const;
  virtual std::string textOne() const;
  virtual void setTextOne(const std::string& text);
  virtual std::string textTwo() const;
  virtual void setTextTwo(const std::string& text);
  virtual ToolValues values() const;
  virtual void setValues(const ToolValues& values);
  virtual ToolValues typeTwentyValues() const;
  virtual void setTypeTwentyValues(const ToolValues& values);
  // Null for none.
  virtual const utils::Vector<ArtboardPoint>* pointsOne() const;
  virtual const utils::Vector<ArtboardPoint>* pointsTwo() const;
  // A new result owned by the caller, or null.
  virtual HitData* hitTestPointOne(uint32_t index, int32_t request, double tolerance);
  virtual HitData* hitTestPointTwo(uint32_t index, int32_t request, double tolerance);
  virtual HitData* hitTest(int32_t request, double tolerance);
  virtual void runAction();
  virtual ArtboardPoint currentPoint() const;
  virtual void setCurrentPoint(const ArtboardPoint& point);
  virtual bool queryOne() const;
  virtual bool queryTwo() const;
  virtual bool queryThree() const;
  virtual bool queryFour() const;
  virtual bool queryFive() const;

  // Run by the host layer for the selected tool.
  virtual void mouseDown() = 0;
  virtual void mouseDrag() = 0;
  virtual void mouseUp() = 0;
  virtual void trackCursor() = 0;
  virtual void increaseDiameter() = 0;
  virtual void decreaseDiameter() = 0;
  virtual void editOptions() = 0;
  virtual void deselect() = 0;
  virtual void setSnappedCursorPoint(const ArtboardPoint& point) = 0;

  // Passes (hostTool, options) to the host tool suite (entry 4) and answers the host's code; -1
  // when the suite is not acquired.
  int32_t setOptions(int32_t options);

  // Owned clones or null: select, reselect and deselect first, then the fourth to the tenth.
  core::Callback* callbacks[kCallbackCount] = {};
  uint8_t flag = 0;
  int32_t toolType = 0;
  HostToolHandle hostTool = nullptr;
  // The share of the tool's record that the registration holds (core::registerTool); released
  // when the tool goes.
  core::Tool* registration = nullptr;
};

// The host tool suite as the framework reaches it: the pointer is not acquired on use, so this is
// null until whatever gives the framework tools has called acquireToolSuite.
const AIToolSuite* toolSuite();
void acquireToolSuite();

}  // namespace aip
}  // namespace qen
