#pragma once
// Reader for hand-written INI files (the version table), answering as the
// Windows profile-file reader does. Read-only; a missing file gives defaults.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kelvane {

class ProfileFile {
public:
    explicit ProfileFile(std::string path);
    const std::string& path() const noexcept { return path_; }

    // Value text (trimmed, one pair of quotes removed, cut at 2047 characters),
    // or `defaut` when the key is absent.
    std::string readString(std::string_view section, std::string_view key,
                           std::string_view defaut) const;
    // The value read with the integer text conversion ("0x" taken as "$"),
    // or `defaut` when absent or not an integer.
    std::int32_t readInteger(std::string_view section, std::string_view key,
                             std::int32_t defaut) const;
    // Names of the keys present in the section, in file order, as written
    // (trimmed). Empty when the section or the file is missing.
    std::vector<std::string> keys(std::string_view section) const;

private:
    std::string path_;
};

} // namespace kelvane
