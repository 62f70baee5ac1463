/*
 * Defines the factories and accessors declared with it: value factories build their public class
 * from an implementation value, sync functions push a value's public fields into its
 * implementation object and return that object, and shared-data accessors walk from a handle to
 * its record.
 */
#include "core/plugin/HandleFactories.h"

namespace qen {
namespace core {

// Expands once per QEN_VALUE_FACTORIES entry, so each factory is just the public class's
// constructor taking the implementation value.
#define QEN_DEFINE_VALUE_FACTORY(Class, factory, ImplClass) \
  Class factory(const ImplClass& impl) { return Class(impl); }
QEN_VALUE_FACTORIES(QEN_DEFINE_VALUE_FACTORY)
#undef QEN_DEFINE_VALUE_FACTORY

Tool makeTool(HostToolHandle hostTool) { return Tool(hostTool); }

Annotator makeAnnotator(aip::Annotator*& annotator) { return Annotator(annotator); }

aip::Point* syncXYImpl(const Point& point) { return &__IntValueAccess::push(point); }
aip::Size* syncXYImpl(const Size& size) { return &__IntValueAccess::push(size); }
aip::ArtboardPoint* syncXYImpl(const ArtboardPoint& point) { return &__IntValueAccess::push(point); }
aip::Rect* syncRectImpl(const Rect& rect) { return &__IntValueAccess::push(rect); }
aip::ArtboardRect* syncRectImpl(const ArtboardRect& rect) { return &__IntValueAccess::push(rect); }
aip::Color* syncColorImpl(const Color& color) { return &__IntValueAccess::push(color); }
aip::TransformMatrix* syncMatrixImpl(const TransformMatrix& matrix) { return &__IntValueAccess::push(matrix); }

// A handle with no container yields null instead of being dereferenced.
__IntMenuItemData* accessSharedData(const MenuItem& item) { return item.container ? item.container->data : nullptr; }

__IntNotifierData* accessSharedData(const Notifier& notifier) {
  return notifier.container ? notifier.container->data : nullptr;
}

__NotifierImpl* accessSharedDataImpl(const Notifier& notifier) {
  __IntNotifierData* data = accessSharedData(notifier);
  return data ? data->impl : nullptr;
}

}  // namespace core
}  // namespace qen
