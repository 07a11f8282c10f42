// Another local user who owns the folder holding a declarer's cache folder
// (a sticky 1777 folder, or one of mode 777) and a tree of their own beside
// it: the moment the declarer's client opens its "kep-client" there, they
// rename it away and put a link to their own "kep-client" under its name;
// inside their own tree, each of "generations" and "viewed-copies" opened,
// and each entry made in them, is swapped in turn for a link to their
// folder "loot". It says "watching" once it watches, "swapped <name>" for
// each swap, and runs until it is killed. No Qt and no library of the
// build, so that the other user runs it from anywhere.
#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <sys/inotify.h>
#include <unistd.h>

int main(int argc, char *argv[])
{
    if (argc < 3) {
        return 2;
    }
    const std::string shared = argv[1];
    const std::string theirs = argv[2];
    const std::string loot = theirs + "/loot";
    const int watch = ::inotify_init1(IN_CLOEXEC);
    if (watch < 0) {
        return 3;
    }
    // Each watched folder, and what is swapped in it for what.
    std::map<int, std::string> folders;
    const auto add = [&](const std::string &folder) {
        const int added = ::inotify_add_watch(watch, folder.c_str(), IN_OPEN | IN_CREATE);
        if (added >= 0) {
            folders[added] = folder;
        }
        return added >= 0;
    };
    if (!add(shared) || !add(theirs + "/kep-client") || !add(theirs + "/kep-client/generations") ||
        !add(theirs + "/kep-client/viewed-copies")) {
        return 3;
    }
    std::printf("watching\n");
    std::fflush(stdout);
    std::set<std::string> swapped;
    alignas(inotify_event) char buffer[64 * 1024];
    for (;;) {
        const ssize_t size = ::read(watch, buffer, sizeof buffer);
        if (size <= 0) {
            return 4;
        }
        for (ssize_t at = 0; at < size;) {
            const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
            at += ssize_t(sizeof(inotify_event) + event->len);
            if (event->len == 0 || folders.count(event->wd) == 0) {
                continue;
            }
            const std::string folder = folders[event->wd];
            const std::string name = event->name;
            const std::string path = folder + "/" + name;
            std::string to;
            if (folder == shared) {
                // Their own kep-client where the declarer's was, once it
                // is opened.
                if (name == "kep-client" && (event->mask & IN_OPEN) != 0) {
                    to = theirs + "/kep-client";
                }
            } else if (name.find(".taken") == std::string::npos) {
                to = loot;
            }
            if (to.empty() || swapped.count(path) != 0) {
                continue;
            }
            swapped.insert(path);
            if (::rename(path.c_str(), (path + ".taken").c_str()) == 0 &&
                ::symlink(to.c_str(), path.c_str()) == 0) {
                std::printf("swapped %s\n", path.c_str());
                std::fflush(stdout);
            }
        }
    }
}
