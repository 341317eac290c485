/*
 * Makes a uniquely named folder on construction, serves files in it by name, and deletes it with
 * its contents on destruction.
 */
#include "FuzzFolder.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace {

std::filesystem::path Parent()
{
    // With an error code, a failing lookup yields false instead of throwing, and the system's
    // temporary folder is used.
    std::error_code ec;
    return std::filesystem::is_directory("/dev/shm", ec) ? std::filesystem::path("/dev/shm")
                                                         : std::filesystem::temp_directory_path();
}

} // namespace

CFuzzFolder::CFuzzFolder()
{
    std::string pattern = (Parent() / "lanchat-fuzz-XXXXXX").string();
    // mkdtemp overwrites the six X in place, so pattern then holds the real name.
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("mkdtemp failed");
    m_path = pattern;
}

CFuzzFolder::~CFuzzFolder()
{
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
}

std::filesystem::path CFuzzFolder::Write(std::string_view name, std::string_view bytes) const
{
    std::filesystem::path path = File(name);
    // The temporary stream closes at the end of this statement, so the bytes are written out
    // before the path is returned.
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path;
}

std::string CFuzzFolder::Bytes(std::string_view name) const
{
    std::ifstream in(File(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void CFuzzFolder::Empty() const
{
    for (const auto& entry : std::filesystem::directory_iterator(m_path))
        std::filesystem::remove(entry.path());
}
