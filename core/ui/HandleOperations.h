// Operations that several widget handle classes share, each family once: text style, clicks,
// secondary clicks, image ids, text drags, text drops, value changing, value changes and row reordering. A handle class
// adds the family as a base; the operations reach the handle's platform widget through the family's platform mix-in and
// answer neutral values without one. Replacing image ids keeps the images flag.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/geometry/Point.h"
#include "core/plugin/Callback.h"
#include "core/ui/ImageIDs.h"

namespace qen {
namespace core {

class Widget;

// Justification codes.
enum Justification : int32_t { kLeftJustified = 10, kCentreJustified = 20, kRightJustified = 30 };

class TextStyleOperations {
 public:
  virtual ~TextStyleOperations() = default;
  // 10, 20 or 30; 0 without a text style (an image label).
  virtual int32_t justification() const;
  // 20 and 30 as given, anything else left.
  virtual void setJustification(int32_t justification);
  virtual bool bold() const;
  virtual void setBold(bool bold);
  virtual bool italic() const;
  virtual void setItalic(bool italic);

 private:
  const Widget& widget() const;
};

class ClickOperations {
 public:
  virtual ~ClickOperations() = default;
  // Runs the click event as if the user had clicked.
  virtual void click();
  virtual Callback* clickCallback() const;
  // Stores a copy.
  virtual void setClickCallback(const Callback& callback);

 private:
  const Widget& widget() const;
};

class SecondaryClickOperations {
 public:
  virtual ~SecondaryClickOperations() = default;
  virtual void secondaryClick();
  virtual Callback* secondaryClickCallback() const;
  virtual void setSecondaryClickCallback(const Callback& callback);

 private:
  const Widget& widget() const;
};

class ImageOperations {
 public:
  virtual ~ImageOperations() = default;
  // All zero without images.
  virtual ImageWithRolloverIDs imageIDs() const;
  virtual void setImageIDs(const ImageWithRolloverIDs& ids);
  virtual SVGWithRolloverIDs svgIDs() const;
  virtual void setSVGIDs(const SVGWithRolloverIDs& ids);
  // Set when either copy of the flag is.
  virtual bool imagesFlag() const;
  virtual void setImagesFlag(bool flag);

 private:
  const Widget& widget() const;
};

class DragOperations {
 public:
  virtual ~DragOperations() = default;
  virtual bool draggable() const;
  virtual void setDraggable(bool draggable);
  // Empty: the widget's text is dragged.
  virtual std::string dragText() const;
  virtual void setDragText(const std::string& text);

 private:
  const Widget& widget() const;
};

class DropOperations {
 public:
  virtual ~DropOperations() = default;
  virtual bool droppable() const;
  virtual void setDroppable(bool droppable);
  virtual Callback* dropCallback() const;
  virtual void setDropCallback(const Callback& callback);
  virtual std::string droppedText() const;
  virtual Point dropPoint() const;

 private:
  const Widget& widget() const;
};

// The value events, one family each: value changing (while the user edits the value) and value
// changed (the user committed an edit, chose a row or a colour). `fire` runs the callback now.
#define QEN_CORE_VALUE_EVENT_OPERATIONS(X) \
  X(ValueChangingOperations, ValueChangingWidget, valueChanging, valueChangingCallback, setValueChangingCallback) \
  X(ValueChangedOperations, ValueChangedWidget, valueChanged, valueChangedCallback, setValueChangedCallback)

#define QEN_CORE_DECLARE_VALUE_EVENT_OPERATIONS(Family, PlatformMixin, fire, getter, setter) \
  class Family { \
   public: \
    virtual ~Family() = default; \
    virtual void fire(); \
    virtual Callback* getter() const; \
    virtual void setter(const Callback& callback); \
\
   private: \
    const Widget& widget() const; \
  };
QEN_CORE_VALUE_EVENT_OPERATIONS(QEN_CORE_DECLARE_VALUE_EVENT_OPERATIONS)
#undef QEN_CORE_DECLARE_VALUE_EVENT_OPERATIONS

// Reordering rows by dragging. Paths name a row by the ids from the top level down (one id in flat
// lists); a position names the row the moved one follows, "" for the first place.
class ReorderOperations {
 public:
  virtual ~ReorderOperations() = default;
  virtual bool reorderable() const;
  virtual void setReorderable(bool reorderable);
  virtual Callback* potentialReorderCallback() const;
  virtual void setPotentialReorderCallback(const Callback& callback);
  // The proposal under way: the dragged row and where it would go.
  virtual std::vector<std::string> potentialReorderIDPath() const;
  virtual std::vector<std::string> potentialReorderPosition() const;
  // True before each proposal; the callback may refuse the position with false.
  virtual bool potentialReorderGood() const;
  virtual void setPotentialReorderGood(bool good);
  virtual Callback* reorderCallback() const;
  virtual void setReorderCallback(const Callback& callback);
  // The completed move, while the reorder callback runs; empty otherwise.
  virtual std::vector<std::string> reorderIDPath() const;
  virtual std::vector<std::string> reorderPosition() const;

 private:
  const Widget& widget() const;
};

}  // namespace core
}  // namespace qen
