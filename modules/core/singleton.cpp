/*
 * Turns a run-time type into its bare class name, falling back on the raw type name when
 * demangling fails.
 */
#include "modules/core/singleton.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Morvo::Module::Core {

std::string SimpleTypeName(const std::type_info& t) {
    int status = 0;
    // The demangler returns a malloc'ed buffer, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> d(abi::__cxa_demangle(t.name(), nullptr, nullptr, &status), std::free);
    std::string full = status == 0 && d ? d.get() : t.name();
    // Drop template arguments, then namespaces.
    if (auto lt = full.find('<'); lt != std::string::npos) full.resize(lt);
    // Works only once the template arguments are gone: in A::Box<B::C> the last "::" would
    // otherwise leave "C>".
    if (auto sep = full.rfind("::"); sep != std::string::npos) full = full.substr(sep + 2);
    return full;
}

}  // namespace Morvo::Module::Core
