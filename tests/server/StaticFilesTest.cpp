/*
 * Serves a small folder through a real server and checks which file answers each request and with
 * which headers. Page builds the folder and starts the server on it; the tests then send raw HTTP,
 * so paths and headers arrive exactly as written. Each file's text is different from its
 * compressed siblings', and that is how a test knows which one was picked. The tests cover content
 * types, caching and encodings, then entity tags, then paths that try to leave the folder.
 */
#include "RawHttpClient.h"
#include "server/ServerFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// Creates missing parent folders first, and writes in binary mode so the bytes on disk are those
// given.
void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// A page folder beside a file that must stay out of reach.
struct Page {
    // Lays out the whole folder before starting the server on it.
    Page() {
        const fs::path site = dir.Path() / "site";
        Write(site / "index.html", "<html>home</html>");
        // The siblings hold plain words, not real compressed data, as the tests compare the bytes
        // and do not decompress them.
        Write(site / "app.3f2a9b1c.js", "js plain");
        Write(site / "app.3f2a9b1c.js.br", "js brotli");
        Write(site / "app.3f2a9b1c.js.gz", "js gzip");
        Write(site / "style.css", "css plain");
        // This file has a gzip sibling but no brotli one, so a client that accepts just brotli has
        // to get the plain file.
        Write(site / "style.css.gz", "css gzip");
        // The middle part is too short to count as a content hash, so this name must not earn the
        // long cache time that app.3f2a9b1c.js gets.
        Write(site / "tapcrawl.abc.js", "short hash");
        Write(site / "manifest.webmanifest", "{}");
        Write(site / "tapcrawl.wasm", "\0asm");
        Write(site / "play" / "index.html", "<html>play</html>");
        Write(dir.Path() / "secret.txt", "outside");
        // Two links with different fates: this one leads out of the folder and must give 404,
        // while the next stays inside and is served like the file it points to.
        fs::create_symlink(dir.Path() / "secret.txt", site / "escape.txt");
        fs::create_symlink(site / "style.css", site / "alias.css");
        // A sibling that leads outside is not served in the original's place.
        Write(site / "leak.js", "leak plain");
        fs::create_symlink(dir.Path() / "secret.txt", site / "leak.js.gz");
        ServerConfig config;
        config.staticDir = site;
        server = std::make_unique<ServerFixture>("", config);
    }

    // Opens a new connection for each request. A HEAD answer carries a Content-Length but no body,
    // so the reader is told not to wait for one. If no answer comes within ten seconds the result
    // is a default-built Answer.
    RawHttpClient::Answer Get(const std::string& path, const std::string& headers = "", const char* method = "GET") {
        RawHttpClient client(server->server->Port());
        client.Send(std::string(method) + " " + path + " HTTP/1.1\r\nHost: t\r\n" + headers + "\r\n");
        return client.Read(std::chrono::seconds(10), std::string(method) == "HEAD").value_or(RawHttpClient::Answer{});
    }

    // Declared before the server so that it is destroyed after it: the folder outlives the server
    // that reads from it.
    TempDir dir;
    std::unique_ptr<ServerFixture> server;
};

// Brotli wins over gzip where both are accepted, whatever their order in the header. In "br;q=0,
// gzip;q=0.5" the zero rules brotli out, so gzip is served; "*" accepts anything and gets brotli;
// "identity" gets the plain file.
TEST(StaticFilesTest, FilesComeWithTheirTypeCachingAndPrecompressedSiblings) {
    Page page;
    const struct {
        const char* path;
        const char* acceptEncoding;
        const char* body;
        const char* type;
        const char* encoding;
        // Three policies are expected: no-cache for HTML pages, a year (31536000 seconds) and
        // immutable for names with a content hash, and an empty value for the rest.
        const char* cache;
    } cases[] = {
        {"/", "", "<html>home</html>", "text/html", "", "no-cache"},
        {"/index.html", "gzip, br", "<html>home</html>", "text/html", "", "no-cache"},
        {"/play/", "", "<html>play</html>", "text/html", "", "no-cache"},
        {"/app.3f2a9b1c.js", "gzip, deflate, br", "js brotli", "text/javascript", "br",
         "public, max-age=31536000, immutable"},
        {"/app.3f2a9b1c.js", "gzip", "js gzip", "text/javascript", "gzip", "public, max-age=31536000, immutable"},
        {"/app.3f2a9b1c.js", "br;q=0, gzip;q=0.5", "js gzip", "text/javascript", "gzip",
         "public, max-age=31536000, immutable"},
        {"/app.3f2a9b1c.js", "*", "js brotli", "text/javascript", "br", "public, max-age=31536000, immutable"},
        {"/app.3f2a9b1c.js", "identity", "js plain", "text/javascript", "", "public, max-age=31536000, immutable"},
        {"/app.3f2a9b1c.js", "", "js plain", "text/javascript", "", "public, max-age=31536000, immutable"},
        {"/style.css", "br", "css plain", "text/css", "", ""},
        {"/style.css", "br, gzip", "css gzip", "text/css", "gzip", ""},
        {"/alias.css", "", "css plain", "text/css", "", ""},
        {"/tapcrawl.abc.js", "", "short hash", "text/javascript", "", ""},
        {"/manifest.webmanifest", "", "{}", "application/manifest+json", "", ""},
        {"/tapcrawl.wasm", "", "\0asm", "application/wasm", "", ""},
        {"/leak.js", "gzip", "leak plain", "text/javascript", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " accepting \"" + c.acceptEncoding + "\"");
        // An empty acceptEncoding leaves the header out altogether, which is not the same as
        // sending it empty.
        const auto answer =
            page.Get(c.path, *c.acceptEncoding ? std::string("Accept-Encoding: ") + c.acceptEncoding + "\r\n" : "");
        ASSERT_EQ(answer.status, 200);
        EXPECT_EQ(answer.body, c.body);
        EXPECT_EQ(answer.Header("content-type"), c.type);
        EXPECT_EQ(answer.Header("content-encoding"), c.encoding);
        EXPECT_EQ(answer.Header("cache-control"), c.cache);
        // Expected on plain answers too, since a shared cache must not hand one client's encoding
        // to another that cannot read it.
        EXPECT_EQ(answer.Header("vary"), "Accept-Encoding");
        const std::string tag = answer.Header("etag");
        // A leading quote rules out the weak form, which starts with W/, and a size above 2 rules
        // out a pair of quotes with nothing between them.
        EXPECT_TRUE(tag.size() > 2 && tag.front() == '"' && tag.back() == '"') << "a strong tag: " << tag;
    }
}

