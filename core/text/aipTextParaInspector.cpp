/*
 * Defines each paragraph-inspector reader from the attribute table; each one hands its engine
 * getter's array to arrayValues and returns the resulting vector.
 */
#include "core/text/aipTextParaInspector.h"

#include "core/text/aipTextLists.h"

namespace qen {
namespace aip {

#define QEN_DEFINE_PARA_INSPECTOR_VALUES(Kind, operation, getter) \
  ParaInspectorValues::Kind TextParaInspector::operation() const { return arrayValues(wrapper.getter()); }
QEN_PARA_INSPECTOR_ATTRIBUTES(QEN_DEFINE_PARA_INSPECTOR_VALUES)
#undef QEN_DEFINE_PARA_INSPECTOR_VALUES

}  // namespace aip
}  // namespace qen
