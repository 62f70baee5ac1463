// The public handle of the paragraph attributes found across text: for each attribute, its value
// in every paragraph.
#pragma once

#include <cstdint>
#include <vector>

#include "core/text/TextHandle.h"
#include "core/text/aipTextParaInspector.h"

namespace qen {
namespace core {

class TextParaInspector {
  QEN_TEXT_HANDLE_FRAME(TextParaInspector, IParaInspector, ateParaInspector)

 public:
  // The values of each attribute across the text, in the engine's order; justifications (100 to
  // 300), leading types and composers (10, 20; 0 for an unknown value) as framework codes. Empty
  // for an empty inspector.
#define QEN_DECLARE_PARA_INSPECTOR_ATTRIBUTE(Kind, operation, getter) \
  virtual aip::ParaInspectorValues::Kind operation() const;
  QEN_PARA_INSPECTOR_ATTRIBUTES(QEN_DECLARE_PARA_INSPECTOR_ATTRIBUTE)
#undef QEN_DECLARE_PARA_INSPECTOR_ATTRIBUTE
};

QEN_DECLARE_TEXT_BUILDER(TextParaInspector, makeTextParaInspector)

}  // namespace core
}  // namespace qen
