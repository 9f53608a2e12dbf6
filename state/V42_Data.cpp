#include "state/V42_Data.h"
#include "platform/EngineContext.h"
#include "platform/StateWriter.h"

namespace {
// Every field under its own name, for the script driver's `state`.
const bool registered = RegisterRecordState<V42_Data>("V42_Data");
} // namespace
