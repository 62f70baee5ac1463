/*
 * Translates between host notifier names and their codes, both ways, from the single
 * QEN_NOTIFIER_TYPES list. Names become codes through a map in the core globals record that is
 * filled on first use, and codes become names through a generated switch.
 */
#include "core/plugin/NotifierTypeTable.h"

#include "core/plugin/IntCoreGlobals.h"
#include "core/plugin/NotifierTypeList.h"

namespace qen {
namespace core {

NotifierType buildNotifierTypeMap(const std::string& name) {
  __IntCoreGlobals* globals = coreGlobals();
  if (!globals) return NoNotifierType;
  if (!globals->notifierTypesFilled) {
    globals->notifierTypesFilled = 1;
#define QEN_INSERT_NOTIFIER_TYPE(code, text) globals->notifierTypes.insert(text, static_cast<NotifierType>(code));
    QEN_NOTIFIER_TYPES(QEN_INSERT_NOTIFIER_TYPE)
#undef QEN_INSERT_NOTIFIER_TYPE
  }
  NotifierType type = NoNotifierType;
  // A name missing from the map leaves type at NoNotifierType.
  globals->notifierTypes.get(name, type);
  return type;
}

std::string notifierTypeName(NotifierType type) {
  switch (static_cast<int32_t>(type)) {
#define QEN_NOTIFIER_TYPE_CASE(code, text) \
  case code: return text;
    QEN_NOTIFIER_TYPES(QEN_NOTIFIER_TYPE_CASE)
#undef QEN_NOTIFIER_TYPE_CASE
    default: return std::string();
  }
}

}  // namespace core
}  // namespace qen
