#pragma once
// A file's bytes as the tests see them, read and written apart from the
// program's own file functions, so a fault there cannot hide itself.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace commun {

// Empty when the file cannot be read.
inline std::string Lit(const std::filesystem::path& chemin)
{
    std::ifstream f(chemin, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

// Written whole, with the folders it needs.
inline void Ecrit(const std::filesystem::path& chemin, const std::string& octets)
{
    if (!chemin.parent_path().empty())
        std::filesystem::create_directories(chemin.parent_path());
    std::ofstream(chemin, std::ios::binary | std::ios::trunc) << octets;
}

} // namespace commun
