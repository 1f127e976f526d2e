// The window tests: real widgets on the offscreen platform, driven by keys and
// clicks. The first argument picks a group (start, typing, saving, rendering);
// without one every group runs. The rest goes to Qt Test.
#include <QApplication>
#include <cstring>
#include <vector>

#include "test_groups.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);

    struct Group {
        const char* name;
        int (*run)(int, char**);
    };
    const Group groups[] = {
        {"start", korvix::runStartTests},
        {"typing", korvix::runTypingTests},
        {"saving", korvix::runSavingTests},
        {"rendering", korvix::runRenderingTests},
    };

    const char* chosen = nullptr;
    std::vector<char*> arguments{argv[0]};
    for (int i = 1; i < argc; ++i) {
        if (i == 1 && argv[i][0] != '-') {
            chosen = argv[i];
        } else {
            arguments.push_back(argv[i]);
        }
    }

    int failures = 0;
    bool ranAny = false;
    for (const Group& group : groups) {
        if (chosen == nullptr || std::strcmp(chosen, group.name) == 0) {
            ranAny = true;
            failures += group.run(static_cast<int>(arguments.size()), arguments.data());
        }
    }
    return ranAny ? failures : 1;
}
