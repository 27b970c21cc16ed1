#include "core/penmark_main.h"
#include "writer/header_editor.h"

int main(int argc, char** argv)
{
    writer_install_hooks();
    return penmark_main(argc, argv);
}
