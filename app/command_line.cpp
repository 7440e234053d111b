/*
 * Splits the command line at blanks and lets each known word overwrite the mode, leaving it
 * untouched when none matches.
 */
#include "app/command_line.h"

#include "state/size_modes.h"

#include <cstring>

bool commandLineSizeMode(const char* commandLine, SizeMode* mode)
{
    bool asked = false;
    for (const char* word = commandLine; word && *word;) {
        const size_t length = std::strcspn(word, " \t");
        // The length test rejects longer words such as "--fullscreens", which the comparison of 12
        // characters would accept.
        if (length == 12 && std::strncmp(word, "--fullscreen", length) == 0) {
            *mode = fullScreenSize;
            asked = true;
        } else if (length == 8 && std::strncmp(word, "--window", length) == 0) {
            *mode = Large;
            asked = true;
        }
        word += length;
        word += std::strspn(word, " \t");
    }
    return asked;
}
