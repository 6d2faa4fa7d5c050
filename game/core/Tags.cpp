/*
 * Accepts a tag only when it equals one of four constants.
 */
#include "game/core/Tags.h"

namespace Common {

bool Tags::IsKnown(std::string_view tag) {
  return tag == PaymentZone || tag == Player || tag == Worker || tag == Enemy;
}

}  // namespace Common
