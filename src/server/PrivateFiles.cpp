#include "server/PrivateFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace {

void Restrict(const std::filesystem::path& file) {
    struct stat info {};
    if (::stat(file.c_str(), &info) == 0 && (info.st_mode & 077) != 0) {
        ::chmod(file.c_str(), info.st_mode & 0700);
    }
}

}  // namespace

void PrivateFiles::Prepare(const std::filesystem::path& database) {
    const int fd = ::open(database.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        throw std::runtime_error("cannot open the database " + database.string() + ": " + std::strerror(errno));
    }
    ::close(fd);
    Restrict(database);
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        std::filesystem::path journal = database;
        journal += suffix;
        Restrict(journal);
    }
}
