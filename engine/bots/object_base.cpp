#include "engine/bots/object_base.h"

namespace QRV {

JC_BASE::~JC_BASE() = default;

}  // namespace QRV
