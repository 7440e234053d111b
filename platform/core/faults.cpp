/*
 * Keeps a table of planned failures and a separate tally of asks, both by call name. faultInjected
 * consults the two, counting an ask before it looks for a fault, so the tally includes calls with
 * no fault planned.
 */
#include "faults.h"

#include <map>
#include <string>

namespace wb {
namespace {

struct Fault {
    int skip;
    int times;
};

std::map<std::string, Fault>& faults()
{
    static std::map<std::string, Fault> table;
    return table;
}

bool counting = false;

std::map<std::string, int>& counts()
{
    static std::map<std::string, int> table;
    return table;
}

} // namespace

bool faultInjected(const char* callName)
{
    if (counting)
        ++counts()[callName];
    auto& table = faults();
    if (table.empty())
        return false;
    auto it = table.find(callName);
    if (it == table.end())
        return false;
    Fault& fault = it->second;
    if (fault.skip > 0) {
        --fault.skip;
        return false;
    }
    // With skip 2 and times 1, two asks pass, the third fails and later ones pass. A negative
    // times is never counted down.
    if (fault.times == 0)
        return false;
    if (fault.times > 0)
        --fault.times;
    return true;
}

void injectFault(const char* callName, int skip, int times)
{
    faults()[callName] = Fault{skip, times};
}

void clearFaults()
{
    faults().clear();
    counting = false;
    counts().clear();
}

void countFaultChecks(bool on)
{
    counting = on;
}

std::map<std::string, int> faultChecksCounted()
{
    return counts();
}

} // namespace wb
