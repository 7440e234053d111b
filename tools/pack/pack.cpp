/*
 * Formats problem lines and finds resources by exact type and name, the first match winning. The
 * pointer returned is good only while the pack's resource list stays unchanged.
 */
#include "pack.h"

namespace pack {

void report(Problems& problems, const std::string& where, const std::string& rule, const std::string& found)
{
    problems.push_back(where + ": " + rule + ": " + found);
}

const Resource* findResource(const Pack& pack, const std::string& type, const std::string& name)
{
    for (const Resource& r : pack.resources) {
        if (r.type == type && r.name == name)
            return &r;
    }
    return nullptr;
}

} // namespace pack
