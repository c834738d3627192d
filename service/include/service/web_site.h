#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace tessaro::service {

// The web game's folder, as tools/web/build makes it (index.html,
// tessaro.js, tessaro.wasm, tessaro.data, the manifest, the service
// worker, the icons), served at `/` beside the API. Files are read on each
// request, so a new build is served without a restart.
class WebSite {
public:
    // What a GET of a path answers.
    struct Answer {
        // 200, 400 (a path that would leave the folder) or 404.
        int status = 404;
        // The file's bytes; the reason when it is not served.
        std::string body;
        std::string contentType;
    };

    // The folder when it holds an index.html; nothing, with the reason in `error`, else.
    static std::optional<WebSite> Open(const std::filesystem::path& folder, std::string& error);
    // Where the build puts the site for a program in build/<preset>/bin:
    // build/web/site. Whether it holds one is Open's to say.
    static std::filesystem::path Beside(const std::filesystem::path& program);
    // What a browser needs to be told a file is (a .wasm compiles while it
    // streams only as application/wasm).
    static std::string ContentType(const std::filesystem::path& file);

    const std::filesystem::path& folder() const { return folder_; }

    // The file `path` names (the request's path, already percent-decoded);
    // `/` is index.html. Never a file outside the folder.
    Answer Get(const std::string& path) const;

private:
    explicit WebSite(std::filesystem::path folder) : folder_(std::move(folder)) {}

    std::filesystem::path folder_;
};

}  // namespace tessaro::service
