// The yardstick for start_bench: a program linked only with the C++ library
// that says one line, as `kestrovane --version` does.
#include <iostream>

int main() {
    std::cout << "kestrovane" << std::endl;
    return 0;
}
