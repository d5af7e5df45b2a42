/*
 * Turns a GET or HEAD path into a file under m_root and fills in the response. Serve builds the
 * wanted path segment by segment, Resolve confirms that the real file lies in the folder, and a
 * compressed sibling passes the same check. The headers draw on two names: the tag describes the
 * file actually sent, while the cache rule and content type follow the name asked for. The only
 * state is m_root, set in the constructor and just read afterwards.
 */
#include "server/StaticFiles.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <utility>

namespace {

namespace fs = std::filesystem;

constexpr const char* kHashedCache = "public, max-age=31536000, immutable";
constexpr const char* kRevalidate = "no-cache";
constexpr std::size_t kMinHashDigits = 8;

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return "";
    }
    const auto last = text.find_last_not_of(" \t");
    return std::string(text.substr(first, last - first + 1));
}

// Empty items are dropped, so "gzip,, br" gives "gzip" and "br". With no comma left, end is the
// text's size and start moves past it, which ends the loop.
std::vector<std::string> SplitList(const std::string& text) {
    std::vector<std::string> items;
    std::size_t start = 0;
    while (start <= text.size()) {
        const auto comma = text.find(',', start);
        const auto end = comma == std::string::npos ? text.size() : comma;
        if (std::string item = Trim(std::string_view(text).substr(start, end - start)); !item.empty()) {
            items.push_back(std::move(item));
        }
        start = end + 1;
    }
    return items;
}

// Whether Accept-Encoding lists `coding` (or "*") with a weight above zero.
bool Accepts(const std::string& acceptEncoding, const std::string& coding) {
    bool sawWildcard = false;
    bool wildcard = false;
    for (const std::string& item : SplitList(Lower(acceptEncoding))) {
        const auto semicolon = item.find(';');
        const std::string name = Trim(std::string_view(item).substr(0, semicolon));
        bool allowed = true;
        if (semicolon != std::string::npos) {
            const std::string parameter = Trim(std::string_view(item).substr(semicolon + 1));
            if (parameter.starts_with("q=")) {
                allowed = std::strtod(parameter.c_str() + 2, nullptr) > 0.0;
            }
        }
        // An entry naming the coding decides at once, wherever a "*" stands: "*, br;q=0" refuses
        // br but accepts gzip.
        if (name == coding) {
            return allowed;
        }
        if (name == "*") {
            wildcard = allowed;
            sawWildcard = true;
        }
    }
    return sawWildcard && wildcard;
}

// A strong validator from the file's size and change time: it changes
// whenever the file is replaced or rewritten. The coding keeps the
// representations of one file apart.
std::optional<std::string> EntityTag(const fs::path& file, const std::string& coding) {
    struct stat info {};
    if (stat(file.c_str(), &info) != 0) {
        return std::nullopt;
    }
    // A size of 300 bytes sent as br ends the tag in "-12c-br" before the closing quote; the
    // quotes are part of the value, so Matches can compare it with a header item as it stands.
    const auto nanoseconds = static_cast<unsigned long long>(info.st_mtim.tv_sec) * 1000000000ull +
                             static_cast<unsigned long long>(info.st_mtim.tv_nsec);
    char text[80];
    std::snprintf(text, sizeof text, "\"%llx-%llx%s%s\"", nanoseconds, static_cast<unsigned long long>(info.st_size),
                  coding.empty() ? "" : "-", coding.c_str());
    return std::string(text);
}

bool Matches(const std::string& ifNoneMatch, const std::string& tag) {
    for (std::string item : SplitList(ifNoneMatch)) {
        // Weak tags compare equal to strong ones here, as HTTP prescribes for If-None-Match.
        if (item.starts_with("W/")) {
            item.erase(0, 2);
        }
        if (item == "*" || item == tag) {
            return true;
        }
    }
    return false;
}

std::optional<std::string> ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    // An empty file makes the insertion set failbit on bytes, not badbit on in, so the result is
    // an empty string rather than nullopt.
    return in.bad() ? std::nullopt : std::optional(bytes.str());
}

}  // namespace

StaticFiles::StaticFiles(const fs::path& root) {
    std::error_code error;
    if (!fs::is_directory(root, error)) {
        throw std::runtime_error("cannot serve the folder " + root.string() + ": it is not a folder");
    }
    // Resolve compares against this path element by element, so it must be as free of links and
    // dots as the paths canonical gives there.
    m_root = fs::canonical(root, error);
    if (error) {
        throw std::runtime_error("cannot serve the folder " + root.string() + ": " + error.message());
    }
}

std::optional<fs::path> StaticFiles::Resolve(const fs::path& candidate) const {
    std::error_code error;
    const fs::path real = fs::canonical(candidate, error);
    if (error || !fs::is_regular_file(real, error)) {
        return std::nullopt;
    }
    // The root must be a prefix in whole elements: with root /srv/web, /srv/web/a.js passes and
    // /srv/website/a.js does not, though a plain string prefix would let it through.
    if (std::mismatch(m_root.begin(), m_root.end(), real.begin(), real.end()).first != m_root.end()) {
        return std::nullopt;
    }
    return real;
}

