#pragma once

#include "server/HttpRequest.h"
#include "server/HttpResponse.h"

#include <filesystem>
#include <optional>
#include <string>

// The files of one folder over GET and HEAD (the browser build of the game).
// "/" and any path ending in "/" mean that folder's index.html. A path never
// leaves the folder: ".." segments are refused and a symbolic link that
// points outside it is not followed. Every answer has a strong ETag, and a
// matching If-None-Match gets 304. When the client accepts it, a
// precompressed sibling (FILE.br for br, else FILE.gz for gzip) is sent in
// place of FILE, with FILE's Content-Type. Names carrying a content hash
// (name.<8 or more hex digits>.ext) may be cached for a year; index.html
// must be revalidated every time.
class StaticFiles {
public:
    // Throws std::runtime_error when `root` is not a folder.
    explicit StaticFiles(const std::filesystem::path& root);

    // Answers the request when its path names a file of the folder; false
    // (and `res` untouched) when it names none.
    bool Serve(const HttpRequest& req, HttpResponse& res) const;

    static std::string ContentType(const std::filesystem::path& file);
    // The Cache-Control of a file's answer; "" for none.
    static std::string CacheControl(const std::string& fileName);

private:
    // The file that `path` names, symbolic links resolved; none when it is
    // outside the folder or no regular file.
    std::optional<std::filesystem::path> Resolve(const std::filesystem::path& candidate) const;

    std::filesystem::path m_root;
};
