/*
 * Raises the engine Exception carrying the given code and never returns.
 */
#include "core/text/engine/ATEException.h"

namespace ATE {

void throwException(int32_t code) { throw Exception(code); }

}  // namespace ATE
