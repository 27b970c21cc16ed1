/*
 * Calls fidonet_install_hooks before penmark_main, whose result becomes the exit status.
 */
#include "core/penmark_main.h"
#include "fidonet/fidonet_hooks.h"

int main(int argc, char** argv)
{
    fidonet_install_hooks();
    return penmark_main(argc, argv);
}
