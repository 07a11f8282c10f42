// Another local user who owns a shared folder (mode 1777) and watches it:
// whenever a name appears there that it did not make, it renames what
// appeared away ("<name>.taken") and puts under the name something of its
// own, by the kind given: a link to the folder given, a folder of mode 777,
// a pipe, a file of mode 666. It says "watching" once it watches, and
// "swapped <name>" for each swap, and runs until it is killed. No Qt and no
// library of the build, so that the other user runs it from anywhere.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <set>
#include <string>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool plant(const std::string &path, const std::string &kind, const std::string &linkTarget)
{
    if (kind == "link") {
        return ::symlink(linkTarget.c_str(), path.c_str()) == 0;
    }
    if (kind == "folder") {
        return ::mkdir(path.c_str(), 0777) == 0 && ::chmod(path.c_str(), 0777) == 0;
    }
    if (kind == "fifo") {
        return ::mkfifo(path.c_str(), 0666) == 0 && ::chmod(path.c_str(), 0666) == 0;
    }
    const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (file < 0) {
        return false;
    }
    const bool written = ::fchmod(file, 0666) == 0 && ::write(file, "theirs", 6) == 6;
    ::close(file);
    return written;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 3) {
        return 2;
    }
    const std::string folder = argv[1];
    const std::string kind = argv[2];
    const std::string linkTarget = argc > 3 ? argv[3] : "";
    const int watch = ::inotify_init1(IN_CLOEXEC);
    if (watch < 0 || ::inotify_add_watch(watch, folder.c_str(), IN_CREATE) < 0) {
        return 3;
    }
    std::printf("watching\n");
    std::fflush(stdout);
    std::set<std::string> mine;
    alignas(inotify_event) char buffer[64 * 1024];
    for (;;) {
        const ssize_t size = ::read(watch, buffer, sizeof buffer);
        if (size <= 0) {
            if (size < 0 && errno == EINTR) {
                continue;
            }
            return 4;
        }
        for (ssize_t at = 0; at < size;) {
            const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
            at += ssize_t(sizeof(inotify_event) + event->len);
            if (event->len == 0) {
                continue;
            }
            const std::string name = event->name;
            if (mine.count(name) != 0) {
                continue;
            }
            const std::string path = folder + "/" + name;
            mine.insert(name);
            mine.insert(name + ".taken");
            if (::rename(path.c_str(), (path + ".taken").c_str()) != 0) {
                continue;
            }
            if (plant(path, kind, linkTarget)) {
                std::printf("swapped %s\n", name.c_str());
                std::fflush(stdout);
            }
        }
    }
}