bool StaticFiles::Serve(const HttpRequest& req, HttpResponse& res) const {
    // A null character would cut the name short once it reaches the system calls as a C string.
    if ((req.method != "GET" && req.method != "HEAD") || !req.path.starts_with('/') ||
        req.path.find('\0') != std::string::npos) {
        return false;
    }
    std::string relative = req.path.substr(1);
    if (relative.empty() || relative.back() == '/') {
        relative += "index.html";
    }
    fs::path wanted = m_root;
    for (const auto& segment : fs::path(relative)) {
        // Appending an absolute segment with /= would replace m_root altogether; a request for
        // "//etc" gives one, since only the first slash was removed.
        if (segment == ".." || segment.has_root_directory() || segment.has_root_name()) {
            return false;
        }
        wanted /= segment;
    }
    const auto file = Resolve(wanted);
    if (!file) {
        return false;
    }
    // The precompressed sibling beside the name asked for, as a file of the folder too.
    fs::path served = *file;
    std::string coding;
    const std::string acceptEncoding = req.Header("Accept-Encoding");
    // br is tried first, and weights only matter as zero or not, so "gzip, br;q=0.1" gets br when
    // both siblings exist.
    for (const auto& [name, suffix] : {std::pair{"br", ".br"}, std::pair{"gzip", ".gz"}}) {
        if (!Accepts(acceptEncoding, name)) {
            continue;
        }
        if (const auto sibling = Resolve(wanted.string() + suffix)) {
            served = *sibling;
            coding = name;
            break;
        }
    }
    const auto tag = EntityTag(served, coding);
    if (!tag) {
        return false;
    }
    res.SetHeader("ETag", *tag);
    // Set for uncompressed answers too, so that a shared cache does not hand one client's coding
    // to another that cannot read it.
    res.SetHeader("Vary", "Accept-Encoding");
    if (const std::string cache = CacheControl(wanted.filename().string()); !cache.empty()) {
        res.SetHeader("Cache-Control", cache);
    }
    // Checked before the file is read, so a match costs no read, and the 304 already carries the
    // tag and cache headers.
    if (req.HasHeader("If-None-Match") && Matches(req.Header("If-None-Match"), *tag)) {
        res.status = 304;
        return true;
    }
    auto bytes = ReadFile(served);
    if (!bytes) {
        return false;
    }
    res.status = 200;
    res.SetBody(std::move(*bytes), ContentType(wanted));
    if (!coding.empty()) {
        res.SetHeader("Content-Encoding", coding);
    }
    return true;
}

std::string StaticFiles::CacheControl(const std::string& fileName) {
    if (fileName == "index.html") {
        return kRevalidate;
    }
    // name.<hash>.ext: the part before the last extension ends in a run of hex digits after a dot.
    const auto extension = fileName.rfind('.');
    if (extension == std::string::npos || extension == 0) {
        return "";
    }
    // For "app.0123abcd.js" the stem is "app.0123abcd" and the hash its eight digits, so it
    // qualifies; "app.min.js" fails because "min" is not hex.
    const std::string stem = fileName.substr(0, extension);
    const auto dot = stem.rfind('.');
    if (dot == std::string::npos || dot == 0) {
        return "";
    }
    const std::string hash = stem.substr(dot + 1);
    const bool hex = std::all_of(hash.begin(), hash.end(), [](unsigned char c) { return std::isxdigit(c); });
    return hex && hash.size() >= kMinHashDigits ? kHashedCache : "";
}

std::string StaticFiles::ContentType(const fs::path& file) {
    // The size must equal the number of rows: a larger one leaves null pointers that the
    // comparison below would read. Suffixes are in lower case because the extension is lowered
    // first.
    static const std::array<std::pair<const char*, const char*>, 30> kTypes = {{
        {".html", "text/html"},
        {".htm", "text/html"},
        {".css", "text/css"},
        {".js", "text/javascript"},
        {".mjs", "text/javascript"},
        {".json", "application/json"},
        {".webmanifest", "application/manifest+json"},
        {".wasm", "application/wasm"},
        {".txt", "text/plain"},
        {".xml", "application/xml"},
        {".svg", "image/svg+xml"},
        {".png", "image/png"},
        {".apng", "image/apng"},
        {".jpg", "image/jpeg"},
        {".jpeg", "image/jpeg"},
        {".gif", "image/gif"},
        {".webp", "image/webp"},
        {".avif", "image/avif"},
        {".ico", "image/x-icon"},
        {".bmp", "image/bmp"},
        {".ttf", "font/ttf"},
        {".otf", "font/otf"},
        {".woff", "font/woff"},
        {".woff2", "font/woff2"},
        {".wav", "audio/wav"},
        {".mp3", "audio/mpeg"},
        {".ogg", "audio/ogg"},
        {".opus", "audio/opus"},
        {".gz", "application/gzip"},
        {".pdf", "application/pdf"},
    }};
    const std::string extension = Lower(file.extension().string());
    for (const auto& [suffix, type] : kTypes) {
        if (extension == suffix) {
            return type;
        }
    }
    return "application/octet-stream";
}
