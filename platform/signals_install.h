#pragma once

// Blocks SIGTERM, SIGHUP and SIGINT in the calling thread (and so in every thread started
// after it) and starts a thread that waits for them; on_signal runs on that thread with
// the signal number each time one arrives. SIGXFSZ is ignored. Call it before any other
// thread is started.
void signals_install(void (*on_signal)(int));
