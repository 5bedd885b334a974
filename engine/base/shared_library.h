#pragma once
#include <string>

namespace eng {

// A shared library opened at run time, so a program loads it only once it is needed. Kept open
// for the life of the process.
class SharedLibrary {
public:
    // Opens `file` (a soname such as "libcurl.so.4"); on failure `whyNot` tells why.
    bool open(const char* file, std::string& whyNot);

    // Points `fn` at the library's function `name`; false (and `whyNot`) when it has none.
    template <class Fn>
    bool bind(Fn*& fn, const char* name, std::string& whyNot) const {
        fn = reinterpret_cast<Fn*>(symbol(name, whyNot));
        return fn != nullptr;
    }

private:
    void* symbol(const char* name, std::string& whyNot) const;

    void* handle_ = nullptr;
};

} // namespace eng
