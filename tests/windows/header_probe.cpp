// Prints what the platform headers in use say about every name that the
// layer's headers declare: each constant's value, each type's size and
// shape, each structure's fields (offset and size) and each function's and
// method's signature shape. Built once against the layer's headers and once
// against mingw-w64's; the two outputs must be equal.
//
// A shape names what matters on the platform and not how a header spells
// it: scalars by kind, signedness and size (DWORD is "u4" whether it is an
// unsigned int or an unsigned long), pointers by what they point to, and
// structures, unions and classes by name (so HCURSOR and HICON are the same
// type only if the header makes them so).
// Every header of the layer, <windows.h> first (probe_includes.inc).
#include "probe_includes.inc"

#include <cstddef>
#include <cstdio>
#include <string>
#include <type_traits>

namespace {

// The name of a type as the compiler spells it, also for incomplete types.
template <typename T>
std::string typeName()
{
    const std::string text = __PRETTY_FUNCTION__;
    const size_t start = text.find("T = ") + 4;
    return text.substr(start, text.find_first_of(";]", start) - start);
}

template <typename T>
std::string shape();

template <typename T>
struct Shape {
    static std::string of()
    {
        if constexpr (std::is_void_v<T>)
            return "v";
        else if constexpr (std::is_same_v<T, bool>)
            return "b";
        else if constexpr (std::is_same_v<T, char>)
            return "c";
        else if constexpr (std::is_enum_v<T> || std::is_integral_v<T>)
            return (std::is_signed_v<T> ? "i" : "u") + std::to_string(sizeof(T));
        else if constexpr (std::is_floating_point_v<T>)
            return "f" + std::to_string(sizeof(T));
        else
            return "{" + typeName<T>() + "}";
    }
};
template <typename T>
struct Shape<const T> {
    static std::string of() { return "K" + shape<T>(); }
};
template <typename T>
struct Shape<T*> {
    static std::string of() { return "P" + shape<T>(); }
};
template <typename T, size_t n>
struct Shape<T[n]> {
    static std::string of() { return "A" + std::to_string(n) + shape<T>(); }
};
template <typename R, typename... A>
struct Shape<R(A...)> {
    static std::string of()
    {
        std::string text = shape<R>() + "(";
        ((text += shape<A>() + ","), ...);
        return text + ")";
    }
};
template <typename R, typename C, typename... A>
struct Shape<R (C::*)(A...)> {
    static std::string of() { return Shape<R(A...)>::of(); }
};

template <typename T>
std::string shape()
{
    return Shape<T>::of();
}

template <typename T>
unsigned long long valueOf(T value)
{
    if constexpr (std::is_pointer_v<T>)
        return reinterpret_cast<uintptr_t>(value);
    else
        return static_cast<unsigned long long>(value);
}

void line(const std::string& name, const std::string& what)
{
    std::printf("%s %s\n", name.c_str(), what.c_str());
}

} // namespace

#define CONSTANT(name) line(#name, std::to_string(valueOf(name)));
#define TYPE(name) line(#name, std::to_string(sizeof(name)) + " " + shape<name>());
#define OPAQUE_TYPE(name) line(#name, shape<name>());
#define FIELD(type, field)                                                                                             \
    line(#type "." #field, std::to_string(offsetof(type, field)) + " " + std::to_string(sizeof(type::field)) + " " +   \
                               shape<decltype(type::field)>());
#define FUNCTION(name) line(#name, shape<decltype(name)>());
#define METHOD(type, name) line(#type "::" #name, shape<decltype(&type::name)>());

int main()
{
#include "probe_entries.inc"
    return 0;
}
