/*
 * Keeps small texts on disk so that a failed write leaves the old file in place. Write fills a
 * temporary sibling, flushes it and only then swaps it in, while Read narrows the mode before it
 * opens the file.
 */
#include "online/PrivateFile.h"

#include "engine/FileText.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

bool PrivateFile::Write(const std::filesystem::path& file, const std::string& text) {
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    const std::filesystem::path temp = file.string() + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        return false;
    }
    // An older file of the same name may have been made with a wider mode.
    ::fchmod(fd, 0600);
    std::size_t written = 0;
    // One write may take only part of the text: if 60 of 100 bytes went out, the next pass offers
    // the other 40. An empty text skips the loop and still yields an empty file.
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n <= 0) {
            ::close(fd);
            ::unlink(temp.c_str());
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    if (!synced || !ReplaceFile(temp, file)) {
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

std::optional<std::string> PrivateFile::Read(const std::filesystem::path& file) {
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) {
        return std::nullopt;
    }
    // The mask picks the group and other bits: 0644 leaves 044 and is narrowed, 0600 leaves 0.
    if ((info.st_mode & 077) != 0) {
        ::chmod(file.c_str(), 0600);
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void PrivateFile::Remove(const std::filesystem::path& file) {
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
}