TEST(StaticFilesTest, TagsRevalidateEachRepresentation) {
    Page page;
    const auto plain = page.Get("/app.3f2a9b1c.js");
    const auto brotli = page.Get("/app.3f2a9b1c.js", "Accept-Encoding: br\r\n");
    // Two encodings of one path are different bytes, so with a shared tag a cache could confirm
    // the wrong one.
    ASSERT_NE(plain.Header("etag"), brotli.Header("etag"));
    // Four ways to match: the tag itself, the tag within a list, its weak form, as If-None-Match
    // compares weakly, and the star that matches whatever exists.
    for (const std::string& ifNoneMatch :
         {plain.Header("etag"), "\"other\", " + plain.Header("etag"), "W/" + plain.Header("etag"), std::string("*")}) {
        const auto again = page.Get("/app.3f2a9b1c.js", "If-None-Match: " + ifNoneMatch + "\r\n");
        EXPECT_EQ(again.status, 304) << ifNoneMatch;
        // A 304 has no body but still repeats the tag and the cache policy, so the client can
        // renew its stored copy.
        EXPECT_EQ(again.body, "");
        EXPECT_EQ(again.Header("etag"), plain.Header("etag"));
        EXPECT_EQ(again.Header("cache-control"), "public, max-age=31536000, immutable");
    }
    // The plain file's tag does not match the compressed answer, nor a stale tag the file.
    EXPECT_EQ(page.Get("/app.3f2a9b1c.js", "Accept-Encoding: br\r\nIf-None-Match: " + plain.Header("etag") + "\r\n")
                  .status,
              200);
    EXPECT_EQ(page.Get("/", "If-None-Match: \"stale\"\r\n").status, 200);
    const auto head = page.Get("/style.css", "", "HEAD");
    EXPECT_EQ(head.status, 200);
    // The length of "css plain", the body a GET would have returned.
    EXPECT_EQ(head.Header("content-length"), "9");
    EXPECT_EQ(head.Header("etag"), page.Get("/style.css").Header("etag"));
}

// Tries to leave the folder with plain dots, with encoded ones (%2e is a dot, %2f a slash), with a
// doubled slash and through a link. The last three paths stay inside but name no file: a folder
// needs its closing slash, and a file must not have one.
TEST(StaticFilesTest, PathsStayInsideTheFolder) {
    Page page;
    for (const char* path : {"/../secret.txt", "/%2e%2e/secret.txt", "/play/../../secret.txt", "/escape.txt",
                             "/%2fetc%2fpasswd", "//etc/passwd", "/nosuch.js", "/play", "/index.html/"}) {
        const auto answer = page.Get(path);
        EXPECT_EQ(answer.status, 404) << path;
        // Checks the body as well as the status, so that a 404 carrying the outside file's text
        // would still fail.
        EXPECT_EQ(answer.body.find("outside"), std::string::npos) << path;
    }
    // The service's routes are not shadowed by the folder.
    EXPECT_EQ(page.Get("/healthz").status, 200);
    // An unknown path under /v1 gives 404 as well.
    EXPECT_EQ(page.Get("/v1/nosuch").status, 404);
}

}  // namespace
