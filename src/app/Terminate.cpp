// What std::terminate runs in the program: the end of the process, as with
// libstdc++'s own handler, which first writes the exception's type to the
// standard error. The program has no console, so nobody would read it, and
// that handler brings in the C++ demangler and a printf (some 70 KB of the
// executable's 380). This definition replaces it at link time: it is linked
// into the executable as an object, never from a library, so the linker
// never looks for the library's.
#include <cstdlib>

namespace __gnu_cxx {

// The library's own name, which this definition must have to replace it.
void __verbose_terminate_handler() { std::abort(); }  // NOLINT(bugprone-reserved-identifier)

}  // namespace __gnu_cxx
