// The OS port's words for its own error numbers.
#pragma once

#include <string>

namespace wb::os {

// What the system says for an error number (errno on POSIX), as its own
// tools print it.
std::string errorText(int number);

} // namespace wb::os
