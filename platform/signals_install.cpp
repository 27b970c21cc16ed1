#include "platform/signals_install.h"

#include <csignal>
#include <pthread.h>
#include <thread>

void signals_install(void (*on_signal)(int))
{
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGHUP);
    sigaddset(&set, SIGINT);
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    // A file that reaches the process's size limit fails its write (EFBIG), as a full disk
    // does, instead of ending the program in the middle of it.
    signal(SIGXFSZ, SIG_IGN);
    std::thread([set, on_signal] {
        for (;;) {
            int sig = 0;
            if (sigwait(&set, &sig) == 0 && on_signal)
                on_signal(sig);
        }
    }).detach();
}
