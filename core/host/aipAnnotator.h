// One annotator at the host: the host sends it ("AI Annotation", "AI Draw") to draw transient marks
// over a document view, and the host message handling runs its drawing callback with the current
// annotation drawer set. Beside it, the drawing functions that act on that drawer, and the
// invalidation of the annotations of every document view.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/geometry/aipColor.h"
#include "core/plugin/Callback.h"
#include "platform/host/HostTypes.h"

namespace qen {
namespace aip {

class Annotator {
 public:
  // Registers `name` with the host, active; takes ownership of `callback` (may be null). A refused
  // registration leaves the handle null.
  Annotator(const std::string& name, core::Callback* callback);
  // Makes the host annotator inactive and deletes the callback.
  virtual ~Annotator();
  Annotator(const Annotator&) = delete;
  Annotator& operator=(const Annotator&) = delete;

  // Runs the drawing callback; objects the callback destroys go when the outermost run ends.
  virtual void draw();
  virtual HostAnnotatorHandle handle() const;
  virtual std::string name() const;
  virtual bool isActive() const;
  // Whether the host took the registration.
  virtual bool isRegistered() const;
  virtual void activate();
  virtual void deactivate();
  // Three bits kept for the client.
  virtual uint32_t flags() const;
  virtual void setFlags(uint32_t flags);
  virtual core::Callback* callback() const;
  // Takes ownership; the callback held before is deleted unless it is this one.
  virtual void setCallback(core::Callback* callback);

  // Asks the host to redraw the annotations of every document view over the view's visible bounds.
  // The host's code of the last invalidation; a failing view query ends the loop with its code; 0
  // when there is no view (or no suite to reach one through). Every failed call is reported.
  static HostErr invalidateInAllViews();
  // The colour, as the host's 16-bit RGB, and its alpha as the opacity of the current annotation
  // drawer; nothing without one.
  static void setDrawerColor(const Color& color);
  // The face and size of a font code (0 to 8; any other code is code 0) on the current annotation
  // drawer; a face the host lacks falls back to "Tahoma", and without that only the size is set.
  static void setDrawerFont(int32_t code);

 private:
  void setHostActive(bool active);

  HostAnnotatorHandle handle_ = nullptr;
  std::string name_;
  uint32_t flags_ = 0;
  std::unique_ptr<core::Callback> callback_;
};

}  // namespace aip
}  // namespace qen
