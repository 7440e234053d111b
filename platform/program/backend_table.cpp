/*
 * Looks up and lists the entries of builtBackends, whose order decides the default.
 */
#include "program/backend_table.h"

#include <cstring>

namespace wb {

const char* defaultBackend()
{
    // The table must hold at least one entry, as front() needs a first element.
    return builtBackends().front().name;
}

const Backend* findBackend(const char* name)
{
    for (const Backend& backend : builtBackends()) {
        if (std::strcmp(backend.name, name) == 0)
            return &backend;
    }
    return nullptr;
}

std::string backendNames()
{
    std::string names;
    for (const Backend& backend : builtBackends()) {
        if (!names.empty())
            names += ", ";
        names += backend.name;
    }
    return names;
}

} // namespace wb
