#pragma once

namespace qalta {

// Ends the current user action without any message (framework/Guard.h catches it). Deliberately not a
// std::exception, so that no generic error handling mistakes it for a failure.
struct Abort {};

} // namespace qalta
