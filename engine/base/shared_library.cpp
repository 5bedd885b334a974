#include "engine/base/shared_library.h"

#include <dlfcn.h>

namespace eng {

bool SharedLibrary::open(const char* file, std::string& whyNot) {
    handle_ = ::dlopen(file, RTLD_NOW | RTLD_LOCAL);
    if (handle_) return true;
    const char* error = ::dlerror();
    whyNot = error ? error : std::string("cannot load ") + file;
    return false;
}

void* SharedLibrary::symbol(const char* name, std::string& whyNot) const {
    void* found = handle_ ? ::dlsym(handle_, name) : nullptr;
    if (!found) whyNot = std::string("no ") + name + " in the library";
    return found;
}

} // namespace eng
