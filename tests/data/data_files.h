// Access to the generated data directory for the data tests.
#pragma once

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace datatest {

// KESTROVANE_DATA_DIR has to be defined by the build as a string literal.
inline std::string dataPath(const std::string& name) {
    return std::string(KESTROVANE_DATA_DIR) + "/" + name;
}

// A file that cannot be opened gives an empty vector and no error, so callers check for that.
// Binary mode keeps line-end bytes unchanged.
inline std::vector<uint8_t> readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in),
                                std::istreambuf_iterator<char>());
}

// Built on first use and kept, so the reference stays valid. Tests walk this list, and a picture
// left out goes unchecked.
inline const std::vector<std::string>& pictureNames() {
    static const std::vector<std::string> names = {
        "morva.afg", "vanrel.afg", "bl.dat",      "sty.dat",  "r1i.dat", "r5i.dat", "r1b.dat",
        "r5b.dat",   "srcsht.dat", "srcsht2.dat", "heli.dat", "gy.dat",  "npe.dat"};
    return names;
}

// Kept apart because the picture tests decode every name in theirs.
inline const std::vector<std::string>& soundNames() {
    static const std::vector<std::string> names = {"anti.dwd", "men.dwd",  "nape.dwd",  "ric.dwd",
                                                   "agh.dwd",  "heli.dwd", "heli2.dwd", "life.dwd",
                                                   "pln.dwd",  "plne.dwd"};
    return names;
}

}  // namespace datatest
