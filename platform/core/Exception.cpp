/*
 * Out-of-line destructors give each exception class one home for its vtable.
 */
#include "platform/core/Exception.h"

Exception::~Exception() = default;
EAbort::~EAbort() = default;
EDatabaseError::~EDatabaseError() = default;
