#include "core/text/engine/ATEWrappers.h"

namespace ATE {

#define QEN_ATE_DEFINE_CLASS(Class, Suite, Engine, copy, empty, assign, nullTest, TABLE) \
  TABLE(QEN_ATE_DEFINE_ENTRY, QEN_ATE_NO_ROW, Class)
QEN_ATE_WRAPPER_CLASSES(QEN_ATE_DEFINE_CLASS)
#undef QEN_ATE_DEFINE_CLASS

}  // namespace ATE
