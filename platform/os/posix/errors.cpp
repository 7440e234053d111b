/*
 * Copies the C library's message for an error number into a string.
 */
#include "os/errors.h"

#include <cstring>

namespace wb::os {

std::string errorText(int number)
{
    return std::strerror(number);
}

} // namespace wb::os
