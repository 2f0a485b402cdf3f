/*
 * Builds the registry's messages outside the template: one function logs a duplicate, the other
 * returns an error for the caller to throw.
 */
#include "ui/class_registry.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/engine.h"

namespace {

// The readable name of a class, e.g. "TutorialScreen".
std::string ClassName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so the pointer has to be released with
    // free.
    const std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    // If demangling fails, the raw type name still identifies the class in the message.
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

}  // namespace

namespace class_registry_detail {

void LogDuplicate(const platform::Component& kept, const platform::Component& ignored,
                  const std::string& kind) {
    // typeid of a reference to a polymorphic object gives its most derived class, not Component.
    ignored.engine().Errors().Log("two " + kind + "s of class " + ClassName(typeid(ignored)) +
                                  ": keeping '" + kept.gameObject().Name() + "', ignoring '" +
                                  ignored.gameObject().Name() + "'");
}

platform::EmptyReferenceError MissingEntry(const std::string& kind, const std::string& className) {
    return platform::EmptyReferenceError("no " + kind + " of class " + className +
                                         " is registered");
}

}  // namespace class_registry_detail
