/*
 * Keeps the journal that probes share and registers their component type.
 */
#include "probe.h"

namespace core_test {

std::vector<std::string>& journal() {
    static std::vector<std::string> j;
    return j;
}

BW_REGISTER_COMPONENT(Probe);

}  // namespace core_test
