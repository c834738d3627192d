#include "service/web_site.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <string_view>
#include <system_error>

namespace tessaro::service {
namespace {

// A path of the site is names between single slashes. Anything else (".."
// above all, which arrives decoded from "%2e%2e" too, and an empty name,
// which would make "//etc" an absolute path) is refused before a file is
// looked for; so is a NUL, which would cut the name short at the system call.
bool IsPlainPath(std::string_view relative) {
    std::size_t start = 0;
    while (start <= relative.size()) {
        const std::size_t end = std::min(relative.find('/', start), relative.size());
        const std::string_view name = relative.substr(start, end - start);
        if (name.empty() || name == "." || name == "..") return false;
        const bool printable = std::all_of(name.begin(), name.end(), [](char c) {
            return static_cast<unsigned char>(c) >= 0x20 && c != 0x7F && c != '\\';
        });
        if (!printable) return false;
        start = end + 1;
    }
    return true;
}

}  // namespace

std::optional<WebSite> WebSite::Open(const std::filesystem::path& folder, std::string& error) {
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        error = folder.string() + " is not a folder";
        return std::nullopt;
    }
    if (!std::filesystem::is_regular_file(folder / "index.html", ec)) {
        error = folder.string() + " holds no index.html (tools/web/build makes the web game)";
        return std::nullopt;
    }
    // Absolute, so that the site stays the same whatever the working folder becomes.
    std::filesystem::path absolute = std::filesystem::absolute(folder, ec);
    if (ec) {
        error = folder.string() + ": " + ec.message();
        return std::nullopt;
    }
    return WebSite(absolute.lexically_normal());
}

std::filesystem::path WebSite::Beside(const std::filesystem::path& program) {
    return (program.parent_path() / ".." / ".." / "web" / "site").lexically_normal();
}

std::string WebSite::ContentType(const std::filesystem::path& file) {
    std::string extension = file.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    static constexpr std::pair<std::string_view, std::string_view> Types[] = {
        {".html", "text/html"},
        {".js", "text/javascript"},
        {".wasm", "application/wasm"},
        {".data", "application/octet-stream"},
        {".webmanifest", "application/manifest+json"},
        {".png", "image/png"},
    };
    for (const auto& [ending, type] : Types) {
        if (extension == ending) return std::string(type);
    }
    return "application/octet-stream";
}

WebSite::Answer WebSite::Get(const std::string& path) const {
    if (path.empty() || path.front() != '/') return {400, "a path begins with /", {}};
    const std::string relative = path == "/" ? "index.html" : path.substr(1);
    if (!IsPlainPath(relative)) return {400, "the path is not one inside the site", {}};
    const std::filesystem::path file = folder_ / relative;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return {404, "no such path", {}};
    std::ifstream in(file, std::ios::binary);
    if (!in) return {404, "no such path", {}};
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) return {404, "no such path", {}};
    return {200, std::move(bytes), ContentType(file)};
}

}  // namespace tessaro::service
